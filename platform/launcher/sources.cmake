# The sources of platform/launcher/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  UIApplicationMain.cpp
)
