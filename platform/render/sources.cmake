# The sources of platform/render/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  FirstFrame.cpp
  FontBook.cpp
  HtmlPainter.cpp
  PanelLayout.cpp
  RenderModule.cpp
  ScreenRenderer.cpp
  ViewPainters.cpp
  ViewRenderer.cpp
)
