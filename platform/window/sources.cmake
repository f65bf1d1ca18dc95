# The sources of platform/window/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  BrowserOpener.cpp
  DesktopWindow.cpp
  WindowModule.cpp
)
