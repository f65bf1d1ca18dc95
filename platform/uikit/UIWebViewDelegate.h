#pragma once

#include <memory>

#include "platform/uikit/NSError.h"

class UIWebView;

// The optional parts of a web view's delegate. Each load reports its start and then either its
// finish or its failure, once, on the run loop; a load replaced by a newer one reports nothing
// more.
namespace UIWebViewDelegate {
struct DidStartLoad {
    virtual ~DidStartLoad() = default;
    virtual void webViewDidStartLoad(const std::shared_ptr<UIWebView>& webView) = 0;
};
struct DidFinishLoad {
    virtual ~DidFinishLoad() = default;
    virtual void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) = 0;
};
struct DidFailLoad {
    virtual ~DidFailLoad() = default;
    virtual void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                                      const NSError& error) = 0;
};
}  // namespace UIWebViewDelegate
