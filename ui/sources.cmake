# The sources of ui/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  CustomBarButtonItem.cpp
  Dialog.cpp
  FLButtonView.cpp
  FLImageView.cpp
  FullyLoaded.cpp
  GradeAndSemesterCell.cpp
  ImageRequestOperation.cpp
  Menu.cpp
  MenuCell.cpp
  NavBarButtonItem.cpp
  Navbar.cpp
  RemoteButtonImageCache.cpp
  TextFlowView.cpp
  UIButtonRemoteImage.cpp
)
