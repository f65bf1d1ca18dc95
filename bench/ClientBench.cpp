// In-process figures of the client, each beside a baseline measured in the same run:
// a paper from its bytes to the first page against parsing the bytes alone; one frame of the
// section list and of the test screen against a frame of an empty screen; the test screen's
// opening (its landscape turn and first page drawn whole, as the window's first frame after
// the turn) on the main thread; client CPU per request against the same POST made with bare
// libcurl, the stand-in in its own process; 50 requests at once against one.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ClientSetup.h"
#include "app/Settings.h"
#include "challenge/QWJ_Section_ViewController.h"
#include "platform/automation/AppHarness.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WallClock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/render/FontBook.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "question/TopicViewController.h"
#include "standin/StandinServer.h"

#include <cairo.h>

namespace {

// The client launched once under the harness against an in-process stand-in.
struct Client {
    // Members are destroyed in reverse order, so the harness goes before the server it talks to.
    StandinServer standin;
    AppHarness harness;
    // Stays false when the constructor returns early; each benchmark that uses the client checks
    // it first and skips with an error.
    bool ready = false;

    Client() {
        WallClock::setFixed(1400000000.0);
        Reachability::force(Reachability::Status::WiFi);
        FontBook::installAsTextMetrics();
        std::string error;
        if (!standin.open(error) || standin.start(0) <= 0) return;
        if (!Settings::shared().load(standin.settings().clientSettings(standin.port()), &error))
            return;
        ClientSetup::registerClasses();
        ClientSetup::applySettings();
        ready = static_cast<bool>(harness.launch()) && harness.runUntilIdle();
        AppDelegate::shared()->setQw_userid("430102140017");
    }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(standin.port()); }
    // Where the request figures go: a stand-in in its own process when scripts/bench started
    // one (QWJDS_BENCH_ROOT), so that its work is not counted as the client's.
    std::string requestRoot() const {
        const char* outside = std::getenv("QWJDS_BENCH_ROOT");
        return outside && *outside ? outside : root();
    }
    std::shared_ptr<UINavigationController> navigation() const {
        return std::dynamic_pointer_cast<UINavigationController>(
            harness.window()->rootViewController());
    }
    void popToRoot() {
        navigation()->popToRootViewControllerAnimated(false);
        harness.runUntilIdle();
    }
};

// Built on the first call and then shared. The benchmarks call it ahead of their timing loops, so
// the launch is in none of the figures.
Client& client() {
    static Client shared;
    return shared;
}

// A single-choice question as the service sends it.
json question(int index) {
    // Ids count from 1000 and the visible numbers from 1: index 11 gives EQID "1011" and the text
    // 第12题.
    std::string id = std::to_string(1000 + index);
    return {{"EQID", id},
            {"QTYPE", 1},
            {"QCONTENT_TV", "<p>第" + std::to_string(index + 1) + "题：下面哪个词语写得对？</p>"},
            {"ANALYTIC_TV", "<p>解析：注意字形。</p>"},
            {"QANSWER", "B"},
            {"OPTIONSNUM", 4},
            {"SCORE", "5"},
            {"QCONTENT", ""}};
}

// The service's answer carrying a paper of that many questions, as bytes.
std::string paperBytes(int count) {
    // Starts as an array, so that a count of 0 still writes a list and not a null.
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back(question(i));
    // The nesting is the path PaperToFirstPage reads back: response, then EQLIST.
    return Json::write(json{{"response", {{"EQLIST", std::move(list)}}}});
}

void PaperParseOnly(benchmark::State& state) {
    // Made outside the loop, so that only the parsing is timed; DoNotOptimize keeps the compiler
    // from dropping a result nobody reads.
    const std::string bytes = paperBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = Json::parse(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}

// The bytes parsed (as the network thread does), the list moved into a new test screen, the
// screen pushed and its first page shown.
void PaperToFirstPage(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    const std::string bytes = paperBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Parsed afresh in each iteration, because the list is moved out of the result below and
        // could not serve a second screen.
        auto parsed = Json::parse(bytes);
        auto test = std::make_shared<TopicViewController>();
        test->initWithNibName("TopicViewController");
        // The questions are handed over before the push, so the screen has them when it loads.
        test->setTopicList(std::move((*parsed)["response"]["EQLIST"]));
        test->setIsTest(true);
        c.navigation()->pushViewController(test, false);
        // Runs the work the push has queued, so that showing the page falls inside the measured
        // time.
        c.harness.runUntilIdle();
        // Without this check a screen that showed nothing would count as a very fast one.
        if (!test->currentTopicView()) return state.SkipWithError("no first page");
        // Going back to the root is not part of the figure, but without it each iteration would
        // leave one more screen on the stack.
        state.PauseTiming();
        c.popToRoot();
        state.ResumeTiming();
    }
}

std::shared_ptr<TopicViewController> testScreen(int questions);

// The surface goes in and out: each call passes the previous one to the renderer and stores what
// comes back. The caller starts with null and destroys the last one.
double drawFrame(const UIView* root, cairo_surface_t*& surface) {
    auto start = std::chrono::steady_clock::now();
    surface = ScreenRenderer::renderSurface(root, 2, surface);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FrameEmpty(benchmark::State& state) {
    cairo_surface_t* surface = nullptr;
    // A null root stands for the empty screen, so this is the cost of a frame before any view is
    // drawn.
    for (auto _ : state) drawFrame(nullptr, surface);
    cairo_surface_destroy(surface);
}

void frameOf(benchmark::State& state, const std::shared_ptr<UIViewController>& screen) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    // The screen settles before the timing: the push is worked off, the harness is moved on by 1,
    // and whatever that sets going is worked off too. The loop then draws the same still window
    // each time.
    c.navigation()->pushViewController(screen, false);
    c.harness.runUntilIdle();
    c.harness.advance(1);
    c.harness.runUntilIdle();
    cairo_surface_t* surface = nullptr;
    for (auto _ : state) drawFrame(c.harness.window().get(), surface);
    cairo_surface_destroy(surface);
    // Puts the shared client back to its root screen for the benchmark that follows.
    c.popToRoot();
}

void FrameSectionList(benchmark::State& state) {
    auto list = std::make_shared<QWJ_Section_ViewController>();
    list->initWithNibName("QWJ_Section_ViewController");
    list->setBookid("811");
    list->setBookName("语文");
    frameOf(state, list);
}

void FrameTestScreen(benchmark::State& state) {
    frameOf(state, testScreen(12));
}

std::shared_ptr<TopicViewController> testScreen(int questions) {
    auto test = std::make_shared<TopicViewController>();
    test->initWithNibName("TopicViewController");
    json list = json::array();
    for (int i = 0; i < questions; ++i) list.push_back(question(i));
    test->setTopicList(std::move(list));
    test->setIsTest(true);
    return test;
}

// The test screen's opening as the window meets it: pushed over the section list's portrait
// frame, turned to landscape, its first page laid out and the first landscape frame drawn
// whole. Registered twice: once for the first opening of the process (cold, a single run
// whatever the repetitions asked for), then for the later ones.
void OpenTestScreen(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    cairo_surface_t* surface = ScreenRenderer::renderSurface(c.harness.window().get(), 2);
    for (auto _ : state) {
        c.navigation()->pushViewController(testScreen(300), false);
        c.harness.runUntilIdle();
        surface = ScreenRenderer::renderSurface(c.harness.window().get(), 2, surface);
        state.PauseTiming();
        c.popToRoot();
        surface = ScreenRenderer::renderSurface(c.harness.window().get(), 2, surface);
        state.ResumeTiming();
    }
    cairo_surface_destroy(surface);
}

// A paper answered page by page as a pupil does: the third option, then the next page, up to
// the last page (not sent).
void AnswerPaper(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        c.navigation()->pushViewController(testScreen(count), false);
        c.harness.runUntilIdle();
        state.ResumeTiming();
        for (int i = 1; i < count; ++i) {
            if (!c.harness.tapText("C") || !c.harness.tapOutlet("btnNext"))
                return state.SkipWithError("a page could not be answered");
            c.harness.runUntilIdle();
        }
        state.PauseTiming();
        c.popToRoot();
        state.ResumeTiming();
    }
}

long residentKilobytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory while a 1000-question paper is answered page by page: at its first question
// and at its last.
void MemoryOverAPaper(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    constexpr int kQuestions = 1000;
    long first = 0, last = 0;
    for (auto _ : state) {
        c.navigation()->pushViewController(testScreen(kQuestions), false);
        c.harness.runUntilIdle();
        first = residentKilobytes();
        for (int i = 1; i < kQuestions; ++i) {
            if (!c.harness.tapText("C") || !c.harness.tapOutlet("btnNext"))
                return state.SkipWithError("a page could not be answered");
            c.harness.runUntilIdle();
        }
        last = residentKilobytes();
        c.popToRoot();
    }
    state.counters["rss_first_kb"] = static_cast<double>(first);
    state.counters["rss_last_kb"] = static_cast<double>(last);
}

// Shared by the client's requests and the libcurl one, so both post the same fields. RequestCurl
// joins them unescaped, so the values must stay plain letters and digits.
const HttpFields kFields = {{"method", "bench"}, {"v", "1"}, {"userid", "430102140017"}};
const char* kPath = "/mobservice/bench.ashx";

// One form POST through the client's HTTP client, its answer on the main run loop.
void RequestClient(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    HttpClient http(c.requestRoot(), {.parseJson = true});
    for (auto _ : state) {
        bool done = false;
        http.postForm(
            kPath, kFields, [&](const HttpResponse&) { done = true; },
            [&](const HttpResponse&) { done = true; });
        RunLoop::main().runUntil([&] { return done; }, 10.0);
    }
}

// The same POST with bare libcurl, one handle kept as the client keeps its connections.
void RequestCurl(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    std::string body;
    for (const auto& [name, value] : kFields)
        body += (body.empty() ? "" : "&") + name + "=" + value;
    const std::string url = c.requestRoot() + kPath;
    CURL* curl = curl_easy_init();
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    for (auto _ : state) {
        answer.clear();
        curl_easy_perform(curl);
        auto parsed = Json::parse(answer);
        benchmark::DoNotOptimize(parsed);
    }
    curl_easy_cleanup(curl);
}

// That many requests at once; the slowest one's wait is the figure (seconds, as "slowest").
void RequestsAtOnce(benchmark::State& state) {
    auto& c = client();
    if (!c.ready) return state.SkipWithError("the client did not launch");
    const int count = static_cast<int>(state.range(0));
    double slowest = 0;
    for (auto _ : state) {
        // One client per request, kept in the vector until the iteration ends.
        std::vector<std::unique_ptr<HttpClient>> clients;
        int done = 0;
        auto start = std::chrono::steady_clock::now();
        double worst = 0;
        // Serves success and failure alike. Each call overwrites worst with the time since the
        // common start, so the last one to finish leaves the longest wait: answers after 3, 8 and
        // 20 ms leave 20 ms.
        auto finish = [&](const HttpResponse&) {
            ++done;
            worst = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<HttpClient>(c.root()));
            clients.back()->postForm(kPath, kFields, finish, finish);
        }
        RunLoop::main().runUntil([&] { return done == count; }, 30.0);
        // Kept over all iterations, so the counter shows the worst wait of the whole run and not
        // an average.
        slowest = std::max(slowest, worst);
    }
    state.counters["slowest_s"] = slowest;
}

}  // namespace

BENCHMARK(OpenTestScreen)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->Name("OpenTestScreen/cold");
BENCHMARK(OpenTestScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(PaperParseOnly)->Arg(12)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PaperToFirstPage)->Arg(12)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameSectionList)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameTestScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(AnswerPaper)->Arg(150)->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryOverAPaper)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RequestCurl)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RequestClient)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RequestsAtOnce)
    ->Arg(1)
    ->Arg(50)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
