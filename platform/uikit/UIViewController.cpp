#include "platform/uikit/UIViewController.h"

#include <cstdio>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"

UIViewController::~UIViewController() {
    if (view_) view_->setViewController(nullptr);
}

void UIViewController::initWithNibName(std::string nibName, const void*) {
    nibName_ = std::move(nibName);
}

const std::shared_ptr<UIView>& UIViewController::view() {
    if (view_ || loading_) return view_;
    loading_ = true;
    loadView();
    if (!view_) setView(std::make_shared<UIView>(UIScreen::mainScreen()->bounds()));
    loading_ = false;
    viewDidLoad();
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (view_) view_->setViewController(nullptr);
    view_ = std::move(view);
    if (view_) view_->setViewController(this);
}

void UIViewController::loadView() {
    if (nibName_.empty()) return;
    auto loaded = InterfaceLoader::load(nibName_, self<NSObject>());
    if (!loaded.ok()) {
        loadError_ = loaded.error;
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return;
    }
    setView(loaded.objects.front());
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    for (auto* p = parent_; p; p = p->parent_) {
        if (auto* nav = dynamic_cast<UINavigationController*>(p)) {
            return std::dynamic_pointer_cast<UINavigationController>(nav->weak_from_this().lock());
        }
    }
    return nullptr;
}

void UIViewController::setTitle(std::string title) {
    title_ = std::move(title);
    navigationItem()->setTitle(title_);
}

const std::shared_ptr<UINavigationItem>& UIViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<UINavigationItem>();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
    animated_ = animated;
    if (appearing) {
        if (phase_ == Phase::Appeared || phase_ == Phase::Appearing) return;
        view();
        phase_ = Phase::Appearing;
        viewWillAppear(animated);
        return;
    }
    if (phase_ == Phase::Disappeared || phase_ == Phase::Disappearing) return;
    phase_ = Phase::Disappearing;
    viewWillDisappear(animated);
}

void UIViewController::endAppearanceTransition() {
    if (phase_ == Phase::Appearing) {
        phase_ = Phase::Appeared;
        viewDidAppear(animated_);
    } else if (phase_ == Phase::Disappearing) {
        phase_ = Phase::Disappeared;
        viewDidDisappear(animated_);
    }
}

UIResponder* UIViewController::nextResponder() const {
    if (view_ && view_->superview()) return view_->superview();
    return parent_;
}
