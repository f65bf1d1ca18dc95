# The sources of service/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  Api.cpp
  ApiOperation.cpp
  SingleSignOnRequest.cpp
  WQAPIClient.cpp
)
