#pragma once

#include <memory>
#include <string>
#include <vector>

#include "challenge/QWJ_SectionCell.h"
#include "challenge/QWJ_Section_UnitCell.h"
#include "challenge/QWJ_Section_ViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "service/Api.h"
#include "tests/support/ApiRecorder.h"
#include "tests/support/ClientFixture.h"
#include "util/DictionaryUtility.h"

// The client against the stand-in with 小明同学 signed in by platform account, and book 811's
// section list pushed as the home screen pushes it.
class SectionScreenFixture : public ClientFixture {
  protected:
    static constexpr const char* kUserId = "430102140017";

    void SetUp() override {
        ClientFixture::SetUp();
        UIScreen::mainScreen()->reset();
        launch();
        harness.runUntilIdle();
        signIn();
        standin.log().clear();
    }
    void TearDown() override {
        UIScreen::mainScreen()->reset();
        ClientFixture::TearDown();
    }

    // What a successful sign-in leaves: the tokens and ids in the user defaults, the user id
    // and password in the session.
    void signIn() {
        auto recorder = std::make_shared<ApiRecorder>();
        Api::init(recorder, "zzlog")->userLogin("qwxm2014", "xm2014ab");
        harness.runUntilIdle();
        ASSERT_EQ(recorder->loads.size(), 1u) << ::testing::PrintToString(recorder->errors);
        const json& answer = recorder->loads[0].first;
        auto& defaults = UserDefaults::standard();
        defaults.set("JXTCODE", textForKey(answer, "JXTCODE"));
        defaults.set("TOKEN", textForKey(answer, "TOKEN"));
        defaults.set("TOKENTIME", textForKey(answer, "TOKENTIME"));
        defaults.set("studeid", textForKey(answer, "STUDYNO"));
        defaults.set("UserID", "qwxm2014");
        defaults.synchronize();
        app()->setQw_userid(textForKey(answer, "STUDYNO"));
        app()->setQw_usermm("xm2014ab");
        ASSERT_EQ(app()->qw_userid(), kUserId);
    }

    // The home screen's subject button: a new list for the book, kept in the session, pushed.
    std::shared_ptr<QWJ_Section_ViewController> openBook(const std::string& bookid = "811",
                                                         const std::string& name = "语文") {
        auto list = std::make_shared<QWJ_Section_ViewController>();
        list->initWithNibName("QWJ_Section_ViewController");
        list->setBookid(bookid);
        list->setBookName(name);
        app()->setQwj_section_ViewController(list);
        navigation()->pushViewController(list, true);
        settle();
        return list;
    }

    // Lets animations end and answers arrive.

    template <class Screen>
    std::shared_ptr<Screen> top() {
        settle();
        return std::dynamic_pointer_cast<Screen>(harness.topScreen());
    }

    std::shared_ptr<UITableViewCell> row(const std::shared_ptr<QWJ_Section_ViewController>& list,
                                         int index) {
        return list->myTableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0));
    }
    std::shared_ptr<QWJ_SectionCell> sectionRow(
        const std::shared_ptr<QWJ_Section_ViewController>& list, int index) {
        return std::dynamic_pointer_cast<QWJ_SectionCell>(row(list, index));
    }
    std::string buttonTitle(const std::shared_ptr<QWJ_Section_ViewController>& list, int index) {
        auto cell = sectionRow(list, index);
        return cell && cell->challengeBtn_ ? cell->challengeBtn_->currentTitle()
                                           : "(no section row)";
    }
};
