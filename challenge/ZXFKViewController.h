#pragma once

#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "platform/uikit/UITextViewDelegate.h"
#include "service/ApiDelegate.h"

class UIButton;
class UILabel;
class UITextView;
class UIView;

// The consultation and feedback form: one text area, sent to the challenge's operators. The
// form stays open after a send, with the text kept.
class ZXFKViewController : public FLViewController,
                           public ApiDelegate,
                           public ApiErrorDelegate,
                           public UITextViewDelegate::DidChange {
  public:
    static constexpr const char* kSendTag = "sendmessage";

    ZXFKViewController();

    const Outlets& outlets() override;
    void viewDidLoad() override;

    void cancelbuttonpressed(const id& sender);
    void sendbuttonpressed(const id& sender);
    void textViewDidChange(const std::shared_ptr<UITextView>& textView) override;
    void touchesBegan(const UITouches& touches, const UIEvent* event) override;

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;

    std::shared_ptr<UITextView> mytextview;
    // The placeholder inside the text view.
    std::shared_ptr<UILabel> tintLabel;
    std::shared_ptr<UIView> TopView;
    std::shared_ptr<UIView> MiddleView;
    std::shared_ptr<UIView> BottomView;
    std::shared_ptr<UIButton> cancelbutton;
    std::shared_ptr<UIButton> sendbutton;
};
