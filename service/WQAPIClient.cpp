#include "service/WQAPIClient.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/DeviceIdentifiers.h"
#include "platform/uikit/UIAlertView.h"
#include "service/SingleSignOnRequest.h"

namespace {
const char* const kForcedOffline = "您的账号在另外一台设备登录，您被迫下线!";
// Whatever lifetime the service gives, the check never runs more often than this (a lifetime of
// 0 would otherwise poll without pause).
constexpr double kMinimumInterval = 30;

std::string storedText(const char* key) {
    return UserDefaults::standard().string(key).value_or("");
}
}  // namespace

std::shared_ptr<WQAPIClient> WQAPIClient::sharedClient() {
    static std::once_flag once;
    static std::shared_ptr<WQAPIClient> client;
    dispatchOnce(once, [] { client = std::make_shared<WQAPIClient>(); });
    return client;
}

void WQAPIClient::cancelConnection() {
    auto client = sharedClient();
    std::lock_guard lock(client->tasksMutex_);
    for (auto& task : client->tasks_) task->cancel();
    client->tasks_.clear();
}

void WQAPIClient::StartTimer() {
    double lifetime = static_cast<double>(UserDefaults::standard().integer("TOKENTIME"));
    if (storedText("TOKEN").empty()) return;
    const double interval = std::max(lifetime, kMinimumInterval);
    auto self = std::static_pointer_cast<WQAPIClient>(shared_from_this());
    myTimer_ = Timer::scheduled(interval, false, [self](Timer&) { self->checkLogStatus(); });
}

void WQAPIClient::invalidate() {
    if (myTimer_) myTimer_->invalidate();
    myTimer_.reset();
}

void WQAPIClient::checkLogStatus() {
    auto addresses = getIpAddresses2();
    std::string clientip = addresses && addresses->size() >= 2 ? (*addresses)[1] : "";
    HttpFields fields = SingleSignOnRequest::fields(
        "token.sso", {{"studycode", storedText("JXTCODE")}, {"token", storedText("TOKEN")}},
        {{"source", "qwjdsiphone"}, {"clientip", clientip}});
    auto self = std::static_pointer_cast<WQAPIClient>(shared_from_this());
    dispatchAsyncBackground([self, fields = std::move(fields)] {
        auto task = self->postForm(
            SingleSignOnRequest::endpoint(), fields,
            [self](const HttpResponse& response) { self->handleAnswer(response.parsed); },
            [](const HttpResponse&) {});
        std::lock_guard lock(self->tasksMutex_);
        std::erase_if(self->tasks_, [](const auto& t) { return t->isFinished(); });
        self->tasks_.push_back(task);
    });
}

void WQAPIClient::handleAnswer(const std::shared_ptr<json>& answer) {
    if (!answer || !answer->is_object()) return;
    auto code = answer->find("retCode");
    if (code == answer->end() || Text::intValue(*code) == 0) return StartTimer();
    invalidate();
    showForcedOffline();
}

void WQAPIClient::showForcedOffline() {
    auto alert = std::make_shared<UIAlertView>("", kForcedOffline, shared_from_this(), "确定");
    alert->show();
}

// The index is ignored because the alert has a single button.
void WQAPIClient::clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&, int) {
    if (auto app = AppDelegate::shared()) app->showMain();
}

std::optional<std::vector<std::string>> WQAPIClient::getIpAddresses2() {
    return DeviceIdentifiers::ipv4Addresses();
}
