# The sources of challenge/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  PaiHangBang_List.cpp
  QWJ_CTZZViewController.cpp
  QWJ_OrderCell.cpp
  QWJ_RecordedAttempt.cpp
  QWJ_Refight_ViewController.cpp
  QWJ_ReplayScreen.cpp
  QWJ_Result_ViewController.cpp
  QWJ_SJChallenge_Order.cpp
  QWJ_SJOrderCell.cpp
  QWJ_ScoreScreen.cpp
  QWJ_SectionCell.cpp
  QWJ_Section_UnitCell.cpp
  QWJ_Section_ViewController.cpp
  QWJ_XJOrderCell.cpp
  QWJ_ZNOrderCell.cpp
)
