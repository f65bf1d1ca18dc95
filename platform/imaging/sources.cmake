# The sources of platform/imaging/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  GifCanvas.cpp
  GifDecoder.cpp
  ImageCodec.cpp
  JpegCodec.cpp
  PngCodec.cpp
)
