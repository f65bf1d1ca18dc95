#include "standin/DeadlineHttpServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// A socket whose reads together end at a deadline; each read and write also waits at most the
// library's per-call time-outs.
class DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, Clock::time_point deadline, std::chrono::milliseconds readWait,
                   std::chrono::milliseconds writeWait)
        : sock_(sock), deadline_(deadline), readWait_(readWait), writeWait_(writeWait) {}

    bool is_readable() const override { return start_ < end_ || waitFor(POLLIN, readTimeout()); }
    bool is_writable() const override { return waitFor(POLLOUT, writeWait_.count()); }

    ssize_t read(char* ptr, size_t size) override {
        if (start_ == end_) {
            if (!waitFor(POLLIN, readTimeout())) return -1;
            ssize_t got = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (got <= 0) return got;
            start_ = 0;
            end_ = static_cast<size_t>(got);
        }
        size_t taken = std::min(size, end_ - start_);
        std::memcpy(ptr, buffer_ + start_, taken);
        start_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    // Milliseconds the next read may wait: the per-read wait, cut to what is left of the
    // deadline; 0 once it has passed.
    long readTimeout() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return std::max<long>(0, std::min(left, readWait_).count());
    }
    bool waitFor(short events, long milliseconds) const {
        if (milliseconds <= 0) return false;
        pollfd entry{sock_, events, 0};
        int ready = ::poll(&entry, 1, static_cast<int>(milliseconds));
        return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR));
    }
    using NameFunction = int (*)(int, sockaddr*, socklen_t*);
    void address(NameFunction name, std::string& ip, int& port) const {
        sockaddr_storage storage{};
        socklen_t length = sizeof storage;
        if (name(sock_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        if (::getnameinfo(reinterpret_cast<sockaddr*>(&storage), length, host, sizeof host, service,
                          sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
            return;
        ip = host;
        port = std::atoi(service);
    }

    socket_t sock_;
    Clock::time_point deadline_;
    std::chrono::milliseconds readWait_;
    std::chrono::milliseconds writeWait_;
    char buffer_[4096];
    size_t start_ = 0;
    size_t end_ = 0;
};

std::chrono::milliseconds milliseconds(time_t seconds, time_t microseconds) {
    return std::chrono::milliseconds(seconds * 1000 + microseconds / 1000);
}

// Takes a gzip or deflate encoding off the request for the handler to undo itself.
void keepPacked(httplib::Request& request) {
    request.headers.erase(DeadlineHttpServer::kPackedHeader);
    // Multipart bodies are split by the library, which must see them unpacked.
    if (request.is_multipart_form_data()) return;
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (encoding != "gzip" && encoding != "deflate") return;
    request.headers.erase("Content-Encoding");
    request.headers.emplace(DeadlineHttpServer::kPackedHeader, encoding);
}

}  // namespace

bool DeadlineHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, Clock::now() + deadline_,
                          milliseconds(read_timeout_sec_, read_timeout_usec_),
                          milliseconds(write_timeout_sec_, write_timeout_usec_));
    bool closed = false;
    bool served = process_request(stream, true, closed, keepPacked);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}
