#include "app/ClientSetup.h"

#include <BuildSettings.h>

#include <cstdlib>
#include <set>

#include "account/AccountCell.h"
#include "account/NCXGViewController.h"
#include "account/QWJDS_Login_ViewController.h"
#include "account/QWJ_Select_ViewController.h"
#include "account/QWJ_SingUp_ViewController.h"
#include "account/RegisterViewController.h"
#include "account/registerAndGetPasswordViewController.h"
#include "app/AppDelegate.h"
#include "app/Settings.h"
#include "challenge/HDViewController.h"
#include "challenge/QWJ_CTZZViewController.h"
#include "challenge/QWJ_GZ_ViewController.h"
#include "challenge/QWJ_Main_ViewController.h"
#include "challenge/QWJ_Refight_ViewController.h"
#include "challenge/QWJ_Result_ViewController.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "challenge/QWJ_SJOrderCell.h"
#include "challenge/QWJ_SectionCell.h"
#include "challenge/QWJ_Section_UnitCell.h"
#include "challenge/QWJ_Section_ViewController.h"
#include "challenge/QWJ_XJOrderCell.h"
#include "challenge/QWJ_ZNOrderCell.h"
#include "challenge/ZXFKViewController.h"
#include "platform/foundation/AppHome.h"
#include "platform/net/DeviceIdentifiers.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/BoundedHtml.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/ViewClasses.h"
#include "question/ContentChooseMView.h"
#include "question/ContentChooseView.h"
#include "question/ContentFillView.h"
#include "question/ContentSubjectiveView.h"
#include "question/ContentTextView.h"
#include "question/ContentVideoView.h"
#include "question/ContentWhetherView.h"
#include "question/TopicViewController.h"
#include "ui/FLButtonView.h"
#include "ui/FLImageView.h"
#include "ui/GetMoreCell.h"
#include "ui/GradeAndSemesterCell.h"
#include "ui/MenuCell.h"
#include "ui/Navbar.h"

void ClientSetup::registerClasses() {
    ApplicationDelegates::add<AppDelegate>("AppDelegate");
    ViewClasses::add<ContentChooseView>("ContentChooseView", "UIView");
    ViewClasses::add<ContentChooseMView>("ContentChooseMView", "UIView");
    ViewClasses::add<ContentFillView>("ContentFillView", "UIView");
    ViewClasses::add<ContentSubjectiveView>("ContentSubjectiveView", "UIView");
    ViewClasses::add<ContentTextView>("ContentTextView", "UIView");
    ViewClasses::add<ContentVideoView>("ContentVideoView", "UIView");
    ViewClasses::add<ContentWhetherView>("ContentWhetherView", "UIView");
    InterfaceOwners::add<TopicViewController>("TopicViewController");
    InterfaceOwners::add<QWJ_Result_ViewController>("QWJ_Result_ViewController");
    InterfaceOwners::add<QWJ_Refight_ViewController>("QWJ_Refight_ViewController");
    InterfaceOwners::add<QWJ_CTZZViewController>("QWJ_CTZZViewController");
    InterfaceOwners::add<QWJ_Section_ViewController>("QWJ_Section_ViewController");
    InterfaceOwners::add<QWJ_SJChallenge_Order>("QWJ_SJChallenge_Order");
    InterfaceOwners::add<QWJ_Main_ViewController>("QWJ_Main_ViewController");
    InterfaceOwners::add<ZXFKViewController>("ZXFKViewController");
    InterfaceOwners::add<HDViewController>("HDViewController");
    ViewClasses::add<Navbar>("Navbar", "UIView");
    InterfaceOwners::add<QWJ_GZ_ViewController>("QWJ_GZ_ViewController");
    InterfaceOwners::add<QWJDS_Login_ViewController>("QWJDS_Login_ViewController");
    InterfaceOwners::add<NCXGViewController>("NCXGViewController");
    InterfaceOwners::add<registerAndGetPasswordViewController>(
        "registerAndGetPasswordViewController");
    ViewClasses::add<AccountCell>("AccountCell", "UITableViewCell");
    InterfaceOwners::add<RegisterViewController>("RegisterViewController");
    ViewClasses::add<QWJ_SectionCell>("QWJ_SectionCell", "UITableViewCell");
    ViewClasses::add<QWJ_Section_UnitCell>("QWJ_Section_UnitCell", "UITableViewCell");
    ViewClasses::add<QWJ_ZNOrderCell>("QWJ_ZNOrderCell", "UITableViewCell");
    ViewClasses::add<QWJ_SJOrderCell>("QWJ_SJOrderCell", "UITableViewCell");
    ViewClasses::add<QWJ_XJOrderCell>("QWJ_XJOrderCell", "UITableViewCell");
    ViewClasses::add<GetMoreCell>("GetMoreCell", "UITableViewCell");
    InterfaceOwners::add<QWJ_SingUp_ViewController>("QWJ_SingUp_ViewController");
    InterfaceOwners::add<QWJ_Select_ViewController>("QWJ_Select_ViewController");
    ViewClasses::add<FLImageView>("FLImageView", "UIImageView");
    ViewClasses::add<FLButtonView>("FLButtonView", "UIButton");
    ViewClasses::add<MenuCell>("MenuCell", "UITableViewCell");
    ViewClasses::add<GradeAndSemesterCell>("GradeAndSemesterCell", "UITableViewCell");
}

void ClientSetup::applySettings() {
    DeviceIdentifiers::setInterfaceName(Settings::shared().deviceInterface);
    BoundedHtml::setMaxBytes(Settings::shared().htmlByteCap());
    if (!std::getenv("QWJDS_RESOURCES")) Resources::setRoot(build_settings::resourcesDir);
}

const char* ClientSetup::usage() {
    return "usage: qwjds [--settings FILE] [--home DIR] [--script FILE [--screenshot-dir DIR] "
           "[--installed-scheme NAME]...] [--no-window] [--scale N] [--screen 3.5|4]\n"
           "  --settings FILE        service addresses and keys over the built-in ones (JSON)\n"
           "  --home DIR             the application's home folder (Documents, Library, tmp)\n"
           "  --script FILE          runs an automation script headless; exits with its outcome\n"
           "  --screenshot-dir DIR   where the script's screenshots go\n"
           "  --installed-scheme NAME  an app of that URL scheme is installed (script runs)\n"
           "  --no-window            runs without a window\n"
           "  --scale N              the window's pixels per point (else what fits the display)\n"
           "  --screen 3.5|4         the phone's screen: 3.5-inch 320x480 (default) or 4-inch "
           "320x568\n"
           "  --help                 prints this and exits\n";
}

ClientSetup::Launch ClientSetup::takeArguments(const std::vector<std::string>& arguments,
                                               std::string& error) {
    static const std::set<std::string> withValue = {"--settings",        "--home",  "--script",
                                                    "--screenshot-dir",  "--scale", "--screen",
                                                    "--installed-scheme"};
    bool help = false;
    // The apps installed on the device are the script runner's to play.
    bool script = false, schemes = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            help = true;
            continue;
        }
        if (option == "--no-window") continue;
        if (!withValue.count(option)) {
            error = "unknown option " + option;
            return Launch::Refused;
        }
        if (i + 1 == arguments.size()) {
            error = option + " needs a value";
            return Launch::Refused;
        }
        script = script || option == "--script";
        schemes = schemes || option == "--installed-scheme";
        ++i;
    }
    if (help) return Launch::Help;
    if (schemes && !script) {
        error = "--installed-scheme is for script runs (--script FILE)";
        return Launch::Refused;
    }
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--screen") continue;
        if (arguments[i + 1] != "3.5" && arguments[i + 1] != "4") {
            error = "--screen takes 3.5 or 4";
            return Launch::Refused;
        }
        UIScreen::mainScreen()->setTallPhone(arguments[i + 1] == "4");
    }
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--home") AppHome::setRoot(arguments[i + 1]);
        if (arguments[i] == "--settings" && !Settings::shared().loadFile(arguments[i + 1], &error))
            return Launch::Refused;
    }
    return Launch::Run;
}
