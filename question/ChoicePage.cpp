/*
 * Leads both updates into begin, which starts the page, gives the subclass its willLoad step and
 * then loads question and analysis. Finished loads come back through the web view callbacks, and
 * reflresh runs when loadFinished returns true.
 */
#include "question/ChoicePage.h"

#include "platform/uikit/UIColor.h"

void ChoicePage::update(const std::shared_ptr<FLViewController>& parent,
                        const std::shared_ptr<Topic>& topic, int index, int count, bool test) {
    if (clearsBackground()) setBackgroundColor(UIColor::clearColor());
    begin(parent, topic, index, count, test);
}

void ChoicePage::update(const std::shared_ptr<FLViewController>& parent,
                        const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                        const std::string& presetAnswer) {
    // Stored before begin, because the layout pass that follows the loads reads it.
    presetAnswer_ = presetAnswer;
    begin(parent, topic, index, count, test);
}

void ChoicePage::begin(const std::shared_ptr<FLViewController>& parent,
                       const std::shared_ptr<Topic>& topic, int index, int count, bool test) {
    start(parent, topic, index, count, test);
    willLoad();
    loadQuestionAndAnalysis();
}

void ChoicePage::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    if (loadFinished(webView)) reflresh();
}

void ChoicePage::didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError&) {
    loadFailed();
}
