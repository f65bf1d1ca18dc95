/*
 * Loads remote pictures into buttons while keeping a slow answer from replacing a newer choice. A
 * new request first cancels the button's old one, then tries the shared cache, and on a miss shows
 * the placeholder and queues an operation recorded in a map keyed by button address. When the
 * answer arrives, the handlers consult that map again and change the button only if the recorded
 * request has the same URL. The map has no lock, so calls and handlers that reach it must not
 * overlap.
 */
#include "ui/UIButtonRemoteImage.h"

#include <map>
#include <mutex>

namespace UIButtonRemoteImage {

namespace {

// The request now loading for each button, held strongly; a button that is gone drops out.
struct Current {
    std::weak_ptr<UIButton> button;
    std::shared_ptr<ImageRequestOperation> operation;
};
std::map<const UIButton*, Current>& currentRequests() {
    static std::map<const UIButton*, Current> requests;
    return requests;
}

// Judges by the weak pointer, since the key is a bare address that is not dereferenced.
void forgetGoneButtons() {
    std::erase_if(currentRequests(),
                  [](const auto& entry) { return entry.second.button.expired(); });
}

// If a button asked for a.png and then b.png, the answer for a.png is compared with b.png here and
// turned away. Only the URL is compared.
bool isCurrent(const std::shared_ptr<UIButton>& button, const ImageURLRequest& request) {
    auto current = currentImageRequest(*button);
    return current && current->request().url == request.url;
}

}  // namespace

std::shared_ptr<ImageRequestOperation> currentImageRequest(const UIButton& button) {
    auto found = currentRequests().find(&button);
    return found == currentRequests().end() ? nullptr : found->second.operation;
}

void setCurrentImageRequest(const std::shared_ptr<UIButton>& button,
                            std::shared_ptr<ImageRequestOperation> operation) {
    forgetGoneButtons();
    if (!operation) {
        currentRequests().erase(button.get());
        return;
    }
    currentRequests()[button.get()] = {button, std::move(operation)};
}

OperationQueue& sharedImageRequestQueue() {
    // Allocated with no matching delete, so the queue still exists while other statics are
    // destroyed at exit.
    static OperationQueue* queue = new OperationQueue(8);
    return *queue;
}

RemoteButtonImageCache& sharedButtonImageCache() {
    static std::once_flag once;
    static RemoteButtonImageCache* cache = nullptr;
    std::call_once(once, [] { cache = new RemoteButtonImageCache(); });
    return *cache;
}

void setImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url,
                     const std::shared_ptr<UIImage>& placeholder, unsigned state) {
    ImageURLRequest request{url, ImageURLRequest::CachePolicy::UseProtocolCachePolicy, 30.0, false,
                            true};
    setImageWithURLRequest(button, request, placeholder, state, nullptr, nullptr);
}

void setImageWithURLRequest(const std::shared_ptr<UIButton>& button, const ImageURLRequest& request,
                            const std::shared_ptr<UIImage>& placeholder, unsigned state,
                            Success success, Failure failure) {
    cancelImageRequestOperation(button);
    if (auto cached = sharedButtonImageCache().cachedImageForRequest(request)) {
        button->setImage(cached, state);
        setCurrentImageRequest(button, nullptr);
        if (success) success(nullptr, nullptr, cached);
        return;
    }
    button->setImage(placeholder, state);
    // A strong capture would keep the button alive as long as the map holds the operation, so its
    // entry could not expire.
    std::weak_ptr<UIButton> weak = button;
    auto operation = std::make_shared<ImageRequestOperation>(
        request,
        [weak, state, success](const ImageURLRequest& sent, const HttpResponse& response,
                               const std::shared_ptr<UIImage>& image) {
            auto target = weak.lock();
            if (target && isCurrent(target, sent)) {
                target->setImage(image, state);
                setCurrentImageRequest(target, nullptr);
            }
            // Runs even when the button is gone or has moved on to another request.
            if (success) success(&sent, &response, image);
            // A late answer still fills the cache.
            sharedButtonImageCache().cacheImage(image, sent);
        },
        [weak, failure](const ImageURLRequest& sent, const HttpResponse& response,
                        const std::string& error) {
            auto target = weak.lock();
            // The placeholder stays on the button after a failure.
            if (target && isCurrent(target, sent)) setCurrentImageRequest(target, nullptr);
            if (failure) failure(sent, response, error);
        });
    // Recorded before the start, since an answer arriving before the entry exists would fail
    // isCurrent and leave the placeholder showing.
    setCurrentImageRequest(button, operation);
    operation->start(sharedImageRequestQueue());
}

void cancelImageRequestOperation(const std::shared_ptr<UIButton>& button) {
    if (auto current = currentImageRequest(*button)) current->cancel();
    setCurrentImageRequest(button, nullptr);
}

}  // namespace UIButtonRemoteImage
