/*
 * Lets a view follow one image address at a time and show the picture once the shared loader has
 * it. loadImageAtURL registers for the loader's announcements and shows a cached image at once;
 * otherwise the placeholder stands in until a notification for the same address arrives. The image
 * is then fetched from the loader's cache, as the notification carries just the address.
 * Subclasses supply showing, reading back and clearing, and the base class stays a template
 * parameter so that different view classes can share this logic.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "ui/FullyLoaded.h"

// What the loader's image view and button share: one address followed at a time, an optional
// spinner while waiting, and the loader's announcements. The view class supplies how an image
// is shown, read back and cleared.
template <class Base>
class FLRemoteView : public Base {
  public:
    explicit FLRemoteView(const CGRect& frame = {}) : Base(frame) {}
    // The handlers capture a bare this, so they must be gone before the object is.
    ~FLRemoteView() override { NotificationCenter::defaultCenter().removeObserver(this); }

    const std::string& url() const { return url_; }
    void setUrl(const std::string& url) {
        url_ = url;
        auto& center = NotificationCenter::defaultCenter();
        // Removing first keeps one pair of handlers however often the address changes. With an
        // empty address the view stays unregistered.
        center.removeObserver(this);
        if (url_.empty()) return;
        center.addObserver(this, FullyLoaded::kImageLoadedNotification, nullptr,
                           [this](const Notification& note) { imageLoaded(note); });
        center.addObserver(this, FullyLoaded::kImageFailedNotification, nullptr,
                           [this](const Notification& note) { imageFailed(note); });
    }
    bool autoresizeEnabled() const { return autoresize_; }
    void setAutoresizeEnabled(bool enabled) { autoresize_ = enabled; }
    bool showsLoadingActivity() const { return showsActivity_; }
    // Switching on only creates the spinner; loadImageAtURL starts it. Switching off removes it
    // from the view and releases it.
    void setShowsLoadingActivity(bool shows) {
        showsActivity_ = shows;
        if (!shows) {
            if (spinner_) spinner_->removeFromSuperview();
            spinner_.reset();
            return;
        }
        if (!spinner_) configureActivityIndicatorView();
    }
    const std::shared_ptr<UIActivityIndicatorView>& activityIndicatorView() const {
        return spinner_;
    }
    bool shouldUnscheduleURLOnReuse() const { return unscheduleOnReuse_; }
    void setShouldUnscheduleURLOnReuse(bool unschedule) { unscheduleOnReuse_ = unschedule; }

    void loadImageAtURL(const std::string& url, const std::shared_ptr<UIImage>& placeholder) {
        setUrl(url);
        // A null answer means the loader has no image yet; asking has also made it start or queue
        // the download, unless one is pending.
        if (auto image = FullyLoaded::sharedFullyLoaded().imageForURL(url)) {
            populateImage(image);
            didPopulateImage(true);
            return;
        }
        clearImage();
        populateImage(placeholder);
        if (showsActivity_) setLoading(true);
    }
    void loadImageAtURLString(const std::string& text,
                              const std::shared_ptr<UIImage>& placeholder) {
        loadImageAtURL(text, placeholder);
    }
    void cancelLoad() { FullyLoaded::sharedFullyLoaded().cancelURL(url_); }
    void prepareForReuse() {
        setLoading(false);
        // cancelLoad reads url_, so it has to come before the address is emptied.
        if (unscheduleOnReuse_) cancelLoad();
        setUrl("");
        clearImage();
    }
    void setLoading(bool loading) {
        if (!spinner_) return;
        if (loading)
            spinner_->startAnimating();
        else
            spinner_->stopAnimating();
    }

    // Shows the image; with autoresizing the view takes its size in points.
    void populateImage(const std::shared_ptr<UIImage>& image) {
        showImage(image);
        if (!autoresize_) return;
        // The this-> is needed because Base is a template parameter, and its members are not found
        // by plain name.
        CGRect frame = this->frame();
        CGSize size = image ? image->size() : CGSize{0, 0};
        double scale = UIScreen::mainScreen()->scale();
        // An image of size 120 by 80 on a screen of scale 2 makes the view 60 by 40. No image
        // makes it 0 by 0; the origin is kept either way.
        frame.size = {size.width / scale, size.height / scale};
        this->setFrame(frame);
    }
    // For subclasses: true when the image came straight from a cache.
    virtual void didPopulateImage(bool /*fromCache*/) {}

  protected:
    virtual void showImage(const std::shared_ptr<UIImage>& image) = 0;
    // Must give back the very pointer that showImage received, since imageLoaded compares pointers
    // to skip an image already on display.
    virtual std::shared_ptr<UIImage> shownImage() const = 0;
    virtual void clearImage() = 0;

  private:
    // addressOf gives an empty string for foreign notifications. These never match, because
    // handlers are registered only while url_ is not empty.
    bool announces(const Notification& note) const { return FullyLoaded::addressOf(note) == url_; }
    void imageLoaded(const Notification& note) {
        if (!announces(note)) return;
        auto image = FullyLoaded::sharedFullyLoaded().cachedImageForURL(url_);
        if (image && image != shownImage()) {
            populateImage(image);
            // false: the image came by an announcement, not straight from the cache at the time of
            // asking.
            didPopulateImage(false);
        }
        if (showsActivity_) setLoading(false);
    }
    // The placeholder stays; the spinner stops, since nothing more will come.
    void imageFailed(const Notification& note) {
        if (announces(note) && showsActivity_) setLoading(false);
    }
    void configureActivityIndicatorView() {
        spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
        CGRect bounds = this->bounds();
        CGRect frame = spinner_->frame();
        // Centres the spinner in the bounds of this moment: in a view 100 wide, a spinner 20 wide
        // starts at 50 - 10 = 40.
        frame.origin = {bounds.size.width / 2 - frame.size.width / 2,
                        bounds.size.height / 2 - frame.size.height / 2};
        spinner_->setFrame(frame);
        spinner_->setHidesWhenStopped(true);
        this->addSubview(spinner_);
    }

    std::string url_;
    bool autoresize_ = false;
    bool showsActivity_ = false;
    bool unscheduleOnReuse_ = false;
    // Set exactly while showsActivity_ is true.
    std::shared_ptr<UIActivityIndicatorView> spinner_;
};
