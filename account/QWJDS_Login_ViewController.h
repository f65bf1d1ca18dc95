#pragma once

#include "app/FLViewController.h"

// The sign-in screen, root of the navigation stack.
class QWJDS_Login_ViewController : public FLViewController {
  public:
    using FLViewController::FLViewController;
};
