#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CurlLibrary;
class HttpTask;

// The network thread: one libcurl multi handle that runs every transfer of the process and
// hands each outcome to its task. Made on first use and never destroyed, so that a transfer
// still running at exit never meets a dead worker; its thread is detached and never holds up
// the exit, unless stop() joined it first.
class HttpWorker {
  public:
    static HttpWorker& shared();

    // A stopped worker starts its thread again.
    void start(std::shared_ptr<HttpTask> task);
    void cancel(std::shared_ptr<HttpTask> task);
    // Ends the network thread and waits for it: what is still in flight or waiting ends with a
    // transport error ("stopped").
    void stop();
    bool isRunning();

  private:
    struct Transfer;

    HttpWorker();
    // With the mutex held.
    void launch();
    void run();
    void failAll();
    void takeRequests();
    void addTransfer(const std::shared_ptr<HttpTask>& task);
    void removeTransfer(HttpTask* task);
    void finishDoneTransfers();
    CURL* takeHandle();
    void giveBack(CURL* easy);

    const CurlLibrary* curl_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTask>> starts_;
    std::vector<std::shared_ptr<HttpTask>> cancels_;
    std::thread thread_;
    bool stopping_ = false;
    // Serialises stop() with launches.
    std::mutex lifecycle_;
    // Touched by the network thread only.
    std::map<HttpTask*, std::unique_ptr<Transfer>> transfers_;
    // Handles of ended transfers, kept for the next ones.
    static constexpr std::size_t kSpareHandles = 8;
    std::vector<CURL*> spare_;
};
