#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

class QWJDS_Login_ViewController;
class QWJ_Section_ViewController;
class UIWindow;

// The application object: the launch, the companion parent app's hand-over, the watchdog
// around background and foreground, and the session state every screen reads and writes.
// Texts that were never set are empty.
class AppDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    // The running application's delegate, or nullptr when none is running.
    static std::shared_ptr<AppDelegate> shared();

    QW_PROPERTY(std::shared_ptr<UIWindow>, window, setWindow)
    QW_PROPERTY(std::shared_ptr<QWJDS_Login_ViewController>, viewController, setViewController)
    QW_PROPERTY(std::shared_ptr<QWJ_Section_ViewController>, qwj_section_ViewController,
                setQwj_section_ViewController)
    QW_PROPERTY(std::string, qw_userid, setQw_userid)
    QW_PROPERTY(std::string, qw_usermm, setQw_usermm)
    QW_PROPERTY(json, qw_userMessage, setQw_userMessage)
    QW_PROPERTY(std::vector<std::string>, qw_gradeArray, setQw_gradeArray)
    QW_PROPERTY(std::vector<std::string>, qw_classArray, setQw_classArray)
    QW_PROPERTY(std::vector<std::string>, qw_termArray, setQw_termArray)
    QW_PROPERTY(std::vector<std::string>, qw_subjectArray, setQw_subjectArray)
    QW_PROPERTY(std::vector<std::string>, qw_unitArray, setQw_unitArray)
    QW_PROPERTY(json, qw_provinceArray, setQw_provinceArray)
    QW_PROPERTY(json, qw_cityArray, setQw_cityArray)
    QW_PROPERTY(json, qw_areasArray, setQw_areasArray)
    QW_PROPERTY(int, selectType, setSelectType)
    QW_PROPERTY(json, qw_item, setQw_item)
    QW_PROPERTY(bool, isQW_Display, setIsQW_Display)
    QW_PROPERTY(bool, isAlert, setIsAlert)
    QW_PROPERTY(int, isFreeTraffic, setIsFreeTraffic)
    QW_PROPERTY(int, isFreeCharge, setIsFreeCharge)
    QW_PROPERTY(std::string, jxuserid, setJxuserid)
    QW_PROPERTY(std::string, jxpass, setJxpass)
    QW_PROPERTY(std::string, jxsex, setJxsex)
    QW_PROPERTY(std::string, jxnickname, setJxnickname)
    QW_PROPERTY(std::string, jxphone, setJxphone)
    QW_PROPERTY(std::string, jxzysgid, setJxzysgid)
    QW_PROPERTY(std::string, mobile, setMobile)
    QW_PROPERTY(bool, isLoginFromRegister, setIsLoginFromRegister)
    QW_PROPERTY(std::string, GettingAccountByRegister, setGettingAccountByRegister)
    QW_PROPERTY(bool, isModifyNickName, setIsModifyNickName)
    QW_PROPERTY(std::string, nickname, setNickname)
    QW_PROPERTY(std::string, phoneNum, setPhoneNum)

    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                       const json& options) override;
    bool openURL(const std::shared_ptr<UIApplication>& application, const std::string& url,
                 const std::string& sourceApplication, const json& annotation) override;
    void applicationDidEnterBackground(const std::shared_ptr<UIApplication>& application) override;
    void applicationWillEnterForeground(const std::shared_ptr<UIApplication>& application) override;

    // Takes the account handed over in the text; false, with nothing stored, when the text
    // does not hold five comma-terminated fields from position 15 that decode.
    bool setInfoFromHLMParent(const std::string& text);
    // Replaces the whole screen stack by a fresh sign-in screen.
    void showMain();
    // Forgets what belongs to the pupil signed in last (called at sign-out and at every
    // sign-in), so that the next pupil starts from the service's values: account and password,
    // profile, the section record, the saved nickname change, and the values of a hand-over
    // already taken. A hand-over not yet taken stays for the next sign-in screen.
    void clearPupilSession();

    static std::filesystem::path getDisplayFilePath();
    static std::filesystem::path getLoginFilePath();
    static std::filesystem::path getPasswordFilePath();

  private:
    void startUsageStatistics();
    void setSessionDefaults();
    void buildFixedTables();
    void readDisplayFlag();
    // A sign-in screen at the root of a new navigation stack in the window.
    void showFreshSignIn();
};
