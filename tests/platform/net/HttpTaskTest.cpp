/*
 * Checks how a task hands over its outcome without any network: the tests call complete() and
 * cancel() themselves and turn the loop. An answer is posted to the run loop first and delivered
 * when the loop turns, so a cancel in between still wins.
 */
#include "platform/net/HttpTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/VirtualTime.h"

namespace {

class HttpTaskTest : public VirtualTime {
  protected:
    std::shared_ptr<HttpTask> started() {
        // The task ends this activity when it delivers or is cancelled, so it has to be begun here
        // for the counts to come out at 0.
        loop().beginActivity();
        auto note = [this](const char* which) {
            return [this, which](const HttpResponse& r) {
                delivered.push_back(which + std::string(" ") + std::to_string(r.status));
            };
        };
        return std::make_shared<HttpTask>(HttpRequest(), note("success"), note("failure"));
    }

    static HttpResponse answer(long status) {
        HttpResponse response;
        response.status = status;
        return response;
    }

    std::vector<std::string> delivered;
};

TEST_F(HttpTaskTest, OutcomeIsDeliveredOnceByStatusAndEndsTheActivity) {
    auto ok = started();
    auto failed = started();
    ok->complete(answer(200));
    ok->complete(answer(200));
    failed->complete(answer(500));
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(loop().activity(), 2);
    EXPECT_TRUE(loop().runUntilIdle(1.0));
    EXPECT_EQ(delivered, (std::vector<std::string>{"success 200", "failure 500"}));
    EXPECT_EQ(loop().activity(), 0);
    EXPECT_TRUE(ok->isFinished());
    EXPECT_FALSE(ok->isCancelled());
}

TEST_F(HttpTaskTest, CancelAfterTheAnswerWasPostedStillDeliversNothing) {
    auto task = started();
    task->complete(answer(200));
    task->cancel();
    // The second cancel must not end an activity again.
    task->cancel();
    EXPECT_EQ(loop().activity(), 0);
    EXPECT_TRUE(loop().runUntilIdle(1.0));
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(task->isCancelled());
}

}  // namespace
