#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The fuzzer's bytes, taken apart front to back: a few selector bytes, then texts.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // One byte, 0 once the input is used up.
    uint8_t byte() {
        if (rest_.empty()) return 0;
        auto value = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }
    // Up to the next NUL (or the end), without it.
    std::string text() {
        size_t end = rest_.find('\0');
        std::string value(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return value;
    }
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};
