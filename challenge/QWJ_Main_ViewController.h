#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/kit/PopVCdelegate.h"
#include "platform/uikit/UIAlertViewDelegate.h"
#include "platform/uikit/UIScrollViewDelegate.h"
#include "service/ApiDelegate.h"
#include "ui/MenuDelegate.h"

class ActivityBanner;
class HttpTask;
class Menu;
class PopoverController;
class TextFlowView;
class UIButton;
class UIImageView;
class UIScrollView;
class UIView;

// The challenge home screen: the pupil's star level, the greeting with the number of
// participants, the grade and the term (from the profile and the current term, changeable in
// drop-down lists), the subject pages of the books offered for them, the star chart, the side
// menu with the sign-out, the version check and the jump to the companion app.
class QWJ_Main_ViewController : public FLViewController,
                                public ApiDelegate,
                                public ApiErrorDelegate,
                                public UIScrollViewDelegate::DidScroll,
                                public MenuDelegate,
                                public PopVCdelegate,
                                public UIAlertViewDelegate::ClickedButton {
  public:
    QWJ_Main_ViewController();

    // Tags of the alerts: the update offer, the sign-out question.
    static constexpr int kUpdateAlertTag = 10;
    static constexpr int kQuitAlertTag = 1001;
    static constexpr double kPageWidth = 320;

    // The books of the selected grade and term, in subject order.
    QW_PROPERTY(json, booksArray, setBooksArray)

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;
    void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) override;
    void ClickFunctionModule(int row, int category) override;
    void arrowdownmiss(int category) override;
    using FLViewController::clickedButtonAtIndex;
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) override;

    // Actions.
    void gradebuttonpressed(const id& sender);
    void semesterbuttonpressed(const id& sender);
    void p_StepBtn(const id& sender);
    void n_StepBtn(const id& sender);
    void studyBtn(const id& sender);
    void lookStarChartBtn(const id& sender);
    void backBtn(const id& sender);
    void showMenuNew();
    void versionRefresh();
    void tiaozhuan(const id& sender);

    // The side menu's rows.
    void NickNameModify();
    void Consultationfeedback();
    void Quit();

    // The activity banner; ActivityBanner does the work.
    void LookIsHaveActivity();
    void displayActivity();
    void runTimePage();
    void turnPage();
    void EnterTheActivity(const id& sender);
    const std::shared_ptr<ActivityBanner>& activityBanner() const { return activityBanner_; }

    static std::filesystem::path getUserFilePath();
    static std::filesystem::path getLoginFilePath();

    int grade() const { return grade_; }
    int term() const { return term_; }
    const std::string& userName() const { return userName_; }
    const std::string& userPhoneNum() const { return userPhoneNum_; }
    const std::shared_ptr<TextFlowView>& textFlowView() const { return textFlowView_; }
    const std::shared_ptr<Menu>& menuView() const { return MenuView; }
    const std::shared_ptr<PopoverController>& popover() const { return myPopover; }
    const std::shared_ptr<UIButton>& menuButton() const { return MenuButton; }

    // Outlets. The arrows and the star chart button are held under a trailing "_", as their
    // actions take the names.
    std::shared_ptr<UIView> TopView;
    std::shared_ptr<UIImageView> myStarImageView;
    std::shared_ptr<UIButton> gradebutton;
    std::shared_ptr<UIButton> semesterbutton;
    std::shared_ptr<UIImageView> leftImg;
    std::shared_ptr<UIImageView> rightImg;
    std::shared_ptr<UIScrollView> contentScrollView;
    std::shared_ptr<UIButton> yuWenBtn;
    std::shared_ptr<UIButton> shuXueBtn;
    std::shared_ptr<UIButton> yingYuBtn;
    std::shared_ptr<UIButton> wuLiBtn;
    std::shared_ptr<UIButton> huaXueBtn;
    std::weak_ptr<UIButton> p_StepBtn_;
    std::shared_ptr<UIButton> n_StepBtn_;
    std::shared_ptr<UIView> shiPeiView_1;
    std::shared_ptr<UIView> shiPeiView_2;
    std::shared_ptr<UIView> shiPeiView_3;
    std::shared_ptr<UIButton> lookStarChartBtn_;

  private:
    using AnswerHandler = void (QWJ_Main_ViewController::*)(const json& payload);

    void moveDownOnTallScreens();
    void makeMenuButton();
    void starLevelLoaded(const json& payload);
    void challengeUsersLoaded(const json& payload);
    void profileLoaded(const json& payload);
    void termLoaded(const json& payload);
    void booksLoaded(const json& payload);
    void requestChallengeUsers();
    void requestBooksWhenKnown();
    void showSubjectsForBooks(std::size_t books);
    void showSubjectsForGrade(int grade);
    void showArrows(double page);
    void moveSubjectPages(double dx);
    // A new list of the kind in a new popover at the anchor (in the top bar's coordinates).
    void openList(int kind, const CGRect& frame, const CGRect& anchor, int category,
                  bool reportsOutsideTouch, std::shared_ptr<UIColor> baseColor);
    void pickTerm(int row);
    void pickGrade(int row);
    void pickFunction(int row);
    void pushByName(const std::string& className);
    void signOut();
    void storeAnswered(const json* answer);
    void openStorePage();

    int grade_ = 0;
    int term_ = 0;
    std::vector<std::string> gradeArr;
    std::vector<std::string> semesterArr;
    std::string userName_;
    std::string userPhoneNum_;
    std::shared_ptr<TextFlowView> textFlowView_;
    std::shared_ptr<UIButton> MenuButton;
    std::shared_ptr<Menu> MenuView;
    std::shared_ptr<PopoverController> myPopover;
    std::shared_ptr<HttpTask> storeLookup_;
    std::shared_ptr<ActivityBanner> activityBanner_;
};
