#include "standin/SideAddresses.h"

#include <cstdint>

#include "platform/imaging/ImageCodec.h"
#include "standin/StandinPaths.h"
#include "standin/StandinServer.h"
#include "standin/WireValue.h"

namespace {

enum class MediaKind { Png, Jpeg, Video, Broken };

struct Media {
    const char* name;
    MediaKind kind;
    int width;
    int height;
    std::uint8_t red, green, blue;
};

// The pictures and videos the seed's records point at, made here rather than shipped.
const std::vector<Media>& media() {
    static const std::vector<Media> table = {
        {"activity-31.jpg", MediaKind::Jpeg, 320, 50, 255, 214, 110},
        {"activity-32.png", MediaKind::Png, 320, 50, 150, 230, 170},
        {"activity-34.jpg", MediaKind::Jpeg, 320, 50, 150, 200, 255},
        // For clients that must refuse what they cannot or should not decode.
        {"broken.png", MediaKind::Broken, 0, 0, 0, 0, 0},
        {"oversized.png", MediaKind::Png, 5000, 2, 90, 90, 90},
        {"preview-q1005.png", MediaKind::Png, 160, 120, 230, 170, 30},
        // The figure of a question.
        {"figure-q1015.png", MediaKind::Png, 160, 96, 120, 180, 240},
        {"video/q1005.mp4", MediaKind::Video, 0, 0, 0, 0, 0},
        {"video/q1014.mp4", MediaKind::Video, 0, 0, 0, 0, 0},
    };
    return table;
}

// A left-to-right fade of the colour, so that a picture is visibly not blank.
Bitmap gradient(const Media& item) {
    Bitmap image{item.width, item.height, {}};
    // The cast comes first so that the product is computed as size_t: 320 by 50 pixels take 64000
    // bytes.
    image.rgba.reserve(static_cast<size_t>(item.width) * item.height * 4);
    for (int y = 0; y < item.height; ++y)
        for (int x = 0; x < item.width; ++x) {
            // Shade runs from 128 at the left edge to 255 at the right, so a green of 214 goes
            // from 107 to 214. Multiplying before dividing keeps the steps that integer division
            // would lose, and max() avoids a division by zero for a picture one pixel wide.
            int shade = 128 + 127 * x / std::max(1, item.width - 1);
            image.rgba.push_back(static_cast<std::uint8_t>(item.red * shade / 255));
            image.rgba.push_back(static_cast<std::uint8_t>(item.green * shade / 255));
            image.rgba.push_back(static_cast<std::uint8_t>(item.blue * shade / 255));
            image.rgba.push_back(255);
        }
    return image;
}

// The head of an MP4 file: enough for a player to recognise it, not to play it.
std::string videoBytes() {
    static const unsigned char head[] = {0,   0,   0, 24, 'f', 't', 'y', 'p', 'm', 'p', '4',
                                         '2', 0,   0, 0,  0,   'm', 'p', '4', '2', 'i', 's',
                                         'o', 'm', 0, 0,  0,   8,   'f', 'r', 'e', 'e'};
    // The length is given because the bytes contain zeros, where a string made from the bare
    // pointer would end.
    return std::string(reinterpret_cast<const char*>(head), sizeof head);
}

// When an encoder gives nothing, the reply has an empty body but still status 200 and the
// picture's type.
ServiceReply mediaReply(const Media& item) {
    switch (item.kind) {
        case MediaKind::Png:
            return ServiceReply::text(ImageCodec::encodePng(gradient(item)).value_or(""),
                                      "image/png");
        case MediaKind::Jpeg:
            return ServiceReply::text(ImageCodec::encodeJpeg(gradient(item), 0.8).value_or(""),
                                      "image/jpeg");
        case MediaKind::Broken:
            return ServiceReply::text("\x89PNG\r\n\x1a\n not really a picture", "image/png");
        case MediaKind::Video:
            break;
    }
    return ServiceReply::text(videoBytes(), "video/mp4");
}

// The title and body go in as markup, unchanged, so request text must not be passed here;
// activityPage() passes its parsed number instead.
ServiceReply page(const std::string& title, const std::string& body) {
    return ServiceReply::text("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                                  "</title></head><body><h1>" + title + "</h1>" + body +
                                  "</body></html>",
                              "text/html; charset=utf-8");
}

}  // namespace

SideAddresses::SideAddresses(StandinServer& server, StandinState& state)
    : server_(server), state_(state) {}

void SideAddresses::install() {
    // The server's constructor has already registered this path and the activity path as Unsigned,
    // and a route keeps its first kind.
    server_.addMethod(StandinPaths::kPoints, "B_Intergral_InterfTwo",
                      [this](const ServiceRequest& r) { return pointsReport(r); });
    server_.addMethod(StandinPaths::kActivity, "getActivity_chg",
                      [this](const ServiceRequest& r) { return activities(r); });
    server_.addAddress(StandinPaths::kStoreLookup,
                       [this](const ServiceRequest& r) { return storeLookup(r); });
    server_.addAddress(StandinPaths::kStorePage,
                       [this](const ServiceRequest& r) { return storePage(r); });
    server_.addAddress(StandinPaths::kActivityPage,
                       [this](const ServiceRequest& r) { return activityPage(r); });
    for (const auto& item : media()) {
        // Encoded here once and captured by value, since this variable ends with each turn of the
        // loop.
        ServiceReply reply = mediaReply(item);
        server_.addAddress(StandinPaths::kMedia + std::string(item.name),
                           [reply](const ServiceRequest&) { return reply; });
    }
}

ServiceReply SideAddresses::pointsReport(const ServiceRequest& request) {
    const std::string userId = request.field("userid");
    if (userId.empty()) return ServiceReply::json({{"reCode", -1}, {"reMsg", "缺少用户"}});
    state_.pupils().addPointsReport(userId);
    return ServiceReply::json({{"reCode", 0}, {"reMsg", "积分已记录"}});
}

// The list sits in {"response":{"RESULT":[{"activities":[[records…]]}]}}.
ServiceReply SideAddresses::activities(const ServiceRequest& request) {
    const json seeded =
        WireValue::substitute(state_.seed("activities"), {{"base", server_.baseUrl()}});
    // Pages count from 1; a smaller number is read as the first page.
    long long page = std::max(1LL, WireValue::integer(json(request.field("PAGE"))));
    long long limit = WireValue::integer(json(request.field("LIMIT")));
    if (limit <= 0) limit = 10;
    // With 23 records and a limit of 10, page 3 runs from 20 to 23. Page 4 fails the test, as 3 is
    // more than 23 / 10 = 2, so it starts at 23 and is empty.
    const long long count = static_cast<long long>(seeded.size());
    // Pages past the end are empty; tested by division so that no product can overflow.
    const long long start = page - 1 <= count / limit ? (page - 1) * limit : count;
    // Taking the smaller of the limit and what is left keeps a huge LIMIT from overflowing the sum
    // or reading past the last record.
    const long long end = start + std::min(limit, count - start);
    json records = json::array();
    for (long long i = start; i < end; ++i) records.push_back(seeded[static_cast<size_t>(i)]);
    // TOTAL counts the whole list and not this page, so a client can work out how many pages there
    // are.
    json result = {{"activities", json::array({records})},
                   {"TOTAL", static_cast<long long>(seeded.size())}};
    return ServiceReply::response({{"RESULT", json::array({result})}});
}

ServiceReply SideAddresses::storeLookup(const ServiceRequest&) {
    // A copy, so that setting the version and address leaves the seed as it was loaded.
    json entry = state_.seed("store");
    entry["version"] = state_.storeVersion();
    entry["trackViewUrl"] = server_.baseUrl() + StandinPaths::kStorePage;
    return ServiceReply::json({{"resultCount", 1}, {"results", json::array({entry})}});
}

ServiceReply SideAddresses::storePage(const ServiceRequest&) {
    std::string version = state_.storeVersion();
    return page("青梧竞答赛", "<p>最新版本 " + version + "</p>");
}

// The visit is recorded as the page decoded it; what the page shows comes from the seed only,
// so nothing sent is echoed as markup.
ServiceReply SideAddresses::activityPage(const ServiceRequest& request) {
    // Recorded before the lookup, so a visit with an unknown `aid` is kept too.
    state_.pupils().addActivityVisit(request.fields);
    long long aid = WireValue::integer(json(request.field("aid")));
    for (const auto& record : state_.seed("activities")) {
        // Both sides are turned into numbers before they are compared, and the first record that
        // matches is shown.
        if (WireValue::integer(WireValue::member(record, "ID")) != aid) continue;
        std::string name = WireValue::text(WireValue::member(record, "ANAME"));
        return page(name, "<p>活动编号 " + std::to_string(aid) +
                              "</p><p>活动期间每天完成一课挑战，即可获得积分奖励。</p>"
                              "<p>积分最高的同学将获得精美奖品。</p>");
    }
    return page("活动详情", "<p>活动不存在</p>");
}
