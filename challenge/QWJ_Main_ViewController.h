#pragma once

#include "app/FLViewController.h"

// The challenge home screen: star level, greeting, grade and term, the subject pages.
class QWJ_Main_ViewController : public FLViewController {
  public:
    using FLViewController::FLViewController;
};
