#pragma once

#include <memory>
#include <regex>
#include <string>
#include <string_view>

// A "text matches pattern" test: the whole text must match the ECMAScript pattern. Both are
// UTF-8 and matched character by character, so that ranges such as [\u4e00-\u9fa5] work on
// Chinese text. \d is an ASCII digit and \w an ASCII letter, digit or "_". An invalid pattern
// matches nothing; nothing throws.
class RegexPredicate {
  public:
    // Longer texts never match: the standard matcher recurses once per character.
    static constexpr std::size_t maxTextLength = 4096;

    explicit RegexPredicate(std::string_view pattern);

    bool isValid() const { return regex_ != nullptr; }
    bool evaluate(std::string_view text) const;
    static bool matches(std::string_view text, std::string_view pattern);

  private:
    std::shared_ptr<const std::wregex> regex_;
};
