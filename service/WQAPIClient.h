#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Property.h"
#include "platform/foundation/Timer.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIAlertViewDelegate.h"

// The login-status watchdog: while armed, it asks the single-sign-on service after the stored
// token's lifetime whether the token still holds, and signs the pupil out when it does not.
class WQAPIClient : public NSObject, public HttpClient, public UIAlertViewDelegate::ClickedButton {
  public:
    // Text answers, parsed on the network thread.
    WQAPIClient() : HttpClient("", {.parseJson = true, .decodeText = true}) {}
    static std::shared_ptr<WQAPIClient> sharedClient();
    // Cancels every request of the shared instance still under way.
    static void cancelConnection();

    // The timer armed last, or none.
    QW_PROPERTY(std::shared_ptr<Timer>, myTimer, setMyTimer)

    // Arms a one-shot check when a token is stored. A timer armed earlier is left running.
    void StartTimer();
    // Stops the timer armed last.
    void invalidate();
    void checkLogStatus();
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) override;
    // The IPv4 addresses of the interfaces that are up, or none.
    std::optional<std::vector<std::string>> getIpAddresses2();

  private:
    void handleAnswer(const std::shared_ptr<json>& answer);
    void showForcedOffline();

    std::mutex tasksMutex_;
    std::vector<std::shared_ptr<HttpTask>> tasks_;
};
