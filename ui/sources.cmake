# The sources of ui/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  GradeAndSemesterCell.cpp
  Menu.cpp
  MenuCell.cpp
  TextFlowView.cpp
)
