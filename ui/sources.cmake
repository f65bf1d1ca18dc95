# The sources of ui/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  CustomBarButtonItem.cpp
  Dialog.cpp
  GradeAndSemesterCell.cpp
  Menu.cpp
  MenuCell.cpp
  NavBarButtonItem.cpp
  Navbar.cpp
  TextFlowView.cpp
)
