#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on an ephemeral loopback port for one test. Handlers are registered on
// server() before start(); the destructor stops the server and joins its thread. Handlers that
// must hold an answer back wait on the gate, which the destructor opens first.
class TestServer {
  public:
    // One request per connection: a kept-alive connection would hold up stop() for seconds.
    TestServer() { server_.set_keep_alive_max_count(1); }
    ~TestServer() { stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& server() { return server_; }

    // True once the server listens.
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return server_.is_running();
    }

    void stop() {
        openGate();
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Handler side: waits until the gate opens or the bound runs out.
    void waitAtGate(double maxSeconds) {
        std::unique_lock lock(mutex_);
        gateChanged_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                              [this] { return gateOpen_; });
    }
    void openGate() {
        {
            std::lock_guard lock(mutex_);
            gateOpen_ = true;
        }
        gateChanged_.notify_all();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable gateChanged_;
    bool gateOpen_ = false;
};
