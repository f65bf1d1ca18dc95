#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/foundation/Files.h"
#include "standin/StandinPaths.h"
#include "tests/standin/StandinClient.h"
#include "tests/support/TempFolder.h"

namespace {

using Fields = StandinClient::Fields;

class StandinServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reply names its script and repeats pid, so a test can tell which handler answered
        // and that the field arrived. This handler and the one for token.sso add to `handled`; the
        // other three do not.
        server.addOperation("Challenge.php", "test.echo", [this](const ServiceRequest& r) {
            ++handled;
            return ServiceReply::response({{"script", "Challenge"}, {"pid", r.field("pid")}});
        });
        server.addOperation("User.php", "user.profile", [](const ServiceRequest&) {
            return ServiceReply::response({{"script", "User"}});
        });
        server.addMethod(StandinPaths::kSso, "token.sso", [this](const ServiceRequest&) {
            ++handled;
            return ServiceReply::sso(0, json::array());
        });
        server.addMethod(StandinPaths::kActivity, "getActivity_chg", [](const ServiceRequest& r) {
            return ServiceReply::json(json::array({{{"ID", r.field("PAGE")}}}));
        });
        // Registered for the whole address, so a request needs no method field to reach it.
        server.addAddress(StandinPaths::kStoreLookup, [](const ServiceRequest& r) {
            return ServiceReply::json({{"results", json::array({{{"version", r.field("id")}}})}});
        });
        // Port 0 lets the system choose a free one, so tests running side by side do not collide.
        port = server.start(0);
        ASSERT_GT(port, 0);
    }

    // The sign does not cover the operation's own fields, so any of them can be passed here
    // without affecting it.
    Fields echo(Fields own = {{"pid", "7"}}) {
        return StandinClient::signedChallenge(secret(), "test.echo", std::move(own));
    }
    Fields tokenCheck(const std::string& token = "TK1") {
        // The signed values are the studycode followed by the token. The studycode is empty here,
        // and the empty literal marks its place.
        return StandinClient::signedSso(server.settings().ssoAppKey, "token.sso", "" + token,
                                        {{"studycode", ""}, {"token", token}});
    }
    std::string secret() const { return server.settings().signingSecret; }
    StandinClient client() { return StandinClient(port); }

    StandinServer server;
    int port = -1;
    std::atomic<int> handled{0};
};

TEST_F(StandinServerTest, ListensOnLoopbackOnAnEphemeralPort) {
    EXPECT_TRUE(server.isRunning());
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(port));

    StandinServer second;
    int secondPort = second.start(0);
    EXPECT_GT(secondPort, 0);
    EXPECT_NE(secondPort, port);
    second.stop();
    EXPECT_FALSE(second.isRunning());

    // On Linux two listeners could share a port if both set SO_REUSEPORT. The expected -1 shows
    // that the server does not share its port and reports the failure through its return value.
    StandinServer busy;
    EXPECT_EQ(busy.start(port), -1) << "the port is taken";
    EXPECT_FALSE(busy.isRunning());
}

TEST_F(StandinServerTest, RoutesByPathThenMethod) {
    struct Case {
        const char* what;
        std::string path;
        Fields fields;
        json expected;
    };
    // An unknown method and a method that belongs to another script get the same error with status
    // 200. The request sent to the wrong script is correctly signed, since the path is not part of
    // the sign, so its error comes from the lookup. The activity list is answered without any
    // sign.
    const Case cases[] = {
        {"challenge script",
         "/mobservice/Challenge.php",
         echo(),
         {{"response", {{"script", "Challenge"}, {"pid", "7"}}}}},
        {"other script",
         "/mobservice/User.php",
         StandinClient::signedChallenge(secret(), "user.profile"),
         {{"response", {{"script", "User"}}}}},
        {"unknown method",
         "/mobservice/Challenge.php",
         StandinClient::signedChallenge(secret(), "no.such.method"),
         {{"error", "无效的方法"}}},
        {"method of another script", "/mobservice/User.php", echo(), {{"error", "无效的方法"}}},
        {"activity list, unsigned",
         StandinPaths::kActivity,
         {{"method", "getActivity_chg"}, {"PAGE", "1"}},
         json::array({{{"ID", "1"}}})},
        {"single sign-on",
         StandinPaths::kSso,
         tokenCheck(),
         {{"retCode", 0}, {"retObj", json::array()}}},
        {"address, any method",
         StandinPaths::kStoreLookup,
         {{"id", "9"}},
         {{"results", json::array({{{"version", "9"}}})}}},
    };
    auto http = client();
    for (const auto& c : cases) {
        auto result = http.post(c.path, c.fields);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 200) << c.what;
        EXPECT_EQ(StandinClient::bodyJson(result), c.expected) << c.what;
    }
}

TEST_F(StandinServerTest, UnknownPathsAreNotFound) {
    auto http = client();
    // The requests are well signed and name a known method, so the path alone decides. The bare
    // folder counts as unknown too.
    for (const char* path : {"/mobservice/Nowhere.php", "/nowhere", "/mobservice/"}) {
        auto result = http.post(path, echo());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
    EXPECT_EQ(handled, 0);
}

TEST_F(StandinServerTest, GetRequestsCarryTheirQueryFields) {
    auto result = client().get(std::string(StandinPaths::kStoreLookup) + "?id=12");
    EXPECT_EQ(StandinClient::bodyJson(result),
              (json{{"results", json::array({{{"version", "12"}}})}}));
}

TEST_F(StandinServerTest, WronglySignedChallengeRequestGetsTheErrorAnswer) {
    // This request is consistent in itself but signed with a secret other than the server's. The
    // next two have a sign that no longer fits and no sign at all.
    Fields wrongSecret = StandinClient::signedChallenge("abcd", "test.echo", {{"pid", "7"}});
    Fields tampered = echo();
    tampered["timestamp"] = "1400000001";
    Fields unsigned_ = echo();
    unsigned_.erase("sign");
    auto http = client();
    for (const Fields& fields : {wrongSecret, tampered, unsigned_}) {
        auto result = http.post("/mobservice/Challenge.php", fields);
        EXPECT_EQ(StandinClient::bodyJson(result), (json{{"error", "签名错误"}}));
    }
    EXPECT_EQ(handled, 0);
    // A correct request afterwards shows that the handler was reachable all along, so the zero
    // above is due to the signatures.
    EXPECT_EQ(
        StandinClient::bodyJson(http.post("/mobservice/Challenge.php", echo()))["response"]["pid"],
        "7");
    EXPECT_EQ(handled, 1);
}

TEST_F(StandinServerTest, WronglySignedSsoRequestGetsANonZeroRetCode) {
    // The sign fits the key that the request itself carries, so it must be judged against the
    // server's own key.
    Fields wrongKey = StandinClient::signedSso("00000000", "token.sso", "TK1",
                                               {{"studycode", ""}, {"token", "TK1"}});
    Fields tampered = tokenCheck();
    // The sign was made for TK1, and the token is part of the signed text.
    tampered["token"] = "TK2";
    auto http = client();
    for (const Fields& fields : {wrongKey, tampered}) {
        json answer = StandinClient::bodyJson(http.post(StandinPaths::kSso, fields));
        EXPECT_EQ(answer["retCode"], StandinServer::kSsoRefused);
    }
    EXPECT_EQ(handled, 0);
}

// One kind of faulty answer with the status and body it must produce.
struct FaultCase {
    const char* what;
    Fault::Answer answer;
    int status;
    json body;  // null: not JSON
};

TEST_F(StandinServerTest, InjectedFaultsReplaceTheAnswerUntilCleared) {
    Fault::Answer error = Fault::Answer::Error, nonJson = Fault::Answer::NonJson,
                  http500 = Fault::Answer::Http500;
    // A fault on a single sign-on method keeps that service's answer shape, a non-zero retCode
    // with an empty list, and the fault's message does not appear in it.
    json sso = {{"retCode", 1}, {"retObj", json::array()}};
    struct Target {
        std::string key;
        std::string path;
        Fields fields;
        std::vector<FaultCase> cases;
    };
    // Faults are keyed by method name, or by path for an address that has no methods. An error
    // fault keeps status 200, while the HTTP 500 one sends the same body with status 500.
    const Target targets[] = {
        {"test.echo",
         "/mobservice/Challenge.php",
         echo(),
         {{"error", error, 200, {{"error", "忙"}}},
          {"non-JSON", nonJson, 200, nullptr},
          {"HTTP 500", http500, 500, {{"error", "忙"}}}}},
        {"token.sso",
         StandinPaths::kSso,
         tokenCheck(),
         {{"error", error, 200, sso},
          {"non-JSON", nonJson, 200, nullptr},
          {"HTTP 500", http500, 500, sso}}},
        {StandinPaths::kStoreLookup,
         StandinPaths::kStoreLookup,
         {},
         {{"error", error, 200, {{"error", "忙"}}}, {"HTTP 500", http500, 500, {{"error", "忙"}}}}},
    };
    auto http = client();
    for (const auto& target : targets) {
        for (const auto& c : target.cases) {
            Fault fault;
            fault.answer = c.answer;
            fault.message = "忙";
            // Setting a fault under a key that already has one replaces it, so the cases need no
            // clearing in between.
            server.setFault(target.key, fault);
            auto result = http.post(target.path, target.fields);
            ASSERT_TRUE(result) << target.key << " " << c.what;
            EXPECT_EQ(result->status, c.status) << target.key << " " << c.what;
            auto body = Json::parse(result->body);
            if (c.body.is_null())
                EXPECT_FALSE(body) << target.key << " " << c.what;
            else
                EXPECT_EQ(body.value_or(nullptr), c.body) << target.key << " " << c.what;
        }
        server.clearFault(target.key);
        auto result = http.post(target.path, target.fields);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << target.key;
        EXPECT_TRUE(Json::parse(result->body)) << target.key;
        EXPECT_EQ(result->body.find("忙"), std::string::npos) << target.key;
    }
    // Eleven requests were sent. The eight faulted ones must skip their handlers, and of the three
    // normal ones the store lookup is not counted, which leaves 2.
    EXPECT_EQ(handled, 2) << "only the two cleared requests reach their handlers";
}

TEST_F(StandinServerTest, FaultOfOneMethodLeavesTheOthersAlone) {
    Fault fault;
    fault.answer = Fault::Answer::Http500;
    server.setFault("user.profile", fault);
    auto result = client().post("/mobservice/Challenge.php", echo());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // Clearing all faults brings back the normal answer without a restart.
    server.clearFaults();
    result = client().post("/mobservice/User.php",
                           StandinClient::signedChallenge(secret(), "user.profile"));
    EXPECT_EQ(StandinClient::bodyJson(result), (json{{"response", {{"script", "User"}}}}));
}

TEST_F(StandinServerTest, SetFaultsReplacesEveryFault) {
    server.setFault("test.echo", *Fault::parse("http500"));
    // The new set does not mention test.echo, so the fault set for it just before must be gone.
    server.setFaults({{"user.profile", *Fault::parse("http500")}});
    auto http = client();
    auto echoed = http.post("/mobservice/Challenge.php", echo());
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->status, 200);
    auto profile =
        http.post("/mobservice/User.php", StandinClient::signedChallenge(secret(), "user.profile"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->status, 500);
}

TEST_F(StandinServerTest, DelayHoldsTheAnswerBack) {
    std::promise<double> delayStarted;
    std::promise<void> release;
    auto released = release.get_future().share();
    server.setDelayFunction([&](double seconds) {
        delayStarted.set_value(seconds);
        released.wait_for(std::chrono::seconds(10));
    });
    server.setFault("test.echo", *Fault::parse("delay:2.5,error:慢"));

    auto answer = std::async(std::launch::async,
                             [this] { return client().post("/mobservice/Challenge.php", echo()); });
    auto started = delayStarted.get_future();
    ASSERT_EQ(started.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(started.get(), 2.5);
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    ASSERT_EQ(server.log().entries().size(), 1u) << "logged on arrival";
    release.set_value();
    EXPECT_EQ(StandinClient::bodyJson(answer.get()), (json{{"error", "慢"}}));
    // Joins the worker that waited on the promise before the promise goes (the answer's way
    // back through the socket orders nothing that ThreadSanitizer sees).
    server.stop();
}

TEST_F(StandinServerTest, DelayAloneGivesTheNormalAnswer) {
    std::vector<double> delays;
    server.setDelayFunction([&](double seconds) { delays.push_back(seconds); });
    server.setFault("test.echo", *Fault::parse("delay:4"));
    auto result = client().post("/mobservice/Challenge.php", echo());
    // What the server's threads wrote is read once they are joined.
    server.stop();
    EXPECT_EQ(StandinClient::bodyJson(result)["response"]["pid"], "7");
    EXPECT_EQ(delays, std::vector<double>{4.0});
}

TEST_F(StandinServerTest, StopEndsAPendingDelay) {
    // No delay function is set here, so the server's own waiting is tested, and stop() has to
    // interrupt it.
    server.setFault("test.echo", *Fault::parse("delay:600"));
    auto answer = std::async(std::launch::async,
                             [this] { return client().post("/mobservice/Challenge.php", echo()); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Requests are logged before their delay begins, so an entry shows that the request has
    // arrived. Stopping earlier could end the server before there was anything to interrupt.
    while (server.log().entries().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(server.log().entries().empty()) << "the request never reached the stand-in";
    server.stop();
    EXPECT_FALSE(server.isRunning());
    // Waits for the client to finish. Its result is left unchecked, because what the client
    // receives from a stopping server is not fixed here.
    answer.get();
}

TEST_F(StandinServerTest, FaultsFromTheSettingsApply) {
    StandinSettings settings;
    // The fault is given to the constructor through the settings, with no call to setFault(), and
    // must be in force from the first request.
    settings.faults["test.echo"] = *Fault::parse("error:设定");
    StandinServer configured(settings);
    configured.addOperation("Challenge.php", "test.echo", [](const ServiceRequest&) {
        return ServiceReply::response(json::object());
    });
    int configuredPort = configured.start(0);
    ASSERT_GT(configuredPort, 0);
    auto result = StandinClient(configuredPort).post("/mobservice/Challenge.php", echo());
    EXPECT_EQ(StandinClient::bodyJson(result), (json{{"error", "设定"}}));
}

TEST_F(StandinServerTest, LogMasksPasswordsAndSigningMaterial) {
    Fields own = {{"pwd", "p1"},         {"loginpwd", "p2"}, {"password", "p3"},
                  {"newpassword", "p4"}, {"apass", "p5"},    {"nickname", "小明"}};
    client().post("/mobservice/Challenge.php", echo(own));
    client().post(StandinPaths::kSso, tokenCheck("TK9"));

    // The two posts ran one after the other, so the entries are in that order.
    auto entries = server.log().entries();
    ASSERT_EQ(entries.size(), 2u);
    const json& challenge = entries[0];
    EXPECT_EQ(challenge["path"], "/mobservice/Challenge.php");
    EXPECT_EQ(challenge["verb"], "POST");
    EXPECT_EQ(challenge["method"], "test.echo");
    for (const char* name : {"pwd", "loginpwd", "password", "newpassword", "apass", "sign"})
        EXPECT_EQ(challenge["fields"][name], "***") << name;
    // The helper uses a fixed device id and timestamp, so building the fields again gives the
    // values that were sent.
    for (const char* name : {"nickname", "imei", "timestamp", "v", "source", "method"})
        EXPECT_EQ(challenge["fields"][name], echo(own)[name]) << name;
    EXPECT_EQ(challenge["files"], json::array());

    const json& sso = entries[1];
    EXPECT_EQ(sso["method"], "token.sso");
    for (const char* name : {"appkey", "sign", "token"})
        EXPECT_EQ(sso["fields"][name], "***") << name;
    EXPECT_EQ(sso["fields"]["appid"], "qwjds");

    // Searching the whole text also finds a value that leaked under some other name, which the
    // checks by field would miss.
    std::string all = Json::write(entries);
    for (const char* secretValue : {"p1", "p2", "p3", "p4", "p5", "TK9"})
        EXPECT_EQ(all.find(secretValue), std::string::npos) << secretValue;
    EXPECT_EQ(all.find(server.settings().ssoAppKey), std::string::npos);
}

TEST_F(StandinServerTest, MultipartPostListsItsFilePartNames) {
    std::vector<FilePart> received;
    server.addOperation("User.php", "user.header.upload", [&](const ServiceRequest& r) {
        received = r.files;
        return ServiceReply::response({{"pid", r.field("pid")}});
    });
    httplib::MultipartFormDataItems items;
    for (const auto& [name, value] : StandinClient::signedChallenge(
             secret(), "user.header.upload", {{"pid", "3"}, {"apass", "album-secret"}}))
        items.push_back({name, value, "", ""});
    items.push_back({"image", "PNGDATA", "image.png", "image/png"});
    items.push_back({"audio", "MP3DATA", "audio.mp3", "audio/mp3"});

    auto result = client().postMultipart("/mobservice/User.php", items);
    server.stop();
    EXPECT_EQ(StandinClient::bodyJson(result), (json{{"response", {{"pid", "3"}}}}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, "image");
    EXPECT_EQ(received[0].filename, "image.png");
    EXPECT_EQ(received[0].contentType, "image/png");
    EXPECT_EQ(received[0].content, "PNGDATA");
    EXPECT_EQ(received[1].content, "MP3DATA");

    json entry = server.log().entries().at(0);
    EXPECT_EQ(entry["files"], json::array({"image", "audio"}));
    EXPECT_EQ(entry["fields"]["pid"], "3");
    EXPECT_EQ(entry["fields"]["apass"], "***");
    EXPECT_EQ(Json::write(entry).find("PNGDATA"), std::string::npos);
}

TEST_F(StandinServerTest, LogFileGetsOneMaskedObjectPerLine) {
    TempFolder folder;
    auto path = folder.path() / "requests.log";
    // The log file is opened after the server has started, so requests from this point on go into
    // it.
    ASSERT_TRUE(server.log().openFile(path));
    auto http = client();
    http.post("/mobservice/Challenge.php", echo({{"pwd", "hidden"}}));
    // A request to an unknown path is answered with 404 but still logged.
    http.post("/nowhere", {{"a", "b"}});

    auto text = Files::read(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("hidden"), std::string::npos);
    std::vector<json> lines;
    // Text after the last newline would not be counted, so both entries must be complete lines.
    for (size_t start = 0, end; (end = text->find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(Json::parse(text->substr(start, end - start)).value_or(nullptr));
    ASSERT_EQ(lines.size(), 2u);
    // The line in the file and the entry in memory must agree, masking included.
    EXPECT_EQ(lines[0], server.log().entries()[0]);
    EXPECT_EQ(lines[1]["path"], "/nowhere");
    EXPECT_EQ(lines[1]["fields"], (json{{"a", "b"}}));
}

TEST_F(StandinServerTest, LogKeepsEveryRequestFromConcurrentClients) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            // Each thread has its own client, so the requests arrive on separate connections at
            // the same time.
            auto http = client();
            for (int i = 0; i < 10; ++i) http.post("/mobservice/Challenge.php", echo());
        });
    for (auto& thread : threads) thread.join();
    // Four threads with ten requests each make 40. The requests are identical, so the log must not
    // merge equal ones or lose any that arrive together.
    EXPECT_EQ(server.log().entries().size(), 40u);
    EXPECT_EQ(handled, 40);
}

TEST_F(StandinServerTest, LongFormBodiesReachTheHandler) {
    std::string result(20000, 'x');
    std::string seen;
    server.addOperation("TbstudyExtend.php", "save.sj.result.jds", [&](const ServiceRequest& r) {
        seen = r.field("result");
        return ServiceReply::response(json::object());
    });
    auto answer = client().post(
        "/mobservice/TbstudyExtend.php",
        StandinClient::signedChallenge(secret(), "save.sj.result.jds", {{"result", result}}));
    server.stop();
    EXPECT_EQ(StandinClient::bodyJson(answer), (json{{"response", json::object()}}));
    EXPECT_EQ(seen, result);
}

}  // namespace
