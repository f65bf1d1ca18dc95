# The sources of SDK_files/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  XWImagePreviewView.cpp
)
