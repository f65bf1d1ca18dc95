# The sources of platform/net/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  CharsetDecoder.cpp
  CurlLibrary.cpp
  DeviceIdentifiers.cpp
  FormEncoder.cpp
  HttpClient.cpp
  HttpTask.cpp
  HttpWorker.cpp
  Md5.cpp
  NetworkInterfaces.cpp
  Reachability.cpp
)
