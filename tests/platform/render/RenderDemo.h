/*
 * Provides a small application for tests to launch: the delegate makes a window of the main
 * screen's size, gives it the demo screen as root view controller and shows it. The screen builds
 * its views in viewDidLoad, so its view members are null until then. A touch up inside the button
 * leads to actGo, which counts the tap and changes the label.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

// A screen built in code with a label, a button that changes the label and a text field, for
// the tests that draw and click.
class RenderDemoScreen : public UIViewController {
  public:
    std::shared_ptr<UILabel> stateLab;
    std::shared_ptr<UIButton> btnGo;
    std::shared_ptr<UITextField> nameField;
    std::shared_ptr<UIScrollView> list;
    // Tells repeated presses apart, which the label cannot: its text is the same after the first
    // press and after later ones.
    int taps = 0;

    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::whiteColor());
        // The frames leave gaps between the views: label y 40 to 70, button 100 to 144, field 170
        // to 206, list 300 to 400. A click at the button's middle, (90, 122), therefore meets no
        // other control.
        stateLab = std::make_shared<UILabel>(CGRectMake(20, 40, 280, 30));
        stateLab->setText("未开始");
        stateLab->setOutletName("stateLab");
        view()->addSubview(stateLab);
        btnGo = std::make_shared<UIButton>(CGRectMake(20, 100, 140, 44));
        btnGo->setBackgroundColor(UIColor::colorWithRed(0.9, 0.5, 0.1, 1));
        btnGo->setTitle("开始", UIControlState::Normal);
        btnGo->setOutletName("btnGo");
        btnGo->addTarget(self<RenderDemoScreen>(), &RenderDemoScreen::actGo,
                         UIControlEvents::TouchUpInside);
        view()->addSubview(btnGo);
        nameField = std::make_shared<UITextField>(CGRectMake(20, 170, 280, 36));
        nameField->setBorderStyle(UITextBorderStyle::RoundedRect);
        nameField->setPlaceholder("姓名");
        nameField->setOutletName("nameField");
        view()->addSubview(nameField);
        list = std::make_shared<UIScrollView>(CGRectMake(0, 300, 320, 100));
        // Content 400 points high in a frame of 100 leaves 300 points to scroll.
        list->setContentSize({320, 400});
        list->setBounces(false);
        list->setBackgroundColor(UIColor::grayColor());
        view()->addSubview(list);
    }
    void actGo(const id&) {
        ++taps;
        stateLab->setText("已开始");
    }
};

class RenderDemoDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    std::shared_ptr<UIWindow> window;
    // The same object as the window's root view controller, kept under its own type so that its
    // members can be reached without a cast.
    std::shared_ptr<RenderDemoScreen> screen;
    bool terminated = false;

    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                       const json&) override {
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        screen = std::make_shared<RenderDemoScreen>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        return true;
    }
    void applicationWillTerminate(const std::shared_ptr<UIApplication>&) override {
        terminated = true;
    }
};
