# The sources of util/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  DictionaryUtility.cpp
  FLViewFrameUtil.cpp
  FileUtils.cpp
  MobileNumber.cpp
  RememberedSignIn.cpp
  StringUtils.cpp
  UIUtils.cpp
)
