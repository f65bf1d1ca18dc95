/*
 * Tests how notifications reach observers by name and sender, and how observations are removed,
 * also while a post is running. Most tests register blocks through record, post, and compare the
 * collected tags, so both the choice of receivers and their order are checked. Delivery by post is
 * immediate; postWhenIdle goes through the run loop instead, which is why the fixture builds on
 * virtual time.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/VirtualTime.h"

namespace {

// Only the addresses matter: they serve as identities for observers and senders, and the values
// are not read.
int observerA, observerB, senderX, senderY;

class NotificationCenterTest : public VirtualTime {
  protected:
    // Adds an observation that records "<tag>" for each notification it receives.
    void record(const void* observer, const std::string& name, const void* sender,
                const std::string& tag) {
        // The tag is copied into the block because the block outlives this call.
        center.addObserver(observer, name, sender,
                           [this, tag](const Notification&) { calls.push_back(tag); });
    }

    NotificationCenter center;
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversToMatchingNameAndSenderInOrderOfAdding) {
    record(&observerA, "login", nullptr, "a-any");
    record(&observerB, "login", &senderX, "b-x");
    record(&observerB, "logout", nullptr, "b-logout");
    record(&observerA, "login", &senderY, "a-y");

    // "a-any" was added with a null sender, which accepts every sender; "a-y" has the right name
    // but waits for senderY, so it is left out.
    center.post("login", &senderX);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-any", "b-x"}));

    calls.clear();
    // Without a sender only the observation open to any sender matches; "b-x" insists on senderX.
    center.post("login");
    EXPECT_EQ(calls, (std::vector<std::string>{"a-any"}));

    calls.clear();
    center.post("other", &senderX);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, PassesNameSenderAndUserInfo) {
    Notification seen;
    center.addObserver(&observerA, "score", nullptr, [&](const Notification& n) { seen = n; });
    center.post("score", &senderX, json{{"pid", "7"}, {"score", 90}});
    EXPECT_EQ(seen.name, "score");
    EXPECT_EQ(seen.object, &senderX);
    EXPECT_EQ(seen.userInfo, (json{{"pid", "7"}, {"score", 90}}));

    // The second post overwrites what was seen, showing that sender and user info default to null
    // and are not carried over from the post before.
    center.post("score");
    EXPECT_EQ(seen.object, nullptr);
    EXPECT_TRUE(seen.userInfo.is_null());
}

TEST_F(NotificationCenterTest, RemovesByObserverNameAndSender) {
    struct Case {
        const char* what;
        std::function<void(NotificationCenter&)> remove;
        std::vector<std::string> left;
    };
    // Each removal is applied to the same four observations, and `left` names those that still
    // answer a "login" and a "logout" from senderX. An empty name or an omitted sender acts as a
    // wildcard, so removing "login" for observerA takes both its login entries but spares
    // "a-logout".
    const std::vector<Case> cases = {
        {"whole observer",
         [](NotificationCenter& c) { c.removeObserver(&observerA); },
         {"b-login"}},
        {"one name, any sender",
         [](NotificationCenter& c) { c.removeObserver(&observerA, "login"); },
         {"b-login", "a-logout"}},
        {"one name and sender",
         [](NotificationCenter& c) { c.removeObserver(&observerA, "login", &senderX); },
         {"a-login-any", "b-login", "a-logout"}},
        {"every name, any sender",
         [](NotificationCenter& c) { c.removeObserver(&observerA, ""); },
         {"b-login"}},
        {"other observer's identity untouched",
         [](NotificationCenter& c) { c.removeObserver(&senderY); },
         {"a-login-x", "a-login-any", "b-login", "a-logout"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The center is shared by all cases, so leftovers of the previous one must go before the
        // four are added again.
        center.removeAll();
        calls.clear();
        record(&observerA, "login", &senderX, "a-login-x");
        record(&observerA, "login", nullptr, "a-login-any");
        record(&observerB, "login", nullptr, "b-login");
        record(&observerA, "logout", nullptr, "a-logout");
        c.remove(center);
        center.post("login", &senderX);
        center.post("logout", &senderX);
        EXPECT_EQ(calls, c.left);
    }
}

TEST_F(NotificationCenterTest, AnEmptyNameObservesEveryName) {
    record(&observerA, "", &senderX, "a-all-x");
    record(&observerB, "", nullptr, "b-all");
    // The first post matches both observations; the second comes from senderY, so only "b-all"
    // hears it and appears twice in total.
    center.post("login", &senderX);
    center.post("logout", &senderY);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-all-x", "b-all", "b-all"}));
}

// Removals take effect at once, additions only from the next post. In the first post "a" removes
// observerB before its turn and adds "added", which stays silent. The second post runs "a" and
// that one "added"; the further one added meanwhile would wait for a third.
TEST_F(NotificationCenterTest, ChangesDuringAPostApplyToLaterPosts) {
    center.addObserver(&observerA, "tick", nullptr, [this](const Notification&) {
        calls.push_back("a");
        center.removeObserver(&observerB);  // not yet reached: skipped now
        record(&observerA, "tick", nullptr, "added");
    });
    record(&observerB, "tick", nullptr, "b");

    center.post("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    calls.clear();
    center.post("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "added"}));
}

// After kept.reset() the block holds the last reference to the number. Removing the observation
// from inside the block must therefore not destroy the block until it returns, or *kept would read
// freed memory.
TEST_F(NotificationCenterTest, ABlockMayRemoveItselfWhileRunning) {
    auto kept = std::make_shared<int>(5);
    std::weak_ptr<int> watch = kept;
    center.addObserver(&observerA, "once", nullptr, [this, kept](const Notification&) {
        center.removeObserver(&observerA);
        calls.push_back(std::to_string(*kept));  // its captures are still alive here
    });
    kept.reset();
    center.post("once");
    center.post("once");
    EXPECT_EQ(calls, (std::vector<std::string>{"5"}));
    EXPECT_TRUE(watch.expired()) << "a removed block is released";
}

TEST_F(NotificationCenterTest, AWeakCaptureDoesNotKeepTheObserverAlive) {
    auto owner = std::make_shared<std::vector<std::string>>();
    std::weak_ptr<std::vector<std::string>> weak = owner;
    // The observation stays registered after its owner is gone, so the block must lock the weak
    // pointer on each call and do nothing when that fails.
    center.addObserver(owner.get(), "ping", nullptr, [weak](const Notification& n) {
        if (auto strong = weak.lock()) strong->push_back(n.name);
    });
    center.post("ping");
    EXPECT_EQ(*owner, std::vector<std::string>{"ping"});
    owner.reset();
    EXPECT_TRUE(weak.expired());
    center.post("ping");  // must not touch the dead owner
}

TEST_F(NotificationCenterTest, PostWhenIdleWaitsForTheIdlePhase) {
    auto& shared = NotificationCenter::defaultCenter();
    // The default center outlives the test, so it is cleared before, against leftovers, and after,
    // because the block captures this fixture.
    shared.removeAll();
    shared.addObserver(&observerA, "idle", nullptr,
                       [this](const Notification& n) { calls.push_back(n.userInfo["k"]); });
    loop().post([this] { calls.push_back("task"); });
    shared.postWhenIdle("idle", nullptr, json{{"k", "note"}});
    // Nothing has run yet: both the task and the notification wait for the loop.
    EXPECT_TRUE(calls.empty());
    loop().runUntilIdle();
    EXPECT_EQ(calls, (std::vector<std::string>{"task", "note"}));
    shared.removeAll();
}

}  // namespace
