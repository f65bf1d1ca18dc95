#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One piece of an HTML text as the tokenizer reads it.
struct HtmlToken {
    enum class Kind { Text, StartTag, EndTag };
    Kind kind = Kind::Text;
    // Tags: the name in lower case.
    std::string name;
    // Text: the characters as written, character references left as they are.
    std::string_view text;
    // Text that stands for itself (the content of script, style and the like): it is not markup.
    bool raw = false;
    // Start tags: names in lower case, values as written without their quotes.
    std::vector<std::pair<std::string, std::string_view>> attributes;
    bool selfClosing = false;
};

// Reads HTML as the tokenizer of a browser does, in one pass: tags with their attributes, text,
// and the content of raw-text elements (script, style, textarea, title, …) up to their end tag.
// Comments, doctypes and processing instructions are skipped; a tag cut off by the end of the
// text is dropped. Nothing is decoded and no tree is built.
class HtmlTokenizer {
  public:
    explicit HtmlTokenizer(std::string_view html) : in_(html) {}

    // The next token; false at the end of the text.
    bool next(HtmlToken& token);

  private:
    bool rawText(HtmlToken& token);
    bool markup(HtmlToken& token);
    bool tag(HtmlToken& token, bool end);
    void attributes(HtmlToken& token);
    std::string_view attributeValue();
    void skipPast(std::string_view end);
    void skipSpaces();
    bool atEnd() const { return pos_ >= in_.size(); }
    char peek(std::size_t ahead = 0) const;

    std::string_view in_;
    std::size_t pos_ = 0;
    // The element whose content is read as raw text next, if any.
    std::string rawElement_;
};
