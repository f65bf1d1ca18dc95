#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "service/ApiDelegate.h"

class UIButton;
class UILabel;
class UITextView;

// The challenge rules: join the challenge (or go on when already taking part), or leave; the
// check box skips this screen at later sign-ins. The watchdog runs while it is shown.
class QWJ_GZ_ViewController : public FLViewController,
                              public ApiDelegate,
                              public ApiTaggedErrorDelegate {
  public:
    QWJ_GZ_ViewController();

    // The pupil's grade code from the profile, as the service sends it.
    QW_PROPERTY(json, grade, setGrade)
    QW_PROPERTY(bool, isDisplay, setIsDisplay)
    QW_PROPERTY(std::string, contentStr, setContentStr)

    // The rules, fourteen lines.
    static const std::string& rulesText();
    static std::filesystem::path getDisplayFilePath();

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message, const std::string& tag) override;

    void isDisplayBtn(const id& sender);
    void takeBtn(const id& sender);
    void noTakeBtn(const id& sender);

    // Outlets.
    std::shared_ptr<UITextView> contentTextView;
    std::shared_ptr<UIButton> isDisplayBtn_;
    std::shared_ptr<UIButton> attendBtn;
    std::shared_ptr<UIButton> noTakeBtn_;
    std::shared_ptr<UIView> guiZeBackView;
    std::shared_ptr<UILabel> tishiLab;

  private:
    void requestProfile();
    void takeGrade(const json& payload);
    void join();
    void showRules();
    void showCheckBox(const std::shared_ptr<UIButton>& button);
    void pushHome();

    bool profilePending_ = false;
    // "马上挑战" was tapped before the grade was known: the join follows the profile's answer.
    bool joinWhenGraded_ = false;
};
