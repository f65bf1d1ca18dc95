/*
 * Cuts an HTML text into tokens by moving one position forward over a view of it. Text and
 * attribute values are views into that input, so it must outlive the tokens. next() reads text up
 * to a '<' and hands the rest to markup(), which fills a token or skips something and lets the
 * loop go on. When tag() meets the start of a raw-text element it leaves the name in rawElement_,
 * and the following call of next() reads the content through rawText().
 */
#include "platform/uikit/HtmlTokenizer.h"

#include <algorithm>

namespace {

// Elements whose content the tokenizer reads as text up to their end tag.
constexpr std::string_view kRawTextElements[] = {"script",   "style",    "textarea", "title",
                                                 "xmp",      "iframe",   "noembed",  "noframes",
                                                 "noscript", "plaintext"};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isRawTextElement(const std::string& name) {
    return std::find(std::begin(kRawTextElements), std::end(kRawTextElements), name) !=
           std::end(kRawTextElements);
}

// Where "</name" followed by a space, '/' or '>' starts, case-insensitively; npos if nowhere.
std::size_t findEndTag(std::string_view in, std::size_t from, const std::string& name) {
    // Only the input is lowered in the comparison, so the name must come in lower case.
    for (std::size_t at = in.find("</", from); at != std::string_view::npos;
         at = in.find("</", at + 2)) {
        std::size_t end = at + 2 + name.size();
        // Later candidates lie further right, so the name would not fit there either.
        if (end > in.size()) return std::string_view::npos;
        bool same = std::equal(name.begin(), name.end(), in.begin() + static_cast<long>(at) + 2,
                               [](char a, char b) { return a == lower(b); });
        // The character after the name must end it: "</scripts>" does not close a script. A name
        // that stops right at the end of the input counts as well.
        if (same && (end == in.size() || isSpace(in[end]) || in[end] == '/' || in[end] == '>'))
            return at;
    }
    return std::string_view::npos;
}

}  // namespace

// Past the end this gives '\0', which matches none of the characters looked for, so callers can
// look ahead without checking bounds.
char HtmlTokenizer::peek(std::size_t ahead) const {
    return pos_ + ahead < in_.size() ? in_[pos_ + ahead] : '\0';
}

void HtmlTokenizer::skipSpaces() {
    while (!atEnd() && isSpace(in_[pos_])) ++pos_;
}

void HtmlTokenizer::skipPast(std::string_view end) {
    // When the mark is not found, the rest of the input is used up.
    std::size_t at = in_.find(end, pos_);
    pos_ = at == std::string_view::npos ? in_.size() : at + end.size();
}

bool HtmlTokenizer::next(HtmlToken& token) {
    // Callers may pass the same token again and again; nothing of the previous one stays.
    token = HtmlToken{};
    if (!rawElement_.empty()) return rawText(token);
    while (!atEnd()) {
        if (in_[pos_] != '<') {
            // With no further '<' the search gives npos, the largest value, which the minimum
            // turns into the end of the input.
            std::size_t end = std::min(in_.find('<', pos_), in_.size());
            token.text = in_.substr(pos_, end - pos_);
            pos_ = end;
            return true;
        }
        if (markup(token)) return true;
    }
    // After false the token may still hold parts of a tag that was cut off, so it is not to be
    // read.
    return false;
}

bool HtmlTokenizer::rawText(HtmlToken& token) {
    // The name is taken out before reading, so the call after this one goes back to normal markup
    // and reads the end tag as an ordinary tag. An element with no content still gives one raw
    // token with empty text.
    std::string name = std::move(rawElement_);
    rawElement_.clear();
    // A plaintext element has no end tag: it takes everything that follows.
    std::size_t end = name == "plaintext" ? std::string_view::npos : findEndTag(in_, pos_, name);
    if (end == std::string_view::npos) end = in_.size();
    token.text = in_.substr(pos_, end - pos_);
    token.raw = true;
    pos_ = end;
    return true;
}

// At a '<': a tag, something skipped (false), or a '<' that is only text.
bool HtmlTokenizer::markup(HtmlToken& token) {
    char c = peek(1);
    if (isLetter(c)) return tag(token, false);
    if (c == '/' && isLetter(peek(2))) return tag(token, true);
    if (c == '!' && peek(2) == '-' && peek(3) == '-') {
        pos_ += 4;
        // "<!-->" and "<!--->" end at once, as a browser ends them.
        if (peek() == '>') return ++pos_, false;
        if (peek() == '-' && peek(1) == '>') return pos_ += 2, false;
        skipPast("-->");
        return false;
    }
    // A "</" without a letter after it lands here too, so "</3>" is skipped whole.
    if (c == '!' || c == '?' || c == '/') {
        skipPast(">");
        return false;
    }
    // The lone '<' becomes a token of its own: "a < b" gives "a ", "<" and " b".
    token.text = in_.substr(pos_, 1);
    ++pos_;
    return true;
}

bool HtmlTokenizer::tag(HtmlToken& token, bool end) {
    pos_ += end ? 2 : 1;
    token.kind = end ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag;
    while (!atEnd() && !isSpace(in_[pos_]) && in_[pos_] != '/' && in_[pos_] != '>')
        token.name += lower(in_[pos_++]);
    // This stops at the closing '>' or at the end of the input, which is what the next check
    // relies on. End tags go through it as well, so that a '>' inside quotes does not close them
    // early.
    attributes(token);
    if (atEnd()) return false;  // cut off: a browser drops it too
    ++pos_;                     // '>'
    if (end) {
        token.attributes.clear();
        token.selfClosing = false;
    } else if (isRawTextElement(token.name)) {
        // The self-closing mark makes no difference here: "<script/>" opens raw text too.
        rawElement_ = token.name;
    }
    return true;
}

void HtmlTokenizer::attributes(HtmlToken& token) {
    while (true) {
        skipSpaces();
        if (atEnd() || peek() == '>') return;
        if (peek() == '/') {
            ++pos_;
            // Only a '/' directly before '>' closes the element; anywhere else it just separates
            // attributes.
            token.selfClosing = peek() == '>';
            continue;
        }
        // One character is taken whatever it is, so each round moves forward and the loop ends.
        std::string name(1, lower(in_[pos_++]));  // a first '=' belongs to the name
        while (!atEnd() && !isSpace(peek()) && peek() != '/' && peek() != '>' && peek() != '=')
            name += lower(in_[pos_++]);
        // Spaces may stand on both sides of '='. A name without '=' keeps an empty value.
        skipSpaces();
        std::string_view value;
        if (peek() == '=') {
            ++pos_;
            skipSpaces();
            value = attributeValue();
        }
        token.selfClosing = false;
        token.attributes.emplace_back(std::move(name), value);
    }
}

std::string_view HtmlTokenizer::attributeValue() {
    char quote = peek();
    if (quote == '"' || quote == '\'') {
        std::size_t start = pos_ + 1;
        // Without a closing quote the value runs to the end of the input, and tag() then drops the
        // whole tag.
        std::size_t end = std::min(in_.find(quote, start), in_.size());
        pos_ = std::min(end + 1, in_.size());
        return in_.substr(start, end - start);
    }
    // An unquoted value does not stop at '/', so href=a/b stays whole, and in href=a/> the slash
    // belongs to the value.
    std::size_t start = pos_;
    while (!atEnd() && !isSpace(peek()) && peek() != '>') ++pos_;
    return in_.substr(start, pos_ - start);
}
