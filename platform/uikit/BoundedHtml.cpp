#include "platform/uikit/BoundedHtml.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include "platform/uikit/HtmlTokenizer.h"

// The tree a browser's parser would build is followed far enough to know, at each tag, which
// elements are open: the common implied ends (a paragraph closed by a block, list items and
// table cells closed by the next, …) are applied and written out as explicit end tags, so that
// the parser of the layout sees the nesting written here and nothing deeper.

namespace {

enum Flag : unsigned {
    kVoid = 1u << 0,
    kSpecial = 1u << 1,  // an end tag of an element inside does not reach past it
    kFormatting = 1u << 2,
    kScope = 1u << 3,  // ends the search for an open paragraph or button
    kTableScope = 1u << 4,
    kClosesParagraph = 1u << 5,
    kKeepsListItem = 1u << 6,  // special, yet a list item inside it still closes at the next
    kHeading = 1u << 7,
    kForeignRoot = 1u << 8,
    kTableSection = 1u << 9,
    kCell = 1u << 10,
    kDropped = 1u << 11,  // never laid out: left out with its content
};

constexpr unsigned kBlock = kSpecial | kClosesParagraph;

struct ElementKind {
    const char* names;
    unsigned flags;
};

// Names separated by spaces, with what a parser knows of them.
const ElementKind kKinds[] = {
    {"area base basefont bgsound br col embed frame hr img input keygen link meta param source "
     "track wbr",
     kVoid | kSpecial},
    {"address", kBlock | kKeepsListItem},
    {"div p", kBlock | kKeepsListItem},
    {"article aside blockquote center details dialog dir dl fieldset figcaption figure footer "
     "form header hgroup listing main menu nav ol pre search section summary ul xmp plaintext",
     kBlock},
    {"h1 h2 h3 h4 h5 h6", kBlock | kHeading},
    {"li dd dt", kBlock},
    {"table", kBlock | kScope | kTableScope},
    {"html template", kSpecial | kScope | kTableScope},
    {"applet caption marquee object td th", kSpecial | kScope},
    {"button", kSpecial | kScope},
    {"tbody thead tfoot", kSpecial | kTableSection},
    {"body colgroup frameset head iframe noembed noframes noscript select style textarea title "
     "tr",
     kSpecial},
    {"a b big code em font i nobr s small strike strong tt u", kFormatting},
    {"svg math", kForeignRoot},
    {"script", kSpecial | kDropped},
};

unsigned flagsOf(const std::string& name) {
    static const auto table = [] {
        std::unordered_map<std::string, unsigned> map;
        for (const auto& kind : kKinds) {
            std::string names = kind.names;
            for (std::size_t at = 0; at < names.size();) {
                std::size_t end = names.find(' ', at);
                if (end == std::string::npos) end = names.size();
                map[names.substr(at, end - at)] |= kind.flags;
                at = end + 1;
            }
        }
        map["td"] |= kCell;
        map["th"] |= kCell;
        return map;
    }();
    auto it = table.find(name);
    return it == table.end() ? 0 : it->second;
}

std::atomic<std::size_t> maxBytesSetting{BoundedHtml::kDefaultMaxBytes};

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

bool isSafeAttributeName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isNameCharacter(c)) return false;
    return true;
}

// Where markup could start in text: a '<' before a letter, '/', '!' or '?'.
bool startsMarkup(std::string_view text, std::size_t at) {
    if (text[at] != '<' || at + 1 >= text.size()) return text[at] == '<';
    char c = text[at + 1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

bool sameLetters(std::string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

bool containsLetters(std::string_view text, std::string_view word) {
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at)
        if (sameLetters(text, at, word)) return true;
    return false;
}

// Style text with every table display made a block (an inline table an inline block): the
// layout of tables nested in tables grows several times with each level, and style can make any
// element a table. Tables written as tags keep their display, nested only so deep.
std::string calmDisplays(std::string_view style) {
    std::string out;
    out.reserve(style.size());
    std::size_t at = 0;
    while (at < style.size()) {
        if (!sameLetters(style, at, "display")) {
            out += style[at++];
            continue;
        }
        std::size_t colon = at + 7;
        while (colon < style.size() && (style[colon] == ' ' || style[colon] == '\t')) ++colon;
        if (colon >= style.size() || style[colon] != ':') {
            out += style.substr(at, colon - at);
            at = colon;
            continue;
        }
        std::size_t end = style.find_first_of(";}", colon);
        if (end == std::string_view::npos) end = style.size();
        std::string_view value = style.substr(colon + 1, end - colon - 1);
        out += style.substr(at, colon + 1 - at);
        if (containsLetters(value, "table"))
            out += containsLetters(value, "inline") ? "inline-block" : "block";
        else
            out += value;
        at = end;
    }
    return out;
}

// A style attribute whose value holds character references could spell anything once decoded:
// only the quotes are taken.
bool plainStyle(std::string_view value) {
    for (std::size_t at = value.find('&'); at != std::string_view::npos;
         at = value.find('&', at + 1))
        if (!sameLetters(value, at, "&quot;") && !sameLetters(value, at, "&amp;") &&
            !sameLetters(value, at, "&#39;") && !sameLetters(value, at, "&#34;"))
            return false;
    return true;
}

class Bounder {
  public:
    explicit Bounder(std::size_t size) { out_.reserve(size + size / 8 + 64); }

    void take(const HtmlToken& token) {
        switch (token.kind) {
            case HtmlToken::Kind::StartTag:
                return start(token);
            case HtmlToken::Kind::EndTag:
                return end(token.name);
            case HtmlToken::Kind::Text:
                return text(token);
        }
    }

    std::string finish() {
        while (!stack_.empty()) pop();
        return std::move(out_);
    }

  private:
    struct Open {
        std::string name;
        unsigned flags;
        bool written;
    };
    // Positions on the stack of the open elements with a flag, innermost last.
    enum Category { kSpecialOpen, kScopeOpen, kTableScopeOpen, kListStopOpen, kCategories };

    static bool inCategory(unsigned flags, int category) {
        switch (category) {
            case kSpecialOpen:
                return flags & kSpecial;
            case kScopeOpen:
                return flags & kScope;
            case kTableScopeOpen:
                return flags & kTableScope;
            default:
                return (flags & kSpecial) && !(flags & kKeepsListItem);
        }
    }

    static long top(const std::vector<std::size_t>& positions) {
        return positions.empty() ? -1 : static_cast<long>(positions.back());
    }

    long innermost(const std::string& name) const {
        auto it = positions_.find(name);
        return it == positions_.end() ? -1 : top(it->second);
    }

    // Whether an element of that name is open with no element of the category inside it.
    bool openWithin(const std::string& name, int category) const {
        long at = innermost(name);
        return at >= 0 && at >= top(categories_[category]);
    }

    bool writing() const { return stack_.empty() || stack_.back().written; }
    bool inForeignContent() const { return foreign_ > 0; }

    void push(const std::string& name, unsigned flags, bool written) {
        std::size_t at = stack_.size();
        stack_.push_back({name, flags, written});
        positions_[name].push_back(at);
        for (int c = 0; c < kCategories; ++c)
            if (inCategory(flags, c)) categories_[c].push_back(at);
        if (flags & kForeignRoot) ++foreign_;
    }

    void pop() {
        Open& open = stack_.back();
        positions_[open.name].pop_back();
        for (int c = 0; c < kCategories; ++c)
            if (inCategory(open.flags, c)) categories_[c].pop_back();
        if (open.flags & kForeignRoot) --foreign_;
        if (open.written) {
            out_ += "</";
            out_ += writtenName(open.name);
            out_ += '>';
        } else if ((open.flags & kSpecial) && !(open.flags & kDropped)) {
            part();
        }
        stack_.pop_back();
    }

    void popTo(const std::string& name) {
        long at = innermost(name);
        if (at < 0) return;
        while (static_cast<long>(stack_.size()) > at) pop();
    }

    // html and body, which every parser makes, are two levels above the first element.
    bool fits() const { return writing() && stack_.size() + 3 <= BoundedHtml::kMaxDepth; }

    // A flattened block still parts the words around it, with one space however many end there.
    void part() {
        if (out_.empty() || out_.back() != ' ') out_ += ' ';
    }

    bool tooManyTables() const {
        auto it = positions_.find("table");
        return it != positions_.end() && it->second.size() >= BoundedHtml::kMaxTableNesting;
    }

    static const char* writtenName(const std::string& name) {
        // Its text would run to the end of the page: shown as preformatted text instead.
        return name == "plaintext" ? "pre" : name.c_str();
    }

    void closeImplied(const std::string& name, unsigned flags) {
        if ((flags & kClosesParagraph) && openWithin("p", kScopeOpen)) popTo("p");
        if (name == "li" && openWithin("li", kListStopOpen)) popTo("li");
        if (name == "dd" || name == "dt")
            for (const char* item : {"dd", "dt"})
                if (openWithin(item, kListStopOpen)) popTo(item);
        if ((flags & kHeading) && !stack_.empty() && (stack_.back().flags & kHeading)) pop();
        if ((name == "option" || name == "optgroup") && !stack_.empty() &&
            stack_.back().name == "option")
            pop();
        if (name == "optgroup" && !stack_.empty() && stack_.back().name == "optgroup") pop();
        if ((name == "a" || name == "nobr") && innermost(name) >= 0) popTo(name);
        if (name == "button" && openWithin("button", kScopeOpen)) popTo("button");
        closeTableParts(name, flags);
    }

    void closeTableParts(const std::string& name, unsigned flags) {
        if (flags & (kCell | kTableSection)) {
            for (const char* cell : {"td", "th"})
                if (openWithin(cell, kTableScopeOpen)) popTo(cell);
        }
        if ((flags & kTableSection) || name == "tr")
            if (openWithin("tr", kTableScopeOpen)) popTo("tr");
        if (flags & kTableSection)
            for (const char* section : {"tbody", "thead", "tfoot"})
                if (openWithin(section, kTableScopeOpen)) popTo(section);
    }

    // The row and row group a parser puts around a cell or row written straight into a table.
    void openImplied(const std::string& name, unsigned flags) {
        bool inTable = !stack_.empty() && stack_.back().name == "table";
        if (name == "tr" && inTable) openElement("tbody", {});
        if (!(flags & kCell)) return;
        if (inTable) openElement("tbody", {});
        bool inSection = !stack_.empty() && (stack_.back().flags & kTableSection);
        if (inSection) openElement("tr", {});
    }

    void start(const HtmlToken& token) {
        const std::string& name = token.name;
        if (name == "html" || name == "head" || name == "body") {
            if (stack_.empty()) writeTag(name, token, false);
            return;
        }
        unsigned flags = flagsOf(name);
        if (!inForeignContent()) {
            closeImplied(name, flags);
            openImplied(name, flags);
        }
        bool childless = (flags & kVoid) || (inForeignContent() && token.selfClosing);
        bool written = fits() && !(flags & kDropped) && !(name == "table" && tooManyTables());
        if (written)
            writeTag(name, token, inForeignContent() && token.selfClosing);
        else if ((flags & kSpecial) && !(flags & kDropped))
            part();
        if (!childless) push(name, flags, written);
    }

    void openElement(const std::string& name, const HtmlToken& token) {
        bool written = fits();
        if (written) writeTag(name, token, false);
        push(name, flagsOf(name), written);
    }

    void end(const std::string& name) {
        if (name == "html" || name == "head" || name == "body") return;
        long at = innermost(name);
        if (at < 0) return;  // nothing to close: a parser ignores it too
        unsigned flags = stack_[static_cast<std::size_t>(at)].flags;
        if (!(flags & kFormatting) && top(categories_[kSpecialOpen]) > at) return;
        popTo(name);
    }

    void text(const HtmlToken& token) {
        if (token.raw) {
            if (!stack_.empty() && stack_.back().written) writeRaw(token.text);
            return;
        }
        if (token.text == "<") {
            out_ += "&lt;";
            return;
        }
        out_ += token.text;
    }

    // Raw text stays raw, but nothing in it may read as markup should a parser take it so.
    void writeRaw(std::string_view given) {
        bool plain = stack_.back().name == "plaintext";
        std::string calmed = stack_.back().name == "style" ? calmDisplays(given) : std::string();
        std::string_view text = calmed.empty() ? given : std::string_view(calmed);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (plain && text[i] == '&')
                out_ += "&amp;";
            else if ((plain && text[i] == '<') || startsMarkup(text, i))
                out_ += "&lt;";
            else
                out_ += text[i];
        }
    }

    void writeTag(const std::string& name, const HtmlToken& token, bool selfClosing) {
        out_ += '<';
        out_ += writtenName(name);
        for (const auto& [attribute, given] : token.attributes) {
            if (!isSafeAttributeName(attribute)) continue;
            bool style = attribute == "style";
            if (style && !plainStyle(given)) continue;
            std::string calmed = style ? calmDisplays(given) : std::string(given);
            out_ += ' ';
            out_ += attribute;
            out_ += "=\"";
            for (char c : calmed) c == '"' ? out_ += "&quot;" : out_ += c;
            out_ += '"';
        }
        out_ += selfClosing ? "/>" : ">";
    }

    std::string out_;
    std::vector<Open> stack_;
    std::unordered_map<std::string, std::vector<std::size_t>> positions_;
    std::vector<std::size_t> categories_[kCategories];
    int foreign_ = 0;
};

// The cut does not split a UTF-8 sequence.
std::string_view cut(std::string_view html, std::size_t bytes) {
    if (html.size() <= bytes) return html;
    while (bytes > 0 && (static_cast<unsigned char>(html[bytes]) & 0xC0) == 0x80) --bytes;
    return html.substr(0, bytes);
}

}  // namespace

void BoundedHtml::setMaxBytes(std::size_t bytes) {
    if (bytes > 0) maxBytesSetting.store(bytes);
}

std::size_t BoundedHtml::maxBytes() {
    return maxBytesSetting.load();
}

std::string BoundedHtml::bound(std::string_view html) {
    std::string_view kept = cut(html, maxBytes());
    Bounder bounder(kept.size());
    HtmlTokenizer tokenizer(kept);
    HtmlToken token;
    while (tokenizer.next(token)) bounder.take(token);
    return bounder.finish();
}
