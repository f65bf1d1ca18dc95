/*
 * Checks the addresses beside the challenge service: activities, store lookup and page, points
 * reports and media files. Requests go through a StandinClient without the signed fields that
 * SeededStandin adds, and the results are compared with the answers, the server's state, its seed
 * data or its log.
 */
#include "standin/SideAddresses.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/imaging/ImageCodec.h"
#include "standin/StandinState.h"
#include "tests/standin/SeededStandin.h"

namespace {

class SideAddressesTest : public SeededStandin {};

TEST_F(SideAddressesTest, ActivityPagesOfAnySizeStayWithinTheList) {
    struct Case {
        const char* page;
        const char* limit;
        size_t records;
    };
    // The list has 4 records. Page 2 of 3 skips 3 and leaves 1; page 3 skips 6 and leaves none.
    // The huge values would overflow a 64-bit product of page and limit, yet must give an empty
    // page. A negative page counts as the first, and a negative limit does not shorten the list.
    const Case cases[] = {
        {"1", "3", 3},
        {"2", "3", 1},
        {"3", "3", 0},
        {"9223372036854775807", "10", 0},
        {"2", "9223372036854775807", 0},
        {"9223372036854775807", "9223372036854775807", 0},
        {"-9223372036854775808", "4", 4},
        {"1", "-5", 4},
    };
    StandinClient client(port);
    for (const auto& c : cases) {
        json list = StandinClient::bodyJson(
            client.post(StandinPaths::kActivity,
                        {{"method", "getActivity_chg"}, {"PAGE", c.page}, {"LIMIT", c.limit}}));
        EXPECT_EQ(list["response"]["RESULT"][0]["activities"][0].size(), c.records)
            << c.page << " × " << c.limit;
    }
}

TEST_F(SideAddressesTest, ActivitiesStoreAndPointsAnswerInTheShapesTheScreensRead) {
    StandinClient client(port);
    json list = StandinClient::bodyJson(client.post(
        StandinPaths::kActivity, {{"method", "getActivity_chg"}, {"PAGE", "1"}, {"LIMIT", "10"}}));
    json records = list["response"]["RESULT"][0]["activities"][0];
    ASSERT_EQ(records.size(), 4u) << list.dump();
    // The picture address arrives complete with the server's own base address, port included; a
    // record without a picture has null.
    EXPECT_EQ(records[0]["PHOTOURL"], server.baseUrl() + "/media/activity-31.jpg");
    EXPECT_TRUE(records[2]["PHOTOURL"].is_null());
    EXPECT_EQ(records[1]["FLAG"], "1");

    json lookup = StandinClient::bodyJson(client.post(StandinPaths::kStoreLookup, {}));
    EXPECT_EQ(lookup["results"][0]["version"], "1.2.0");

    json points = StandinClient::bodyJson(
        client.post(StandinPaths::kPoints, {{"method", "B_Intergral_InterfTwo"},
                                            {"src", "10"},
                                            {"intergralid", "24"},
                                            {"userid", "qwxm2014"}}));
    EXPECT_EQ(points["reCode"], 0);
    // The report is kept in the server's state under the userid that was sent.
    EXPECT_EQ(server.state().pupils().pointsReports(), std::vector<std::string>{"qwxm2014"});
}

// The store's version is switchable, so that the client's check can meet an equal one.
TEST_F(SideAddressesTest, TheStoreLookupAnswersTheVersionItIsGiven) {
    StandinClient client(port);
    // Asks anew at each call, so it sees the version set just before.
    auto version = [&] {
        return StandinClient::bodyJson(
            client.post(StandinPaths::kStoreLookup, {}))["results"][0]["version"];
    };
    server.state().setStoreVersion("1.1.0");
    EXPECT_EQ(version(), "1.1.0");
    EXPECT_NE(client.get(StandinPaths::kStorePage)->body.find("1.1.0"), std::string::npos);
    // Without a version of its own the lookup goes back to 1.2.0.
    server.state().setStoreVersion(std::nullopt);
    EXPECT_EQ(version(), "1.2.0");
}

// Every address the seed's records carry, and every question video, is served.
TEST_F(SideAddressesTest, PicturesDecodeAndPagesAndVideosAreServed) {
    std::vector<std::string> paths;
    // Walks nested lists and objects to any depth; std::function gives the lambda a name by which
    // it can call itself.
    std::function<void(const json&)> collect = [&](const json& value) {
        if (value.is_string() && value.get<std::string>().starts_with("{base}"))
            paths.push_back(value.get<std::string>().substr(6));
        if (value.is_structured())
            for (const auto& item : value) collect(item);
    };
    for (const auto& name : server.seed().names()) collect(server.seed().get(name));
    // Questions hold a bare video file name, which the walk above does not pick up, so the path is
    // put together here.
    for (const auto& question : server.seed().get("questions"))
        if (question.contains("VIDEO"))
            paths.push_back("/media/video/" + question["VIDEO"].get<std::string>());
    // Without a minimum, an empty list would let the loop below pass without a single request.
    ASSERT_GE(paths.size(), 6u);

    StandinClient client(port);
    for (const auto& path : paths) {
        auto result = client.get(path);
        ASSERT_TRUE(result && result->status == 200) << path;
        if (path.ends_with(".mp4")) {
            // An MP4 file starts with a four-byte box size followed by the box type "ftyp", so the
            // type is at offset 4.
            EXPECT_EQ(result->body.substr(4, 4), "ftyp") << path;
        } else if (path.starts_with("/media/")) {
            // Anything else under /media/ must decode as a picture; paths outside it only have to
            // answer with status 200.
            auto image = ImageCodec::decode(result->body);
            ASSERT_TRUE(image) << path;
            EXPECT_GT(image->width, 0);
        }
    }
    auto page = client.get(std::string(StandinPaths::kActivityPage) +
                           "?token=430102140017&u=430102140017&p=xm2014ab&aid=31");
    ASSERT_TRUE(page && page->status == 200);
    EXPECT_NE(page->body.find("31"), std::string::npos);
    // Takes the newest log entry, so it must be read before the next request is sent.
    auto logged = server.log().entries().back();
    EXPECT_EQ(logged["fields"]["p"], "***") << "the page address carries the password";
    EXPECT_EQ(client.get(StandinPaths::kStorePage)->status, 200);
}

}  // namespace
