/*
 * Offers the video of a question, with a preview picture and one of two play buttons. On update
 * the page stores the ids that locate local files, fetches the preview and lets refreshButton
 * choose the button. A local file goes straight from actOpenVideo to play, whereas an online one
 * first asks the service for its address and continues in loaded. Both ways meet in play, which
 * checks the address and hands it to the test screen.
 */
#include "question/ContentVideoView.h"

#include <algorithm>
#include <cctype>

#include "app/FLViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "question/Topic.h"
#include "question/TopicViewController.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"
#include "util/FileUtils.h"

namespace {

constexpr const char* kVideoTag = "videoURL";
constexpr const char* kBadPath = "不正确的视频路径";
constexpr const char* kNoVideo = "对不起！暂时还没有视频！";
constexpr double kMessageOffset = 150.0;

// The character goes in as unsigned char because std::tolower is undefined for negative values,
// which bytes of UTF-8 text can be where char is signed.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The player is only given addresses of the network or local files.
bool isPlayable(const std::string& url) {
    // The scheme is the text before the first colon, and the separator with both slashes must
    // start right there. "file:x" yields the scheme "file" but has no such separator, so it is
    // refused; so is text without a colon. Capitals in the scheme do not matter.
    const std::string scheme = lower(url.substr(0, url.find(':')));
    if (url.find("://") != scheme.size()) return false;
    return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

const Outlets& ContentVideoView::outlets() {
    using T = ContentVideoView;
    static const Outlets table(pageOutlets(), {
                                                  outlet("labTopicContent", &T::labTopicContent),
                                                  outlet("viewVideoContent", &T::viewVideoContent),
                                                  outlet("imgVideoPreview", &T::imgVideoPreview),
                                                  outlet("btnVideoPlay", &T::btnVideoPlay),
                                                  outlet("btnVideoOnline", &T::btnVideoOnline),
                                                  action("actOpenVideo:", &T::actOpenVideo),
                                                  action("actOnlineVideo:", &T::actOnlineVideo),
                                              });
    return table;
}

// In test mode the last Next finishes the paper through the test screen.
const QuestionPage::Traits& ContentVideoView::traits() const {
    static const Traits traits{"完成学习"};
    return traits;
}

void ContentVideoView::update(const std::shared_ptr<FLViewController>& parent,
                              const std::string& bmid, const std::string& psid,
                              const std::shared_ptr<Topic>& topic, int index, int count,
                              bool test) {
    start(parent, topic, index, count, test);
    // Both ids must be set before refreshButton, which looks for the local file with them.
    mBmid = bmid;
    mPsid = psid;
    if (!mTopic->PREVIEW().empty())
        loadPreview(mTopic->PREVIEW());
    else if (imgVideoPreview)
        imgVideoPreview->setImage(UIImage::imageNamed("video.png"));
    if (labTopicContent) labTopicContent->setText("");
    refreshButton();
    // The video has no answer, so Next can be used in test mode too.
    placeNavigation(true);
    // Comes after placeNavigation so that the placing cannot bring Prev back in test mode.
    if (isTest()) setShown(btnPrev, false);
}

void ContentVideoView::loadPreview(const std::string& address) {
    // The callbacks hold the page weakly: a slow download does not keep it alive, and a picture
    // that arrives after the page is gone is dropped.
    std::weak_ptr<ContentVideoView> weak = self<ContentVideoView>();
    HttpClient client("");
    // Fetched and decoded off the main thread; a failed read leaves the preview empty.
    client.get(
        address,
        [weak](const HttpResponse& response) {
            // Copied out because the decoding runs later on another thread, when the response may
            // no longer exist.
            std::string data = response.body;
            dispatchAsyncBackground([weak, data = std::move(data)] {
                auto image = UIImage::imageWithData(data);
                if (!image) return;
                // Back to the main thread, since UIKit views may be changed only there.
                dispatchAsyncMain([weak, image] {
                    auto page = weak.lock();
                    if (page && page->imgVideoPreview) page->imgVideoPreview->setImage(image);
                });
            });
        },
        [](const HttpResponse&) {});
}

void ContentVideoView::refreshButton() {
    // An empty name is no local file.
    const bool exists =
        !mTopic->VIDEO().empty() && FileUtils::fileExist(mBmid, mPsid, mTopic->VIDEO());
    // Both are hidden first, so the method can be called again after the file state has changed. A
    // local file wins over the online video; with neither, no button shows.
    setShown(btnVideoPlay, false);
    setShown(btnVideoOnline, false);
    if (exists) {
        setShown(btnVideoPlay, true);
        return;
    }
    if (!mTopic->isremote()) return;
    setShown(btnVideoOnline, true);
    // Unless the topic counts as down, the online button moves to the middle of the preview;
    // otherwise it stays where it is.
    if (!mTopic->isdown() && btnVideoOnline && imgVideoPreview)
        btnVideoOnline->setCenter(imgVideoPreview->center());
}

std::shared_ptr<UIView> ContentVideoView::videoPreview() const {
    return imgVideoPreview;
}

std::shared_ptr<UIView> ContentVideoView::videoContent() const {
    return viewVideoContent;
}

// Playing.

void ContentVideoView::actOpenVideo(const id&) {
    // An empty name gives an empty path without asking FileUtils, and so ends in the message
    // below.
    const std::string path =
        mTopic->VIDEO().empty() ? "" : FileUtils::getFile(mBmid, mPsid, mTopic->VIDEO());
    if (path.empty()) {
        if (auto p = parent()) p->showMessage(kBadPath, kMessageOffset);
        return;
    }
    // The path is escaped because blanks and other special characters are not valid in a URL; the
    // slash is listed as an exception so that the folders stay separated.
    play("file://" + Text::percentEscape(path, "-_.~/"), kBadPath);
}

void ContentVideoView::actOnlineVideo(const id&) {
    // The reply comes back to loaded under the same tag, by which it is recognised there.
    Api::init(self<ContentVideoView>(), kVideoTag)->getVideoURL(mTopic->EQID());
}

void ContentVideoView::loaded(const json& payload, const std::string& tag) {
    if (tag != kVideoTag) return;
    const json* url = objectForKeyNotNull(payload, "url");
    // A missing, null or non-text address becomes empty text, which play answers with the message
    // that there is no video.
    const std::string text = url && url->is_string() ? url->get<std::string>() : "";
    play(text, kNoVideo);
}

void ContentVideoView::play(const std::string& url, const std::string& refusal) {
    auto p = parent();
    if (!p) return;
    if (url.empty() || !isPlayable(url)) {
        p->showMessage(refusal, kMessageOffset);
        return;
    }
    // Without a test screen nothing plays and no message appears.
    if (auto screen = testScreen()) screen->playVideo(url);
}
