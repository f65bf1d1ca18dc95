# The sources of challenge/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  ActivityBanner.cpp
  HDViewController.cpp
  QWJ_CTZZViewController.cpp
  QWJ_GZ_ViewController.cpp
  QWJ_Main_ViewController.cpp
  QWJ_Refight_ViewController.cpp
  QWJ_ReplayScreen.cpp
  QWJ_Result_ViewController.cpp
  QWJ_ScoreScreen.cpp
  QWJ_SectionCell.cpp
  QWJ_Section_UnitCell.cpp
  QWJ_Section_ViewController.cpp
  ZXFKViewController.cpp
)
