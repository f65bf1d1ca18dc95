/*
 * Downloads one image and reports it through callbacks: start sends the request, decode turns the
 * body into an image on the given queue, and the result returns to the main thread. Cancellation
 * is a flag tested at each stage, because work already queued cannot be called back.
 */
#include "ui/ImageRequestOperation.h"

#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpClient.h"

ImageRequestOperation::ImageRequestOperation(ImageURLRequest request, Success success,
                                             Failure failure)
    : request_(std::move(request)), success_(std::move(success)), failure_(std::move(failure)) {}

void ImageRequestOperation::start(OperationQueue& queue) {
    // The callbacks hold self, so the caller may let go of the operation during the download. It
    // must be owned by a shared_ptr, and the queue, captured by reference, must outlive the
    // request.
    auto self = shared_from_this();
    HttpClient client("", {.timeout = request_.timeout, .maxBodyBytes = kMaxBytes});
    task_ = client.get(
        request_.url,
        [self, &queue](const HttpResponse& response) { self->decode(queue, response); },
        [self](const HttpResponse& response) {
            // An answer without an error text is reported by its status, such as "HTTP 404".
            self->fail(response, response.error.empty() ? "HTTP " + std::to_string(response.status)
                                                        : response.error);
        });
}

void ImageRequestOperation::cancel() {
    cancelled_ = true;
    // There is no task before start.
    if (task_) task_->cancel();
}

void ImageRequestOperation::decode(OperationQueue& queue, const HttpResponse& response) {
    if (cancelled_) return;
    auto self = shared_from_this();
    queue.addOperation([self, response] {
        auto image = UIImage::imageWithData(response.body);
        dispatchAsyncMain([self, response, image] {
            // Tested again, since cancel may have been called while the image was being decoded.
            if (self->cancelled_) return;
            if (!image) return self->fail(response, "not an image");
            if (self->success_) self->success_(self->request_, response, image);
        });
    });
}

void ImageRequestOperation::fail(const HttpResponse& response, const std::string& error) {
    if (cancelled_) return;
    if (failure_) failure_(request_, response, error);
}
