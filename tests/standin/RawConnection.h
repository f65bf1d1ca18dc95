#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

// A bare TCP connection to 127.0.0.1, for requests that no HTTP client would send: bodies cut
// short, headers that trickle in. Every wait is bounded.
class RawConnection {
  public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = socket_ >= 0 &&
                     ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() {
        if (socket_ >= 0) ::close(socket_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }

    // False once the peer has stopped taking bytes.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    // Nothing more comes from this side.
    void finishSending() { ::shutdown(socket_, SHUT_WR); }

    // What the peer sends until it closes or the seconds run out.
    std::string receive(double seconds) {
        std::string received;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd waiting{socket_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
                return received;
            char buffer[4096];
            ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
            if (got <= 0) return received;
            received.append(buffer, static_cast<size_t>(got));
        }
    }

    // The status of an answer's first line, or 0.
    static int status(const std::string& answer) {
        if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
        return std::atoi(answer.substr(9, 3).c_str());
    }

  private:
    int socket_;
    bool connected_ = false;
};
