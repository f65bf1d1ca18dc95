/*
 * Checks the text form of a fault: an optional delay, then an optional answer, separated by a
 * comma.
 */
#include "standin/Fault.h"

#include <gtest/gtest.h>

namespace {

// The default message comes from a fresh Fault, so an expected value without a text of its own
// equals what parse leaves untouched.
Fault make(Fault::Answer answer, double delay = 0.0, std::string message = Fault().message) {
    Fault fault;
    fault.answer = answer;
    fault.delaySeconds = delay;
    fault.message = std::move(message);
    return fault;
}

TEST(FaultTest, ParsesTheTextForm) {
    struct Case {
        const char* text;
        Fault expected;
    };
    // A delay alone keeps the Normal answer. Only the comma after the delay separates parts, so
    // "delay:1,error:a,b" has the message "a,b".
    const Case cases[] = {
        {"error", make(Fault::Answer::Error)},
        {"error:服务繁忙", make(Fault::Answer::Error, 0.0, "服务繁忙")},
        {"nonjson", make(Fault::Answer::NonJson)},
        {"http500", make(Fault::Answer::Http500)},
        {"delay:2.5", make(Fault::Answer::Normal, 2.5)},
        {"delay:3,http500", make(Fault::Answer::Http500, 3.0)},
        {"delay:1,error:a,b", make(Fault::Answer::Error, 1.0, "a,b")},
    };
    for (const auto& c : cases) {
        auto fault = Fault::parse(c.text);
        ASSERT_TRUE(fault) << c.text;
        EXPECT_EQ(*fault, c.expected) << c.text;
    }
}

TEST(FaultTest, RejectsTextOutsideTheForm) {
    // Names are case-sensitive, a delay needs a number that is not negative, nonjson takes no
    // text, and a comma needs a part on both sides.
    for (const char* text : {"", "boom", "delay", "delay:", "delay:-1", "delay:x", "delay:1,",
                             "nonjson:1", "http500,", ",error", "Error"})
        EXPECT_FALSE(Fault::parse(text)) << text;
}

}  // namespace
