#pragma once

#include <httplib.h>

#include <chrono>

// The HTTP library's server with one request per connection and a total deadline for reading
// it: a client that sends its head and body a byte at a time loses its connection once the
// deadline passes, however often it sends, so that slow clients cannot hold every worker.
// Requests whose Content-Encoding is gzip or deflate come to the handlers still packed, with
// the encoding under kPackedHeader, so that the handler can tell a packed body cut short.
class DeadlineHttpServer : public httplib::Server {
  public:
    static constexpr const char* kPackedHeader = "X-Standin-Packed";

    explicit DeadlineHttpServer(std::chrono::milliseconds deadline) : deadline_(deadline) {}

  private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds deadline_;
};
