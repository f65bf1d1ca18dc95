#pragma once

#include <future>
#include <memory>
#include <string>

#include "challenge/QWJ_Main_ViewController.h"
#include "platform/kit/PopoverController.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "standin/Fault.h"
#include "tests/challenge/SectionScreenFixture.h"

// 小明同学 signed in and the home screen pushed as the sign-in screen pushes it.
class HomeScreenFixture : public SectionScreenFixture {
  protected:
    // The release comes first, since a held answer would still be waiting while the base fixture
    // tears down.
    void TearDown() override {
        releaseHeld();
        SectionScreenFixture::TearDown();
    }

    std::shared_ptr<QWJ_Main_ViewController> openHome(bool wait = true) {
        auto home = std::make_shared<QWJ_Main_ViewController>();
        home->initWithNibName("QWJ_Main_ViewController");
        navigation()->pushViewController(home, true);
        if (wait) settle();
        return home;
    }

    // The answers of the method wait until releaseHeld().
    void holdAnswersOf(const std::string& method) {
        // A promise gives its future once, so holding again needs a fresh release and a cleared
        // heldReleased.
        released = release.get_future().share();
        // The function keeps its own copy of the future and ignores the delay passed in.
        auto gate = released;
        standin.setDelayFunction([gate](double) { gate.wait(); });
        standin.setFault(method, *Fault::parse("delay:1"));
    }
    void releaseHeld() {
        // Setting the promise twice would throw.
        if (!released.valid() || heldReleased) return;
        heldReleased = true;
        release.set_value();
    }

    static std::string imageName(const std::shared_ptr<UIImageView>& view) {
        return view && view->image() ? view->image()->name() : "(none)";
    }

    std::promise<void> release;
    std::shared_future<void> released;
    bool heldReleased = false;
};
