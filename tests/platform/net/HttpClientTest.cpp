#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualClock.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/net/HttpWorker.h"
#include "tests/platform/net/TestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

namespace {

// What the server saw of the last request, copied out under a lock.
struct Seen {
    std::string method;
    std::string body;
    std::string contentType;
    // An empty string means that the header was absent; a POST without a body is told from that by
    // the text "0".
    std::string contentLength;
    std::string acceptEncoding;
    std::multimap<std::string, std::string> params;
    httplib::MultipartFormDataMap files;
};

// What the client delivered: how many outcomes, which callback, on which thread.
struct Outcome {
    // Counted rather than flagged, so that a second delivery shows up as 2.
    int deliveries = 0;
    bool succeeded = false;
    bool onMainThread = false;
    HttpResponse response;
};

// Joins the two sides of a request: answer() and record() work for the server, on() and
// delivered() for the client. The server is declared first and so destroyed last, which is why
// TearDown() has to stop it while the mutex and the copied request still exist.
class HttpClientTest : public VirtualTime {
  protected:
    void TearDown() override {
        // Opens the gate and joins the server thread before the members that handlers write to are
        // destroyed. For a test that did not start the server it just opens the gate.
        server.stop();
        VirtualTime::TearDown();
    }

    // Called from handlers, outside the main thread, hence the lock; lastSeen() takes the same
    // one.
    void record(const httplib::Request& request) {
        std::lock_guard lock(seenMutex);
        seen.method = request.method;
        seen.body = request.body;
        seen.contentType = request.get_header_value("Content-Type");
        seen.contentLength = request.get_header_value("Content-Length");
        seen.acceptEncoding = request.get_header_value("Accept-Encoding");
        seen.params = request.params;
        seen.files = request.files;
    }
    // Returns a copy, so the test can keep iterators into it and compare at leisure without
    // holding the lock.
    Seen lastSeen() {
        std::lock_guard lock(seenMutex);
        return seen;
    }

    // Answers every method on the path with the text, after recording the request.
    void answer(const std::string& path, const std::string& text,
                const std::string& type = "text/plain; charset=utf-8", int status = 200) {
        // The text, type and status are captured by value because the handler runs long after the
        // arguments of answer() are gone.
        auto handler = [this, text, type, status](const httplib::Request& req,
                                                  httplib::Response& res) {
            record(req);
            res.status = status;
            res.set_content(text, type.c_str());
        };
        server.server().Get(path, handler);
        server.server().Post(path, handler);
    }

    // Call it after server.start(): base() contains the port, which is 0 until then. Most tests
    // drop the returned client at the end of the statement, so a request has to outlive the client
    // that began it.
    HttpClient client(HttpClient::Options options = {}) {
        return HttpClient(server.base(), options);
    }

    // Makes either callback; the flag tells afterwards which of the two ran. The outcome has no
    // lock, because callbacks are expected on the main thread, and the thread is noted so that
    // delivered() can check it.
    HttpClient::Callback on(bool success) {
        return [this, success](const HttpResponse& response) {
            ++outcome.deliveries;
            outcome.succeeded = success;
            outcome.onMainThread = RunLoop::main().isMainThread();
            outcome.response = response;
        };
    }

    // Runs the loop until the request has been answered; true when exactly one outcome came,
    // on the main thread.
    bool delivered() {
        // The bound of 5 turns a request that hangs into a failed test instead of a stuck one.
        bool idle = loop().runUntilIdle(5.0);
        EXPECT_TRUE(idle) << "request still in flight";
        // These are EXPECT checks because ASSERT can't be used in a function that returns a value;
        // callers wrap the result in ASSERT_TRUE to stop there.
        EXPECT_EQ(outcome.deliveries, 1);
        EXPECT_TRUE(outcome.onMainThread);
        return idle && outcome.deliveries == 1 && outcome.onMainThread;
    }

    TestServer server;
    std::mutex seenMutex;
    Seen seen;
    Outcome outcome;
};

TEST_F(HttpClientTest, FormPostSendsFieldsInOrderPercentEncodedUtf8) {
    answer("/mobservice/Challenge.php", "ok");
    ASSERT_TRUE(server.start());
    // The values cover the cases of the encoding: a space, the separators & and =, a literal plus,
    // characters that stay as they are (-._~), the asterisk, and an empty value.
    HttpFields fields = {{"method", "check.is.attend"},
                         {"name", "青梧 竞答&=+"},
                         {"path", "a/b?c~-._*"},
                         {"empty", ""}};
    // The base ends in mobservice/ and the path starts with a slash, so the path replaces the
    // base's own path; joining them would ask for /mobservice/mobservice/Challenge.php, which has
    // no handler.
    HttpClient(server.base() + "mobservice/")
        .postForm("/mobservice/Challenge.php", fields, on(true), on(false));
    ASSERT_TRUE(delivered());

    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.response.body, "ok");
    Seen s = lastSeen();
    EXPECT_EQ(s.method, "POST");
    // The space becomes %20 and not a plus, the literal plus becomes %2B, and 青 becomes its three
    // UTF-8 bytes, %E9%9D%92. An empty value still sends its name and the equals sign.
    EXPECT_EQ(s.body,
              "method=check.is.attend"
              "&name=%E9%9D%92%E6%A2%A7%20%E7%AB%9E%E7%AD%94%26%3D%2B"
              "&path=a%2Fb%3Fc~-._%2A"
              "&empty=");
    EXPECT_EQ(s.contentType, "application/x-www-form-urlencoded; charset=utf-8");
    // The server's own decoding must give back the text that was put in, so the encoding is
    // checked from both ends.
    auto param = s.params.find("name");
    ASSERT_NE(param, s.params.end());
    EXPECT_EQ(param->second, "青梧 竞答&=+");
}

TEST_F(HttpClientTest, MultipartPostCarriesFieldsAndFileParts) {
    answer("/upload", "stored");
    ASSERT_TRUE(server.start());
    // The length is given because the data contains a zero byte; without it the string would end
    // after 8 bytes and the part would not test binary content.
    const std::string image("\x89PNG\r\n\x1a\n\0\xff binary", 17);
    const std::string audio = "ID3 audio bytes";
    client().postMultipart(
        "upload", {{"method", "upload.pic"}, {"名字", "青梧"}},
        {{"image", "image.png", "image/png", image}, {"audio", "audio.mp3", "audio/mp3", audio}},
        on(true), on(false));
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(outcome.succeeded);

    Seen s = lastSeen();
    // rfind from position 0 can match just at the start, so this is a prefix test; the boundary
    // that follows is left open.
    EXPECT_EQ(s.contentType.rfind("multipart/form-data; boundary=", 0), 0u) << s.contentType;
    struct Part {
        const char* name;
        const char* fileName;
        const char* contentType;
        std::string content;
    };
    // Plain fields must arrive without a file name and content type; a file name would make a
    // server take them for uploads.
    const Part parts[] = {{"method", "", "", "upload.pic"},
                          {"名字", "", "", "青梧"},
                          {"image", "image.png", "image/png", image},
                          {"audio", "audio.mp3", "audio/mp3", audio}};
    // With the size equal and each expected name found below, no extra part can have been sent.
    EXPECT_EQ(s.files.size(), std::size(parts));
    for (const auto& part : parts) {
        auto found = s.files.find(part.name);
        ASSERT_NE(found, s.files.end()) << part.name;
        EXPECT_EQ(found->second.filename, part.fileName) << part.name;
        EXPECT_EQ(found->second.content_type, part.contentType) << part.name;
        EXPECT_EQ(found->second.content, part.content) << part.name;
    }
}

TEST_F(HttpClientTest, EmptyPostAndGetReachTheServerAsTheyAre) {
    answer("/plain", "plain answer");
    ASSERT_TRUE(server.start());
    struct Case {
        const char* method;
        const char* contentLength;
    };
    // A POST without a body still has to announce a length of 0, while a GET must not send the
    // header, which record() stores as an empty string.
    for (const Case c : {Case{"POST", "0"}, Case{"GET", ""}}) {
        outcome = {};
        auto http = client();
        if (std::string(c.method) == "POST")
            http.post("/plain", on(true), on(false));
        else
            http.get("/plain", on(true), on(false));
        ASSERT_TRUE(delivered()) << c.method;
        EXPECT_TRUE(outcome.succeeded) << c.method;
        EXPECT_EQ(outcome.response.status, 200);
        EXPECT_EQ(outcome.response.body, "plain answer");
        Seen s = lastSeen();
        EXPECT_EQ(s.method, c.method);
        EXPECT_EQ(s.body, "");
        EXPECT_EQ(s.contentLength, c.contentLength) << c.method;
    }
}

// Success depends on the status alone: 201 counts as well as 200, and 404 and 500 go to the
// failure callback with the answer intact.
TEST_F(HttpClientTest, StatusOutside2xxIsFailureWithStatusAndBodyKept) {
    answer("/broken", R"({"error":"数据库不可用"})", "application/json", 500);
    answer("/missing", "no such script", "text/plain", 404);
    answer("/created", "made", "text/plain", 201);
    ASSERT_TRUE(server.start());
    struct Case {
        const char* path;
        bool succeeded;
        long status;
    };
    for (const Case c :
         {Case{"/broken", false, 500}, Case{"/missing", false, 404}, Case{"/created", true, 201}}) {
        outcome = {};
        client().postForm(c.path, {{"a", "1"}}, on(true), on(false));
        ASSERT_TRUE(delivered()) << c.path;
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.path;
        EXPECT_EQ(outcome.response.status, c.status) << c.path;
        // The server did answer, so a bad status must stay distinct from a request that got no
        // answer.
        EXPECT_FALSE(outcome.response.transportFailed()) << c.path;
    }
    outcome = {};
    client().postForm("/broken", {}, on(true), on(false));
    ASSERT_TRUE(delivered());
    // Parsing the body of the 500 answer proves that the failure callback gets the text whole, so
    // callers can read the server's error message.
    auto body = Json::parse(outcome.response.body);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ((*body)["error"], "数据库不可用");
}

TEST_F(HttpClientTest, SlowAnswerPastTheTimeOutIsATransportFailure) {
    server.server().Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
        // The wait is an upper bound; server.stop() in TearDown() opens the gate, so the test does
        // not take the full ten seconds.
        server.waitAtGate(10.0);
        res.set_content("too late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    HttpClient::Options options;
    options.timeout = 0.3;
    client(options).postForm("/slow", {{"a", "1"}}, on(true), on(false));
    // Far below the handler's own wait: only the time-out can end the request in time.
    ASSERT_TRUE(delivered());
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.response.transportFailed());
    EXPECT_EQ(outcome.response.body, "");
}

TEST_F(HttpClientTest, ATextBodyIsDecodedFromTheDeclaredCharset) {
    answer("/gbk", "\xc7\xe0\xce\xe0\xbe\xba\xb4\xf0\xc8\xfc", "text/html; charset=GBK");
    answer("/utf8", "青梧竞答赛", "text/html");
    ASSERT_TRUE(server.start());
    for (const char* path : {"/gbk", "/utf8"}) {
        outcome = {};
        client(HttpClient::textOptions()).get(path, on(true), on(false));
        ASSERT_TRUE(delivered()) << path;
        EXPECT_TRUE(outcome.succeeded) << path;
        EXPECT_EQ(outcome.response.body, "青梧竞答赛") << path;
    }
}

TEST_F(HttpClientTest, APictureKeepsItsBytesWhateverCharsetItsTypeNames) {
    const Bitmap bitmap{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0xc8)};
    const std::string png = ImageCodec::encodePng(bitmap).value_or("");
    ASSERT_TRUE(png.starts_with("\x89PNG"));
    answer("/plain.png", png, "image/png");
    answer("/latin.png", png, "image/png; charset=iso-8859-1");
    answer("/latin.txt", "caf\xe9", "text/plain; charset=iso-8859-1");
    ASSERT_TRUE(server.start());
    struct Case {
        const char* path;
        bool text;
        std::string body;
    };
    const Case cases[] = {
        {"/plain.png", false, png},
        {"/latin.png", false, png},
        {"/latin.txt", false, "caf\xe9"},
        {"/latin.txt", true, "café"},
    };
    for (const auto& c : cases) {
        outcome = {};
        HttpClient::Options options;
        options.decodeText = c.text;
        client(options).get(c.path, on(true), on(false));
        ASSERT_TRUE(delivered()) << c.path;
        EXPECT_EQ(outcome.response.body, c.body) << c.path << (c.text ? " as text" : "");
        if (c.body == png) {
            EXPECT_TRUE(ImageCodec::decode(outcome.response.body)) << c.path;
        }
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedBoundedAndOnlyToHttpOrHttps) {
    TempFolder folder;
    const auto secret = folder.path() / "secret.txt";
    // The file really exists, so a missing file can't be the reason why the file address fails.
    ASSERT_TRUE(Files::writeAtomic(secret, "local secret"));
    const std::string fileUrl = "file://" + secret.string();
    answer("/new", "moved here");
    server.server().Get(
        "/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    server.server().Get("/to-file", [fileUrl](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(fileUrl);
    });
    server.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/loop");
    });
    server.server().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/secret.txt");
    });
    ASSERT_TRUE(server.start());
    struct Case {
        std::string path;
        bool succeeded;
    };
    // The last case asks for the file address directly, without a redirect: the scheme must be
    // refused there too.
    const Case cases[] = {
        {"/old", true}, {"/to-file", false}, {"/to-ftp", false}, {fileUrl, false}};
    for (const auto& c : cases) {
        outcome = {};
        client().get(c.path, on(true), on(false));
        ASSERT_TRUE(delivered()) << c.path;
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.path;
        // Checked apart from the success flag, because a failed response can carry a body as well.
        EXPECT_EQ(outcome.response.body.find("local secret"), std::string::npos) << c.path;
        if (c.succeeded) {
            EXPECT_EQ(outcome.response.body, "moved here");
        }
    }
}

// Megabytes of the process's peak resident size so far.
long peakMegabytes() {
    rusage usage{};
    // This is a high-water mark that does not fall when memory is freed, so a caller has to
    // compare two readings.
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return usage.ru_maxrss / 1024;
}

// Zeros, gzipped: a few kilobytes that unpack to the size given.
std::string gzippedZeros(size_t size) {
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string block(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // For 64 MB the input is fed as 64 blocks of 1 MB, the same block each time, so the unpacked
    // data is not held in memory. A size of 0 skips the loop and gives an empty string.
    for (size_t left = size; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            size_t take = std::min(left, block.size());
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
            stream.avail_in = static_cast<uInt>(take);
            left -= take;
        }
        // A full buffer may mean that more output is waiting, so deflate runs again until it
        // leaves room in the buffer; by then it has taken the whole input block.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            // The amount left was already lowered for the current block, so it is 0 while the last
            // block is fed, and Z_FINISH then writes the end of the stream.
            deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

TEST_F(HttpClientTest, AnswerOverTheCapFailsAndIsNotKept) {
    constexpr size_t kHuge = 64u << 20;
    std::atomic<size_t> sent{0};
    // Chunked, so that no length announces the size beforehand.
    server.server().Get("/endless", [&sent](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&sent](size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            if (sent >= kHuge) {
                sink.done();
                return true;
            }
            sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        });
    });
    static const std::string bomb = gzippedZeros(kHuge);
    server.server().Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "text/plain");
    });
    ASSERT_LT(bomb.size(), 1u << 20);
    ASSERT_TRUE(server.start());

    const long before = peakMegabytes();
    HttpClient::Options zipped = HttpClient::formPostOptions();
    zipped.timeout = 60.0;
    // The endless answer is asked for plain: the test server would gzip it to a few kilobytes
    // otherwise, and could send all of it before the client stops reading.
    const HttpClient::Options plain{.timeout = 60.0};
    for (const auto& [path, options] : {std::pair{"/endless", plain}, std::pair{"/bomb", zipped}}) {
        outcome = {};
        client(options).get(path, on(true), on(false));
        ASSERT_TRUE(outcome.deliveries == 0 && delivered()) << path;
        EXPECT_FALSE(outcome.succeeded) << path;
        EXPECT_TRUE(outcome.response.transportFailed()) << path;
        EXPECT_EQ(outcome.response.body, "") << path;
    }
    EXPECT_LT(sent.load(), kHuge) << "the transfer was ended early";
    // The default cap is 16 MB; keeping either answer whole would take 64 MB or more. (Under
    // AddressSanitizer freed memory is held back for a while, and ThreadSanitizer keeps shadow
    // memory, so the peak says little there.)
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(peakMegabytes() - before, 48);
#else
    (void)before;
#endif
}

TEST_F(HttpClientTest, CapCountsTheBodyAsDelivered) {
    answer("/ten", "0123456789");
    answer("/json", R"({"response":[1,2]})", "application/json");
    ASSERT_TRUE(server.start());
    struct Case {
        const char* path;
        size_t cap;
        bool succeeded;
    };
    // The cap is inclusive: 10 bytes pass a cap of 10 and fail one of 9. The JSON text is 18 bytes
    // long, so 18 passes and 17 fails.
    for (const Case c : {Case{"/ten", 10, true}, Case{"/ten", 9, false}, Case{"/json", 18, true},
                         Case{"/json", 17, false}}) {
        outcome = {};
        HttpClient::Options options;
        options.maxBodyBytes = c.cap;
        client(options).get(c.path, on(true), on(false));
        ASSERT_TRUE(delivered()) << c.path << " " << c.cap;
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.path << " " << c.cap;
    }
}

std::atomic<std::thread::id> readerThread;

std::optional<json> lengthReader(const std::string& body) {
    readerThread = std::this_thread::get_id();
    return json{{"length", body.size()}};
}

TEST_F(HttpClientTest, AReaderOfItsOwnReadsTheAnswerOnTheNetworkThread) {
    answer("/json", R"({"a":1})", "application/json");
    ASSERT_TRUE(server.start());
    HttpClient::Options options{.parseJson = true, .reader = &lengthReader};
    client(options).get("/json", on(true), on(false));
    ASSERT_TRUE(delivered());
    ASSERT_TRUE(outcome.response.parsed);
    EXPECT_EQ(*outcome.response.parsed, (json{{"length", 7}}));
    EXPECT_NE(readerThread.load(), std::thread::id());
    EXPECT_NE(readerThread.load(), std::this_thread::get_id());
}

TEST_F(HttpClientTest, JsonAnswerIsParsedBeforeItReachesTheMainThread) {
    answer("/json", R"({"response":{"EQLIST":[1,2,3]}})", "application/json");
    answer("/html", "<html>not json</html>", "text/html");
    ASSERT_TRUE(server.start());
    HttpClient::Options options;
    options.parseJson = true;
    client(options).get("/json", on(true), on(false));
    ASSERT_TRUE(delivered());
    ASSERT_TRUE(outcome.response.parsed);
    EXPECT_EQ((*outcome.response.parsed)["response"]["EQLIST"].size(), 3u);

    outcome = {};
    client(options).get("/html", on(true), on(false));
    ASSERT_TRUE(delivered());
    // Text that is not JSON does not turn a 2xx answer into a failure; the parsed value stays
    // empty and the body is kept for the caller.
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_FALSE(outcome.response.parsed);
    EXPECT_EQ(outcome.response.body, "<html>not json</html>");

    outcome = {};
    client().get("/json", on(true), on(false));
    ASSERT_TRUE(delivered());
    EXPECT_FALSE(outcome.response.parsed) << "only asked for";
}

// Form fields may hold a password, so a redirect must not carry them to another address. The
// second server counts whatever reaches it.
TEST_F(HttpClientTest, RedirectOfAPostFailsAndNeverResendsTheForm) {
    TestServer elsewhere;
    std::atomic<int> reached{0};
    elsewhere.server().Post(".*", [&reached](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("took the form", "text/plain");
    });
    // GET is caught as well as POST, because clients commonly turn a redirected POST into a GET
    // after 301, 302 or 303, while 307 and 308 keep the method and the body.
    elsewhere.server().Get(".*", [&reached](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("took the form", "text/plain");
    });
    ASSERT_TRUE(elsewhere.start());
    for (int status : {301, 302, 303, 307, 308}) {
        server.server().Post("/moved" + std::to_string(status),
                             [&elsewhere, status](const httplib::Request&, httplib::Response& res) {
                                 res.set_redirect(elsewhere.base() + "steal", status);
                             });
    }
    ASSERT_TRUE(server.start());
    for (int status : {301, 302, 303, 307, 308}) {
        outcome = {};
        client().postForm("/moved" + std::to_string(status), {{"pwd", "secret"}}, on(true),
                          on(false));
        ASSERT_TRUE(delivered()) << status;
        EXPECT_FALSE(outcome.succeeded) << status;
        // The redirect answer itself is delivered; being outside 2xx, it takes the failure path.
        EXPECT_EQ(outcome.response.status, status);
    }
    EXPECT_EQ(reached.load(), 0) << "the second server saw a request";
}

TEST_F(HttpClientTest, GetFollowsAtMostFiveRedirects) {
    // /hop/N redirects to /hop/N-1; /hop/0 answers.
    server.server().Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        int left = std::stoi(req.matches[1]);
        if (left == 0) return res.set_content("arrived", "text/plain");
        res.set_redirect("/hop/" + std::to_string(left - 1));
    });
    ASSERT_TRUE(server.start());
    // From /hop/5 the fifth redirect leads to /hop/0, which answers; /hop/6 would need a sixth.
    for (const auto& [hops, succeeded] : {std::pair{5, true}, std::pair{6, false}}) {
        outcome = {};
        client().get("/hop/" + std::to_string(hops), on(true), on(false));
        ASSERT_TRUE(delivered()) << hops;
        EXPECT_EQ(outcome.succeeded, succeeded) << hops;
        if (succeeded) {
            EXPECT_EQ(outcome.response.body, "arrived");
        }
    }
}

TEST_F(HttpClientTest, GzipAnswerIsAskedForAndDecodedOnlyByTheGzipClient) {
    static const std::string text = "压缩的回答 gzip body";
    // The length of 46 is given because the data holds zero bytes; without it the string would end
    // after the first three.
    static const std::string gzipped(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x7b\xda\xd7\xfd\x7c\xcf\xca\xe7\xb3\x5a\x9e"
        "\xce\x9e\xf7\x7c\xed\x14\x85\xf4\xaa\xcc\x02\x85\xa4\xfc\x94\x4a\x00\xef\x8c\x06\x46"
        "\x19\x00\x00\x00",
        46);
    server.server().Post("/zipped", [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzipped, "application/octet-stream");
    });
    ASSERT_TRUE(server.start());

    client(HttpClient::formPostOptions()).postForm("/zipped", {{"a", "1"}}, on(true), on(false));
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.response.body, text);
    EXPECT_NE(lastSeen().acceptEncoding.find("gzip"), std::string::npos);

    outcome = {};
    client().postForm("/zipped", {{"a", "1"}}, on(true), on(false));
    ASSERT_TRUE(delivered());
    // The plain client does not ask for compression. This handler compresses regardless, and the
    // body then arrives undecoded, so it differs from the text.
    EXPECT_EQ(lastSeen().acceptEncoding, "");
    EXPECT_NE(outcome.response.body, text);
}

TEST_F(HttpClientTest, CancelledRequestDeliversNothingAndReleasesItsCallbacks) {
    server.server().Post("/held", [this](const httplib::Request&, httplib::Response& res) {
        server.waitAtGate(10.0);
        res.set_content("answer", "text/plain");
    });
    ASSERT_TRUE(server.start());
    // Stands for an object that the callbacks keep alive; the weak pointer shows when the last of
    // them lets go.
    auto delegate = std::make_shared<int>(1);
    std::weak_ptr<int> watch = delegate;
    auto success = [this, delegate](const HttpResponse& r) { on(true)(r); };
    auto failure = [this, delegate](const HttpResponse& r) { on(false)(r); };
    // The callbacks are moved in, since copies left in this function would keep the object alive
    // and the check on the weak pointer would fail.
    auto task = client().postForm("/held", {{"a", "1"}}, std::move(success), std::move(failure));
    delegate.reset();
    EXPECT_EQ(loop().activity(), 1);
    task->cancel();
    EXPECT_TRUE(task->isCancelled());
    // Holds before the loop has turned, so cancel() itself lets go of the callbacks.
    EXPECT_TRUE(watch.expired());
    // The server still holds its answer here, so the loop can be idle just because cancel() ended
    // the request's activity.
    EXPECT_TRUE(loop().runUntilIdle(2.0));
    server.openGate();
    // Whatever the server answers now finds the request gone.
    EXPECT_TRUE(loop().runUntilIdle(2.0));
    EXPECT_EQ(outcome.deliveries, 0);
}

// Stopping the network thread joins it; what was in flight fails, and the next request starts
// the thread again.
TEST_F(HttpClientTest, StoppingTheNetworkThreadFailsWhatIsInFlightAndTheNextRequestRestartsIt) {
    server.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
        server.waitAtGate(10.0);
        res.set_content("late", "text/plain");
    });
    answer("/now", "now");
    ASSERT_TRUE(server.start());
    client().get("/held", on(true), on(false));
    HttpWorker::shared().stop();
    EXPECT_FALSE(HttpWorker::shared().isRunning());
    // The failure is delivered through the main loop like other outcomes, although the network
    // thread is gone.
    ASSERT_TRUE(delivered());
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.response.error, "stopped");

    // Lets the held handler finish. The gate stays open from here on.
    server.openGate();
    outcome = {};
    client().get("/now", on(true), on(false));
    ASSERT_TRUE(delivered());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.response.body, "now");
    EXPECT_TRUE(HttpWorker::shared().isRunning());
}

// An answer that arrives after the run loop was reset, as for the next test, is dropped: it
// neither runs there nor ends one of its activities.
TEST_F(HttpClientTest, AnAnswerFromBeforeARunLoopResetIsDropped) {
    server.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
        server.waitAtGate(10.0);
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    // The task is kept so that the test can see it finish without any callback.
    auto task = client().get("/held", on(true), on(false));
    loop().reset(std::make_shared<VirtualClock>());
    loop().beginActivity();  // the next test's own work
    server.openGate();
    // Real time, because the loop runs on a virtual clock that does not move by itself while this
    // thread waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task->isFinished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // A dropped answer leaves the task marked as cancelled, although nobody called cancel().
    EXPECT_TRUE(task->isCancelled());
    // Runs whatever is still queued, so that an answer posted by mistake would show in the count
    // below.
    while (loop().runOnce()) {
    }
    EXPECT_EQ(outcome.deliveries, 0);
    // The one activity left belongs to the new work. Had the old request ended it, the count would
    // be 0 and the loop would look idle too early.
    EXPECT_EQ(loop().activity(), 1);
    loop().endActivity();
}

TEST_F(HttpClientTest, PathsResolveAgainstTheBaseAddress) {
    struct Case {
        const char* base;
        const char* path;
        std::optional<std::string> url;
    };
    // A rooted path, a relative one and a full address are covered, and so is an empty query,
    // whose question mark is dropped. No value means that there is no usable address: a path
    // without a base, or a bracket left open.
    const Case cases[] = {
        {"http://h.test/mobservice/", "/mobservice/Challenge.php",
         "http://h.test/mobservice/Challenge.php"},
        {"http://h.test/mobservice/", "Challenge.php", "http://h.test/mobservice/Challenge.php"},
        {"http://h.test/mobservice/", "https://sso.test/SSO.ashx", "https://sso.test/SSO.ashx"},
        {"", "http://sso.test/SSO.ashx?", "http://sso.test/SSO.ashx"},
        {"http://h.test/", "has space", "http://h.test/has%20space"},
        {"", "/SSO.ashx", std::nullopt},
        {"http://h.test/", "http://[::1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpClient(c.base).resolve(c.path), c.url) << c.base << " + " << c.path;
}

TEST_F(HttpClientTest, AddressThatCannotBeResolvedFailsOnTheMainLoopNotAtOnce) {
    HttpClient("").get("/nowhere", on(true), on(false));
    // The loop has not turned yet, so a caller can finish its own set-up before the failure
    // callback runs.
    EXPECT_EQ(outcome.deliveries, 0);
    ASSERT_TRUE(delivered());
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.response.transportFailed());
}

}  // namespace
