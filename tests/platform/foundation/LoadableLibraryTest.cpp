/*
 * Exercises run-time loading of shared libraries and the LoadedOnce holder that caches a table of
 * their functions. Opening and resolving report a failure through the text argument, naming the
 * library or symbol concerned. LoadedOnce calls load on first use and keeps the outcome, success
 * or refusal, for later callers.
 */
#include "platform/foundation/LoadableLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(LoadableLibraryTest, AMissingLibraryOrSymbolSaysWhichItIs) {
    std::string why;
    EXPECT_EQ(LoadableLibrary::open("libqwjds-none.so", why), nullptr);
    EXPECT_NE(why.find("libqwjds-none.so"), std::string::npos) << why;

    why.clear();
    void* libc = LoadableLibrary::openSystem("libc.so.6", why);
    ASSERT_NE(libc, nullptr) << why;
    using Length = size_t (*)(const char*);
    Length length = nullptr;
    ASSERT_TRUE(LoadableLibrary::resolve(libc, "strlen", "libc.so.6", length, why));
    // Two characters of three UTF-8 bytes each make 6, which proves the resolved function is
    // callable.
    EXPECT_EQ(length("青梧"), 6u);
    EXPECT_FALSE(LoadableLibrary::resolve(libc, "qwjds_none", "libc.so.6", length, why));
    // The pointer still held strlen, so a failed resolve has to clear it.
    EXPECT_EQ(length, nullptr);
    EXPECT_EQ(why, "qwjds_none missing from libc.so.6");
}

// Counts the load calls of both tables below, so it is set to zero before each half of the test.
std::atomic<int> loads{0};

struct Counted {
    bool load(std::string&) {
        ++loads;
        return true;
    }
};

struct Refused {
    bool load(std::string& why) {
        ++loads;
        why = "not here";
        return false;
    }
};

TEST(LoadableLibraryTest, ATableIsLoadedOnceWhateverTheThreadsAndARefusalIsKept) {
    loads = 0;
    LoadedOnce<Counted> counted;
    std::vector<std::thread> threads;
    std::atomic<int> got{0};
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { got += counted.get() != nullptr; });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(got, 8);
    EXPECT_EQ(loads, 1);

    loads = 0;
    LoadedOnce<Refused> refused;
    std::string why;
    EXPECT_EQ(refused.get(&why), nullptr);
    // The second call gets the kept refusal without another load, so the count stays at 1.
    EXPECT_EQ(refused.get(&why), nullptr);
    EXPECT_EQ(why, "not here");
    EXPECT_EQ(loads, 1);
}

}  // namespace
