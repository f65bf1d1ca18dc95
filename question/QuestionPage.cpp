#include "question/QuestionPage.h"

#include "app/FLViewController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/TopicViewController.h"
#include "util/FLViewFrameUtil.h"

std::shared_ptr<TopicViewController> QuestionPage::testScreen() const {
    return std::dynamic_pointer_cast<TopicViewController>(parentViewCtrl.lock());
}

void QuestionPage::setShown(const std::shared_ptr<UIView>& view, bool shown) {
    if (view) view->setHidden(!shown);
}

int QuestionPage::contentHeight(const std::shared_ptr<UIWebView>& webView) {
    return webView ? static_cast<int>(webView->scrollView()->contentSize().height) : 0;
}

void QuestionPage::placeNavigation(const std::shared_ptr<UIButton>& prev,
                                   const std::shared_ptr<UIButton>& next,
                                   const std::string& lastTitle, bool test,
                                   bool enabledInTest) const {
    if (isFirstQuestion()) setShown(prev, false);
    if (!next) return;
    if (isLastQuestion()) {
        next->setEnabled(true);
        next->setTitle(lastTitle, UIControlState::Normal);
    }
    if (!test) return;
    next->setEnabled(enabledInTest);
    if (isLastQuestion()) next->setTitle(kSubmitTitle, UIControlState::Normal);
}

void QuestionPage::announceAudio(bool hasAudio, const std::string& name, const std::string& type,
                                 const std::shared_ptr<UIButton>& start,
                                 const std::shared_ptr<UIButton>& pause) const {
    if (!hasAudio) {
        setShown(start, false);
        setShown(pause, false);
        return;
    }
    if (auto screen = testScreen()) screen->setTopicVioce(name, type, pause, start);
    setShown(start, true);
    setShown(pause, false);
}

void QuestionPage::doTopicVoice(const id& sender, const std::shared_ptr<UIButton>& start,
                                const std::shared_ptr<UIButton>& pause) const {
    auto screen = testScreen();
    if (!screen || !sender) return;
    if (sender == start)
        screen->DoTopicVioce();
    else if (sender == pause)
        screen->DoTopicVioce1();
}

void QuestionPage::report(bool correct, const std::string& answer, int index) {
    auto screen = testScreen();
    if (!screen) return;
    ++reportCount_;
    screen->callBackResult(correct, answer, index);
}

void QuestionPage::load(const std::shared_ptr<UIWebView>& webView, const std::string& html,
                        bool scrollEnabled, bool bounces) {
    if (!webView) return;
    webView->setDelegate(self<NSObject>());
    webView->scrollView()->setScrollEnabled(scrollEnabled);
    if (!bounces) webView->scrollView()->setBounces(false);
    webView->loadHTMLString(html, "");
    webView->setOpaque(false);
    ++webviewCount;
}

bool QuestionPage::loadFinished(const std::shared_ptr<UIWebView>& webView) {
    if (auto p = parent()) p->closeLoadingView();
    FLViewFrameUtil::setHeight(contentHeight(webView), *webView);
    return --webviewCount == 0;
}

void QuestionPage::loadFailed() {
    auto p = parent();
    if (!p) return;
    p->closeLoadingView();
    p->showMessage("内容加载失败！", 100.0);
}
