# The sources of account/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  AccountCell.cpp
  NCXGViewController.cpp
  QWJDS_Login_ViewController.cpp
  QWJ_Select_ViewController.cpp
  QWJ_SingUp_ViewController.cpp
  RegisterViewController.cpp
  registerAndGetPasswordViewController.cpp
)
