/*
 * Puts a device into a chosen stored state, launches the client on it and works the sign-in
 * screen. launchOn writes the state, empties the service log and then launches, so methodsSent
 * afterwards lists what that launch and the later steps sent. The typing helper works on whatever
 * signInScreen finds on top, so the sign-in screen has to be there when it is called.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/QWJDS_Login_ViewController.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TextFile.h"
#include "platform/kit/CredentialStore.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ClientFixture.h"
#include "util/RememberedSignIn.h"

// The sign-in screen at the root, answers from the stand-in; what is on the device before the
// launch is written into the harness's home first.
class SignInFixture : public ClientFixture {
  protected:
    static constexpr const char* kXiaoming = "430102140017";
    static constexpr const char* kHuahua = "430103150023";

    // user.plist, the credential store and display.plist as a device may hold them.
    struct Device {
        // An empty optional stands for nothing stored: prepare clears the file and the credential
        // first and writes back just those that hold a value.
        std::optional<PropertyList::Dictionary> userFile;
        std::optional<std::string> storedPassword;
        bool skipRules = false;
    };

    void prepare(const Device& device) {
        // The home root comes first, because the paths used below are resolved under it.
        AppHome::setRoot(harness.home());
        Files::remove(RememberedSignIn::file());
        CredentialStore::shared()->remove(RememberedSignIn::kCredentialService,
                                          RememberedSignIn::kCredentialAccount);
        if (device.userFile) {
            ASSERT_TRUE(PropertyList::writeDictionary(RememberedSignIn::file(), *device.userFile));
        }
        if (device.storedPassword) {
            ASSERT_TRUE(CredentialStore::shared()->set(RememberedSignIn::kCredentialService,
                                                       RememberedSignIn::kCredentialAccount,
                                                       *device.storedPassword));
        }
        // Unlike the other two, this file is written in either case, so a "YES" from an earlier
        // prepare does not outlive a device without skipRules.
        ASSERT_TRUE(
            TextFile::write(AppDelegate::getDisplayFilePath(), device.skipRules ? "YES" : "NO"));
    }

    void launchOn(const Device& device) {
        prepare(device);
        // Emptied after the preparation and before the launch, so requests sent while launching
        // are still counted.
        standin.log().clear();
        launch();
        settle();
    }

    std::optional<std::string> storedPassword() {
        return CredentialStore::shared()->get(RememberedSignIn::kCredentialService,
                                              RememberedSignIn::kCredentialAccount);
    }

    std::shared_ptr<QWJDS_Login_ViewController> signInScreen() {
        // Null when another kind of screen is on top; callers check before they use it.
        return std::dynamic_pointer_cast<QWJDS_Login_ViewController>(harness.topScreen());
    }

    // A new sign-in screen on top, as the sign-out and the account screens push one; its
    // appearance has run and what it sent is under way.
    std::shared_ptr<QWJDS_Login_ViewController> pushFreshSignIn() {
        auto screen = std::make_shared<QWJDS_Login_ViewController>();
        screen->initWithNibName("QWJDS_Login_ViewController");
        navigation()->pushViewController(screen, false);
        return screen;
    }

    void typeAndSignIn(const std::string& account, const std::string& password,
                       bool tickRemember = false) {
        auto screen = signInScreen();
        ASSERT_TRUE(screen);
        // Replaces the field's whole text, including an account or password the screen filled in
        // by itself.
        screen->userName->setText(account);
        screen->userPwd->setText(password);
        if (tickRemember) {
            ASSERT_TRUE(harness.tapOutlet("rember_pwdBtn"));
        }
        auto tapped = harness.tapText("登录");
        ASSERT_TRUE(tapped) << tapped.message;
        settle();
    }

    std::vector<std::string> methodsSent() {
        // Requests still under way are finished first, otherwise the list could miss the last
        // ones.
        harness.runUntilIdle();
        std::vector<std::string> methods;
        // Keeps the log's order. An entry without a method adds an empty string, so the size
        // equals the number of entries.
        for (const auto& entry : standin.log().entries())
            methods.push_back(entry.value("method", ""));
        return methods;
    }
};
