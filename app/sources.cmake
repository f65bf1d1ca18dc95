# The sources of app/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  AppDelegate.cpp
  ClientSetup.cpp
  FLViewController.cpp
  Settings.cpp
)
