#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/OperationQueue.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"
#include "platform/uikit/UIImage.h"

// The parts of a URL request that an image request reads.
struct ImageURLRequest {
    enum class CachePolicy {
        UseProtocolCachePolicy,
        ReloadIgnoringLocalCacheData,
        ReturnCacheDataElseLoad,
        ReturnCacheDataDontLoad,
        ReloadIgnoringLocalAndRemoteCacheData,
    };
    std::string url;
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
    double timeout = 60.0;
    bool handlesCookies = true;
    bool pipelining = false;
};

// One URL request whose answer is decoded as an image: the download runs on the HTTP client's
// thread, the decoding on the queue it is started on, and exactly one of the callbacks on the
// main thread, unless it is cancelled first.
class ImageRequestOperation : public std::enable_shared_from_this<ImageRequestOperation> {
  public:
    using Success = std::function<void(const ImageURLRequest&, const HttpResponse&,
                                       const std::shared_ptr<UIImage>&)>;
    using Failure =
        std::function<void(const ImageURLRequest&, const HttpResponse&, const std::string& error)>;
    // Larger answers are cut off as failures; the decoder's own caps apply besides.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    ImageRequestOperation(ImageURLRequest request, Success success, Failure failure);

    const ImageURLRequest& request() const { return request_; }
    void start(OperationQueue& queue);
    void cancel();
    bool isCancelled() const { return cancelled_; }

  private:
    void decode(OperationQueue& queue, const HttpResponse& response);
    void fail(const HttpResponse& response, const std::string& error);

    ImageURLRequest request_;
    Success success_;
    Failure failure_;
    std::shared_ptr<HttpTask> task_;
    bool cancelled_ = false;
};
