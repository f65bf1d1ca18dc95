/*
 * Turns a short text into a Fault by cutting it into items from left to right and applying each to
 * the same Fault, so a later answer replaces an earlier one: "nonjson,http500" ends as Http500.
 * One item that is not understood voids the whole text.
 */
#include "standin/Fault.h"

#include <charconv>
#include <cmath>

namespace {

std::optional<double> parseSeconds(std::string_view text) {
    double seconds = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be used up, so "3s" fails, and so does the empty argument of a bare
    // "delay".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which are no usable delay.
    if (!std::isfinite(seconds) || seconds < 0.0) return std::nullopt;
    return seconds;
}

// Applies one item to the fault; false when the item is not understood.
bool applyItem(std::string_view item, Fault& fault) {
    std::string_view name = item.substr(0, item.find(':'));
    bool hasArgument = name.size() < item.size();
    std::string_view argument = hasArgument ? item.substr(name.size() + 1) : std::string_view();
    if (name == "error") {
        fault.answer = Fault::Answer::Error;
        // A bare "error" keeps the default message, while "error:" sets an empty one.
        if (hasArgument) fault.message = std::string(argument);
        return true;
    }
    if (name == "delay") {
        auto seconds = parseSeconds(argument);
        if (!seconds) return false;
        fault.delaySeconds = *seconds;
        return true;
    }
    if (hasArgument) return false;
    if (name == "nonjson")
        fault.answer = Fault::Answer::NonJson;
    else if (name == "http500")
        fault.answer = Fault::Answer::Http500;
    else
        return false;
    return true;
}

}  // namespace

std::optional<Fault> Fault::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Fault fault;
    // An error message may itself hold commas, so "error:" takes the rest of the text.
    while (!text.empty()) {
        bool last = text.starts_with("error:") || text.find(',') == std::string_view::npos;
        std::string_view item = last ? text : text.substr(0, text.find(','));
        if (!applyItem(item, fault)) return std::nullopt;
        text = last ? std::string_view() : text.substr(item.size() + 1);
        // A comma was cut off with nothing after it, so "delay:3," is refused.
        if (!last && text.empty()) return std::nullopt;
    }
    return fault;
}
