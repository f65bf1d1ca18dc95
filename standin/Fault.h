#pragma once

#include <optional>
#include <string>
#include <string_view>

// A failure the stand-in is told to show for one method: an optional delay before the answer,
// then either the normal answer or a faulty one.
struct Fault {
    enum class Answer { Normal, Error, NonJson, Http500 };

    Answer answer = Answer::Normal;
    std::string message = "服务暂时不可用";
    double delaySeconds = 0.0;

    // The text form used on the command line and in settings files: comma-separated items out of
    // "error", "error:MESSAGE", "nonjson", "http500", "delay:SECONDS", e.g. "delay:3,http500".
    // Nothing for text outside that form.
    static std::optional<Fault> parse(std::string_view text);

    bool operator==(const Fault&) const = default;
};
