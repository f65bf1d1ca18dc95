# The sources of platform/automation/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  AppHarness.cpp
  DrawingLibrary.cpp
  ScriptRunner.cpp
)
