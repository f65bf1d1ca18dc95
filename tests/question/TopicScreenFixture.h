#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "question/Answer.h"
#include "question/ContentChooseView.h"
#include "question/TopicViewController.h"
#include "standin/StandinState.h"
#include "tests/support/ClientFixture.h"

// The client launched against the stand-in with 小明同学's session, and a test screen pushed
// with a paper.
class TopicScreenFixture : public ClientFixture {
  protected:
    static constexpr const char* kUserId = "430102140017";

    void SetUp() override {
        ClientFixture::SetUp();
        launch(options());
        app()->setQw_userid(kUserId);
        harness.runUntilIdle();
        standin.log().clear();
    }

    virtual HarnessOptions options() { return {}; }

    // Pushes a test screen with the paper after the creator's settings.
    std::shared_ptr<TopicViewController> open(
        const json& paper, const std::function<void(TopicViewController&)>& configure = {}) {
        screen = std::make_shared<TopicViewController>();
        screen->setTopicList(paper);
        if (configure) configure(*screen);
        navigation()->pushViewController(screen, false);
        harness.runUntilIdle();
        return screen;
    }

    // The questions of a seeded paper, as the service sends them.
    json seededPaper(const std::string& pid) {
        json list = json::array();
        if (const auto* paper = standin.state().catalogue().paper(pid))
            for (const auto& question : paper->questions) list.push_back(question);
        return list;
    }

    // A single-choice record.
    static json choice(const std::string& eqid, const json& answer, int options = 4,
                       const std::string& raw = "") {
        return {{"EQID", eqid},
                {"QTYPE", 1},
                {"QCONTENT_TV", "<p>" + eqid + "</p>"},
                {"ANALYTIC_TV", "<p>解析</p>"},
                {"QANSWER", answer},
                {"OPTIONSNUM", options},
                {"SCORE", "10"},
                {"QCONTENT", raw}};
    }

    // A record of any kind, with the fields of the single-choice record.
    static json record(int qtype, const std::string& eqid, const json& answer,
                       const json& extra = json::object()) {
        json r = choice(eqid, answer);
        r["QTYPE"] = qtype;
        for (const auto& [key, value] : extra.items()) r[key] = value;
        return r;
    }

    // The page on show, as the page class.
    template <class Page>
    std::shared_ptr<Page> shown() {
        return std::dynamic_pointer_cast<Page>(screen->currentTopicView());
    }

    // Taps the view, failing the test when a person could not.
    void tapView(const std::shared_ptr<UIView>& view) {
        auto tapped = harness.tap(view);
        ASSERT_TRUE(tapped) << tapped.message;
    }

    // The answer recorded for the question, or nothing.
    std::optional<std::pair<int, std::string>> recorded(int index) {
        auto it = screen->answerList().find(index);
        if (it == screen->answerList().end()) return std::nullopt;
        return std::make_pair(it->second->isCorrect(), it->second->content());
    }

    std::shared_ptr<ContentChooseView> page(size_t index) {
        const auto& pages = screen->contentViewList();
        return index < pages.size() ? std::dynamic_pointer_cast<ContentChooseView>(pages[index])
                                    : nullptr;
    }
    std::shared_ptr<ContentChooseView> current() {
        return std::dynamic_pointer_cast<ContentChooseView>(screen->currentTopicView());
    }

    // Taps the option of the current page that shows the letter.
    void tapOption(const std::string& letter) {
        auto shown = current();
        ASSERT_TRUE(shown) << "no single-choice page on show";
        for (const auto& button : shown->optionButtons())
            if (button->currentTitle() == letter) {
                auto tapped = harness.tap(button);
                ASSERT_TRUE(tapped) << tapped.message;
                return;
            }
        FAIL() << "no option " << letter;
    }
    void tapNext() {
        auto shown = current();
        ASSERT_TRUE(shown) << "no single-choice page on show";
        auto tapped = harness.tap(shown->btnNext);
        ASSERT_TRUE(tapped) << tapped.message;
    }

    std::vector<std::string> methods() {
        harness.runUntilIdle();
        std::vector<std::string> found;
        for (const auto& entry : standin.log().entries())
            found.push_back(entry.value("method", entry.value("path", "")));
        return found;
    }

    std::shared_ptr<TopicViewController> screen;
};

// The fixture on the 4-inch phone when `tall` says so, the screen put back afterwards.
class PhoneSizeFixture : public TopicScreenFixture {
  protected:
    virtual bool tall() const = 0;
    HarnessOptions options() override {
        HarnessOptions o;
        o.tallPhone = tall();
        return o;
    }
    void TearDown() override {
        UIScreen::mainScreen()->reset();
        TopicScreenFixture::TearDown();
    }
};
