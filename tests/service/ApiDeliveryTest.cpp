/*
 * Checks how an `Api` request is signed, sent and handed back to its delegate. `answerWith`
 * registers the reply of one service method, `sendTo` starts a request to it and runs the loop
 * until the answer has been delivered, and the test then looks at what the delegate was given.
 * Besides plain outcomes, the tests pin the size cap, the lifetime of the delegate, delivery by
 * move and the file parts of uploads. Signature, timestamp and text ranges are static functions
 * and are tested without the service.
 */
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "service/Api.h"
#include "tests/support/ApiRecorder.h"
#include "tests/support/StandinFixture.h"
#include "util/StringUtils.h"

namespace {

TEST(ApiSignatureTest, SignsTheFixedFieldsInAlphabeticalOrderBetweenTwoSecrets) {
    // Names and values are joined without separators, so imei, method, source, timestamp and v
    // must come in exactly this order, with the secret abcd at both ends.
    EXPECT_EQ(
        Api::signature("abcd", "0A1B2C3D4E5F", "check.is.attend", "1400000000"),
        md5("abcdimei0A1B2C3D4E5Fmethodcheck.is.attendsourceiPhonetimestamp1400000000v1.1.0abcd"));
    // Pins `md5` to a known digest in upper case. The check above uses `md5` on both sides and
    // would not notice a change in it.
    EXPECT_EQ(md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(ApiSignatureTest, TimestampRoundsHalvesUp) {
    EXPECT_EQ(Api::timestampText(1400000000.5), "1400000001");
    EXPECT_EQ(Api::timestampText(1400000000.49), "1400000000");
    EXPECT_EQ(Api::timestampText(1400000000.0), "1400000000");
}

class ApiDeliveryTest : public StandinFixture {
  protected:
    // Answers the test method with the reply, then sends it with the tag.
    void answerWith(ServiceReply reply) {
        // The reply is captured by value because the handler runs after this function has
        // returned.
        standin.addOperation("Challenge.php", "delivery.test",
                             [reply](const ServiceRequest&) { return reply; });
    }
    void sendTo(const std::shared_ptr<ApiDelegate>& delegate, const std::string& tag) {
        Api::init(delegate, tag)->startRequest("Challenge.php", "delivery.test", {{"a", "1"}});
        // A failing ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(loop().runUntilIdle());
    }
};

TEST_F(ApiDeliveryTest, OutcomesByAnswer) {
    struct Case {
        const char* name;
        ServiceReply reply;
        const char* tag;
        std::vector<std::pair<json, std::string>> loads;
        std::vector<std::string> errors;
    };
    // The delegate gets the value of "response", but the tag studeid gets the whole answer. An
    // "error" goes before that exception. An object with neither is still a load, with a null
    // payload. Text that is not JSON and JSON that is not an object give the same format message,
    // and an error that is not text is passed on as its JSON. With status 500 the body's own error
    // is replaced by the connection message.
    const Case cases[] = {
        {"response",
         ServiceReply::json({{"response", {{"UserNum", 12}}}}),
         "challengeUsers",
         {{json{{"UserNum", 12}}, "challengeUsers"}},
         {}},
        {"whole answer for studeid",
         ServiceReply::json({{"response", {{"StuNo", "7"}}}}),
         "studeid",
         {{json{{"response", {{"StuNo", "7"}}}}, "studeid"}},
         {}},
        {"error even for studeid",
         ServiceReply::json({{"error", "账号不存在"}}),
         "studeid",
         {},
         {"账号不存在"}},
        {"no response", ServiceReply::json(json::object()), "t", {{json(), "t"}}, {}},
        {"not json",
         ServiceReply::text("<html>oops</html>", "text/html"),
         "t",
         {},
         {"返回格式有误"}},
        {"json but not an object", ServiceReply::json({1, 2}), "t", {}, {"返回格式有误"}},
        {"error that is not a text",
         ServiceReply::json({{"error", {{"code", 5}}}}),
         "t",
         {},
         {R"({"code":5})"}},
        {"http 500 with a json body",
         ServiceReply::json({{"error", "内部错误"}}, 500),
         "t",
         {},
         {"服务器连接超时, 请检查网络"}},
    };
    for (const auto& c : cases) {
        // Each row registers the same method again, so the latest reply has to take the place of
        // the one before.
        answerWith(c.reply);
        auto recorder = std::make_shared<ApiRecorder>();
        sendTo(recorder, c.tag);
        EXPECT_EQ(recorder->loads, c.loads) << c.name;
        EXPECT_EQ(recorder->errors, c.errors) << c.name;
    }
}

TEST_F(ApiDeliveryTest, AnAnswerPastTheSettingsCapIsAFailure) {
    // 200 letters plus the JSON around them fit under a cap of 1000 bytes but not under 150.
    answerWith(ServiceReply::json({{"response", std::string(200, 'x')}}));
    auto& settings = Settings::shared();
    EXPECT_EQ(settings.answerByteCap(), 16u << 20) << "the default";
    for (const auto& [cap, loads] : {std::pair{"1000", 1u}, std::pair{"150", 0u}}) {
        settings.maxAnswerBytes = cap;
        auto recorder = std::make_shared<ApiRecorder>();
        sendTo(recorder, "t");
        EXPECT_EQ(recorder->loads.size(), loads) << cap;
        // Exactly one outcome: a load excludes an error and the other way round.
        EXPECT_EQ(recorder->errors.size(), 1u - loads) << cap;
    }
    // The settings are shared by the process; without this the cap of 150 would stay in force for
    // later tests.
    settings.reset();
}

TEST_F(ApiDeliveryTest, ARequesterWithoutErrorHearsNothingOfAFailure) {
    answerWith(ServiceReply::text("down", "text/plain", 503));
    auto requester = std::make_shared<SilentRequester>();
    sendTo(requester, "t");
    EXPECT_TRUE(requester->loads.empty());
}

TEST_F(ApiDeliveryTest, TheRequestKeepsItsDelegateUntilTheAnswerIsDelivered) {
    // A requester that has left every other hand, as a screen popped off the stack has.
    struct Gone : ApiDelegate {
        explicit Gone(std::vector<std::string>& seen) : seen(seen) {}
        void loaded(const json& payload, const std::string& tag) override {
            seen.push_back(tag + "=" + payload.get<std::string>());
        }
        // A reference to the test's own list, because the object is gone by the time the list is
        // checked.
        std::vector<std::string>& seen;
    };
    answerWith(ServiceReply::json({{"response", "ok"}}));
    std::vector<std::string> seen;
    auto requester = std::make_shared<Gone>(seen);
    std::weak_ptr<Gone> watch = requester;
    // `sendTo` would run the loop at once; here the test must drop its own pointer between start
    // and delivery.
    Api::init(requester, "t")->startRequest("Challenge.php", "delivery.test", {});
    requester.reset();
    // Only the request can be holding the delegate now, and it must let go after delivery, as the
    // last check shows.
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(seen, std::vector<std::string>{"t=ok"});
    EXPECT_TRUE(watch.expired());
}

TEST_F(ApiDeliveryTest, ARequesterThatTakesThePayloadGetsItInsteadOfACopy) {
    struct Taker : ApiDelegate, ApiTakingDelegate {
        // Must stay unused: `copied` fills only if the payload arrives by the ordinary path.
        void loaded(const json&, const std::string& tag) override { copied.push_back(tag); }
        void taken(json&& payload, const std::string& tag) override {
            kept.emplace_back(std::move(payload), tag);
        }
        std::vector<std::string> copied;
        std::vector<std::pair<json, std::string>> kept;
    };
    // The nested braces build {"EQLIST":[{"EQID":"1"},{"EQID":"2"}]}.
    const json paper = {{"EQLIST", {{{"EQID", "1"}}, {{"EQID", "2"}}}}};
    for (const auto& [tag, expected] :
         {std::pair{"paper", paper}, std::pair{"studeid", json{{"response", paper}}}}) {
        answerWith(ServiceReply::json({{"response", paper}}));
        auto taker = std::make_shared<Taker>();
        sendTo(taker, tag);
        EXPECT_TRUE(taker->copied.empty()) << tag;
        ASSERT_EQ(taker->kept.size(), 1u) << tag;
        EXPECT_EQ(taker->kept[0].first, expected) << tag;
        EXPECT_EQ(taker->kept[0].second, tag);
    }
}

TEST_F(ApiDeliveryTest, FileParts) {
    answerWith(ServiceReply::json({{"response", "ok"}}));
    struct Case {
        const char* name;
        std::function<void(Api&)> call;
        std::vector<std::string> parts;
    };
    const std::optional<std::string> none;
    // A part is sent only if it has both data and a field name. A missing half drops that part but
    // not the request, which still goes out and is answered.
    const Case cases[] = {
        {"image with field",
         [&](Api& a) { a.startRequest("Challenge.php", "delivery.test", {}, "PNG", "pic"); },
         {"pic"}},
        {"image without field",
         [&](Api& a) { a.startRequest("Challenge.php", "delivery.test", {}, "PNG", none); },
         {}},
        {"upload both",
         [&](Api& a) {
             a.startRequest("Challenge.php", "delivery.test", {}, "PNG", "img", "MP3", "snd");
         },
         {"img", "snd"}},
        {"upload audio",
         [&](Api& a) {
             a.startRequest("Challenge.php", "delivery.test", {}, none, "img", "MP3", "snd");
         },
         {"snd"}},
        {"upload nothing",
         [&](Api& a) {
             a.startRequest("Challenge.php", "delivery.test", {}, none, "img", none, "snd");
         },
         {}},
    };
    for (const auto& c : cases) {
        // Cleared for each row so that the single entry expected below is this row's request.
        standin.log().clear();
        auto recorder = std::make_shared<ApiRecorder>();
        c.call(*Api::init(recorder, "t"));
        ASSERT_TRUE(loop().runUntilIdle());
        auto entries = standin.log().entries();
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0]["files"], json(c.parts)) << c.name;
        EXPECT_EQ(recorder->loads.size(), 1u) << c.name;
    }
}

}  // namespace

namespace {

TEST(ApiRangesTest, NonOverlappingOccurrencesInUtf16UnitsAndNoneForAnEmptyPattern) {
    using R = Text::Range;
    // Ranges are start and length. After the match at 0 the search goes on at 2, so the
    // overlapping match at 1 is skipped and the fifth letter is left over.
    EXPECT_EQ(Api::rangesOfString("aa", "aaaaa"), (std::vector<R>{{0, 2}, {2, 2}}));
    // Each of these characters is one UTF-16 unit, giving 2 and 5; counted in UTF-8 bytes the
    // starts would be 6 and 15.
    EXPECT_EQ(Api::rangesOfString("题", "第一题第二题"), (std::vector<R>{{2, 1}, {5, 1}}));
    EXPECT_TRUE(Api::rangesOfString("", "abc").empty());
    EXPECT_TRUE(Api::rangesOfString("x", "abc").empty());
}

}  // namespace
