#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Files.h"
#include "standin/RequestLog.h"
#include "standin/StandinServer.h"
#include "tests/standin/RawConnection.h"
#include "tests/standin/SeededStandin.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kSignIn = "/mobservice/Challenge.php";

// What a stand-in must refuse without running it: a request whose body is not all there or is
// longer than the stand-in takes.
class StandinServerLimitsTest : public SeededStandin {
  protected:
    std::string signInBody() const {
        auto fields = signedFields("login.challenge.test",
                                   {{"token", kXiaoming}, {"pwd", kXiaomingPassword}});
        return httplib::detail::params_to_query_str({fields.begin(), fields.end()});
    }

    // The head of a form post to the sign-in script, with the extra header lines given.
    static std::string head(const std::string& lines) {
        // Each line passed in must bring its own CRLF; the CRLF added after them makes the blank
        // line that ends the head.
        return std::string("POST ") + kSignIn +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n" +
               lines + "\r\n";
    }

    // Sends the bytes on a connection of their own (from another thread, so that a refusal
    // can come while they are still going out) and gives the answer's status.
    int statusOf(const std::string& bytes, bool finish = false) {
        RawConnection connection(port);
        EXPECT_TRUE(connection.connected());
        std::thread sender([&] {
            connection.send(bytes);
            if (finish) connection.finishSending();
        });
        // Receiving starts before the sender is joined. In the other order, a server that refuses
        // early and stops reading could leave a long send blocked with nobody taking the answer.
        int status = RawConnection::status(connection.receive(10.0));
        sender.join();
        return status;
    }

    bool signedIn() {
        for (const auto& entry : server.log().entries())
            if (entry["method"] == "login.challenge.test") return true;
        return false;
    }
};

// Each chunk is its length in hexadecimal, the data and a CRLF, and a chunk of length 0 ends the
// body. With a chunk size of 7, a body of 16 bytes is sent as pieces of 7, 7 and 2.
std::string chunked(const std::string& body, size_t chunk) {
    std::string out;
    char size[32];
    for (size_t at = 0; at < body.size(); at += chunk) {
        std::string piece = body.substr(at, chunk);
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

std::string gzipped(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // With room for deflateBound() bytes, a single deflate() call with Z_FINISH can take in the
    // whole input. The bound is usually too large, so the string is cut to total_out afterwards.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(StandinServerLimitsTest, AWholeSignInIsAnsweredByEveryWayOfSendingIt) {
    const std::string body = signInBody();
    const std::string zipped = gzipped(body);
    const std::string ways[] = {
        head("Content-Length: " + std::to_string(body.size()) + "\r\n") + body,
        head("Transfer-Encoding: chunked\r\n") + chunked(body, 7),
        head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size()) +
             "\r\n") +
            zipped,
    };
    for (const auto& bytes : ways) {
        // Without this, the entry of the previous round would make signedIn() true whatever
        // happened to the current request.
        server.log().clear();
        EXPECT_EQ(statusOf(bytes), 200) << bytes.substr(0, 200);
        EXPECT_TRUE(signedIn());
    }
}

TEST_F(StandinServerLimitsTest, ABodyCutShortOrTooLongIsRefusedAndNeverRun) {
    const std::string body = signInBody();
    const size_t cap = StandinServer::kMaxBodyBytes;
    // The over-long ones begin with the whole sign-in, so that running them would sign in.
    const std::string padding = "&pad=" + std::string(cap, 'x');
    // The body exceeds the limit by the sign-in and the five characters of "&pad=", while the long
    // run of one letter packs down to very little.
    const std::string zipped = gzipped(body + padding);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    // Cases with 400 are incomplete or unreadable, those with 413 too long. At 7 data bytes a
    // chunk takes 12 bytes on the wire, so the first 60 bytes are five whole chunks, 35 bytes of
    // body, without the closing one. The announced lengths come with no body at all, so the head
    // alone must be enough to refuse them. The longest of them does not fit in 64 bits.
    const Case cases[] = {
        {"cut short",
         head("Content-Length: " + std::to_string(body.size()) + "\r\n") +
             body.substr(0, body.size() / 2),
         400},
        {"cut chunks", head("Transfer-Encoding: chunked\r\n") + chunked(body, 7).substr(0, 60),
         400},
        {"broken gzip",
         head("Content-Encoding: gzip\r\nContent-Length: 20\r\n") + std::string(20, 'z'), 400},
        {"announced too long", head("Content-Length: " + std::to_string(cap + 1) + "\r\n"), 413},
        {"length past any number", head("Content-Length: 99999999999999999999999\r\n"), 413},
        {"too long once de-chunked",
         head("Transfer-Encoding: chunked\r\n") + chunked(body + padding, 1 << 20), 413},
        {"too long once unpacked",
         head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size()) +
              "\r\n") +
             zipped,
         413},
    };
    // The last case is about the unpacked length, so what is actually sent has to stay small,
    // below 1048576 bytes.
    ASSERT_LT(zipped.size(), 1u << 20);
    for (const auto& c : cases) {
        server.log().clear();
        EXPECT_EQ(statusOf(c.bytes), c.status) << c.name;
        EXPECT_FALSE(signedIn()) << c.name;
        // This is stricter than signedIn(): a refused request must not be logged under any method.
        EXPECT_TRUE(server.log().entries().empty()) << c.name;
    }
}

// Refused on their head alone: an endless body behind them is never read.
TEST_F(StandinServerLimitsTest, UnservedMethodsAndTwoDifferingLengthsAreRefusedBeforeTheBody) {
    const std::string body = signInBody();
    const std::string endless = "100000\r\n" + std::string(0x100000, 'x') + "\r\n";
    std::string zipped = gzipped(body);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    auto headOf = [](const std::string& verb, const std::string& lines) {
        return verb + " " + kSignIn + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lines + "\r\n";
    };
    const Case cases[] = {
        {"chunked PUT", headOf("PUT", "Transfer-Encoding: chunked\r\n") + endless, 405},
        {"PATCH", headOf("PATCH", "Content-Length: 900000000\r\n") + endless, 405},
        {"DELETE", headOf("DELETE", ""), 405},
        {"OPTIONS", headOf("OPTIONS", ""), 405},
        {"two lengths",
         head("Content-Length: " + std::to_string(body.size()) + "\r\nContent-Length: 3\r\n") +
             body,
         400},
        {"gzip cut short",
         head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size() / 2) +
              "\r\n") +
             zipped.substr(0, zipped.size() / 2),
         400},
    };
    for (const auto& c : cases) {
        server.log().clear();
        EXPECT_EQ(statusOf(c.bytes), c.status) << c.name;
        EXPECT_FALSE(signedIn()) << c.name;
        EXPECT_TRUE(server.log().entries().empty()) << c.name;
    }
}

TEST_F(StandinServerLimitsTest, SlowClientsLeaveANormalRequestAnsweredWithinASecond) {
    // Each has sent part of its head and then nothing more, as a trickling client does
    // between its bytes.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(slow.back()->connected());
        // The text stops inside the Host line, so the server cannot regard the head as complete.
        // If each such connection held one of a few workers, the request below would have to wait.
        ASSERT_TRUE(slow.back()->send("POST /mobservice/Challenge.php HTTP/1.1\r\nHost: 1"));
    }
    StandinClient client(port);
    auto started = std::chrono::steady_clock::now();
    auto result = client.post(kSignIn, signedFields("get.num.challenge.user", {}));
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_LT(took.count(), 1.0);
    for (auto& connection : slow) connection->send("\r\n");
}

TEST_F(StandinServerLimitsTest, ABurstOfConnectionsIsAnsweredWithoutAStall) {
    std::vector<std::unique_ptr<RawConnection>> burst;
    auto started = std::chrono::steady_clock::now();
    // All connections are opened before the first request goes out, so the server has to take in
    // 64 at about the same time.
    for (int i = 0; i < 64; ++i) burst.push_back(std::make_unique<RawConnection>(port));
    const std::string request = "GET /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (auto& connection : burst) {
        ASSERT_TRUE(connection->connected());
        connection->send(request);
    }
    for (auto& connection : burst) EXPECT_EQ(RawConnection::status(connection->receive(5.0)), 404);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // The limit covers connecting as well. On Linux a connection attempt dropped at a full queue
    // is repeated after about a second, so even one such drop would show here.
    EXPECT_LT(took.count(), 1.0);
}

// A client that keeps sending, a byte now and then, loses its connection at the deadline for
// the whole request, long before the per-read time-out would end it.
TEST(StandinDeadlineTest, ARequestNotAllThereByTheDeadlineLosesItsConnection) {
    StandinSettings settings;
    settings.requestDeadlineSeconds = 0.3;
    StandinServer server(settings);
    std::string error;
    ASSERT_TRUE(server.open(error)) << error;
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    RawConnection connection(port);
    ASSERT_TRUE(connection.connected());
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(connection.send("POST /mobservice/Challenge.php HTTP/1.1\r\nX-Slow: "));
    // A byte every 0.1 s, well within the per-read time-out, for up to 3 s.
    bool cut = false;
    for (int i = 0; i < 30 && !cut; ++i)
        cut = !connection.send("a") || !connection.receive(0.1).empty();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(cut);
    EXPECT_LT(took.count(), 1.5);
    EXPECT_TRUE(server.log().entries().empty());
}

TEST(RequestLogTest, MemoryKeepsTheLatestBytesAndTheFileIsTheOwners) {
    TempFolder folder;
    const auto path = folder.path() / "requests.log";
    ASSERT_TRUE(Files::writeAtomic(path, ""));
    const size_t window = 1024 * 1024;
    RequestLog log(window);
    ASSERT_TRUE(log.openFile(path));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const size_t big = 64 * 1024;
    const size_t total = 2 * window / big;
    for (size_t i = 0; i < total; ++i) {
        ServiceRequest request;
        request.path = "/p" + std::to_string(i);
        request.fields.emplace("pad", std::string(big, 'v'));
        log.record(request);
    }
    auto entries = log.entries();
    EXPECT_LE(entries.size() * big, window);
    EXPECT_GE(entries.size() * big, window - 2 * big);
    EXPECT_EQ(entries.back()["path"], "/p" + std::to_string(total - 1));
    // One entry over the whole window is still kept, alone.
    ServiceRequest huge;
    huge.path = "/huge";
    huge.fields.emplace("pad", std::string(window + 1, 'v'));
    log.record(huge);
    entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["path"], "/huge");
}

TEST(RequestLogTest, MemoryKeepsTheLatestWindowAndTheFileEveryRequest) {
    TempFolder folder;
    RequestLog log;
    ASSERT_TRUE(log.openFile(folder.path() / "requests.log"));
    // The paths run from /p0 upwards. With 25 more than the window holds, /p0 to /p24 drop out of
    // memory and /p25 becomes the oldest entry.
    const size_t total = RequestLog::kWindow + 25;
    for (size_t i = 0; i < total; ++i) {
        ServiceRequest request;
        request.path = "/p" + std::to_string(i);
        log.record(request);
    }
    auto entries = log.entries();
    ASSERT_EQ(entries.size(), RequestLog::kWindow);
    EXPECT_EQ(entries.front()["path"], "/p25");
    EXPECT_EQ(entries.back()["path"], "/p" + std::to_string(total - 1));
    // The log object is still open here, so each record must reach the file without waiting for a
    // close.
    auto text = Files::read(folder.path() / "requests.log");
    ASSERT_TRUE(text);
    EXPECT_EQ(static_cast<size_t>(std::count(text->begin(), text->end(), '\n')), total);
}

}  // namespace
