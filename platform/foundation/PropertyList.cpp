/*
 * Converts between XML property lists and a map of strings. Reading goes through three stages: the
 * text is checked as UTF-8, XmlReader turns it into a tree of elements, and dictionaryOf walks the
 * root dictionary's key and value pairs. A failure at any stage travels up as nullopt, so no
 * partly read dictionary comes out of parse. Writing is direct string building, with escapes
 * chosen so that the reader restores the same text.
 */
#include "platform/foundation/PropertyList.h"

#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"

namespace {

// Bounds the recursion between element and content. The root has depth 0, so 65 nested levels are
// accepted and the next is refused.
constexpr int maxDepth = 64;

// The text joins all character data directly inside the element, before, between and after its
// children; their relative positions are lost.
struct Element {
    std::string name;
    std::vector<Element> children;
    std::string text;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlank(std::string_view text) {
    for (char c : text)
        if (!isSpace(c)) return false;
    return true;
}

// A reader of the XML that property lists use: elements, text, character and entity
// references, CDATA, comments, processing instructions and a document type, which is skipped.
class XmlReader {
  public:
    explicit XmlReader(std::string_view document) : doc_(document) {}

    // Exactly one root element is allowed, with only white space, comments and the like around it.
    // Stopping short of the end means there is something else after the root, which makes the
    // document invalid.
    std::optional<Element> document() {
        if (!skipMisc()) return std::nullopt;
        auto root = element(0);
        if (!root || !skipMisc() || pos_ != doc_.size()) return std::nullopt;
        return root;
    }

  private:
    // Relies on pos_ never passing the end of the document, where substr would throw. At the end
    // itself it compares an empty view and gives false.
    bool startsWith(std::string_view prefix) const {
        return doc_.substr(pos_, prefix.size()) == prefix;
    }

    // Moves past the terminator; false when there is none.
    bool skipPast(std::string_view terminator) {
        std::size_t end = doc_.find(terminator, pos_);
        if (end == std::string_view::npos) return false;
        pos_ = end + terminator.size();
        return true;
    }

    // A '>' within square brackets belongs to an inner declaration. In <!DOCTYPE a [<!ELEMENT b
    // ANY>]> the first '>' is met at bracket count 1 and passed over, the last one at 0 ends the
    // type.
    bool skipDocumentType() {
        int brackets = 0;
        for (; pos_ < doc_.size(); ++pos_) {
            char c = doc_[pos_];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets == 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    // Repeats until something else begins, since these items may follow each other in any number.
    // True does not promise an element: the end of the document also gives true.
    bool skipMisc() {
        for (;;) {
            while (pos_ < doc_.size() && isSpace(doc_[pos_])) ++pos_;
            bool ok = true;
            if (startsWith("<?"))
                ok = skipPast("?>");
            else if (startsWith("<!--"))
                ok = skipPast("-->");
            else if (startsWith("<!DOCTYPE"))
                ok = skipDocumentType();
            else
                return true;
            if (!ok) return false;
        }
    }

    std::string name() {
        std::size_t start = pos_;
        while (pos_ < doc_.size() && !isSpace(doc_[pos_]) && doc_[pos_] != '/' && doc_[pos_] != '>')
            ++pos_;
        return std::string(doc_.substr(start, pos_ - start));
    }

    // Moves past the attributes, which property lists do not need; tells whether the tag
    // closed itself. Nothing when the tag does not end.
    std::optional<bool> skipAttributes() {
        char quote = 0;
        for (; pos_ < doc_.size(); ++pos_) {
            char c = doc_[pos_];
            // Inside a quoted value only the same quote matters, so neither a '>' nor a "/>" there
            // ends the tag.
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '"' || c == '\'') quote = c;
            if (c == '>') {
                ++pos_;
                return false;
            }
            if (c == '/' && pos_ + 1 < doc_.size() && doc_[pos_ + 1] == '>') {
                pos_ += 2;
                return true;
            }
        }
        return std::nullopt;
    }

    // Expects pos_ at the '<' and leaves it after the whole element, end tag included. A
    // self-closing tag such as <string/> returns at once with empty text and no children.
    std::optional<Element> element(int depth) {
        if (depth > maxDepth || !startsWith("<")) return std::nullopt;
        ++pos_;
        Element e;
        e.name = name();
        if (e.name.empty()) return std::nullopt;
        auto closed = skipAttributes();
        if (!closed) return std::nullopt;
        if (*closed) return e;
        if (!content(e, depth)) return std::nullopt;
        return e;
    }

    // Called with pos_ on "</". The name must equal that of the open element, so crossed tags such
    // as <a><b></a></b> are refused.
    bool endTag(const Element& e) {
        pos_ += 2;
        if (name() != e.name) return false;
        while (pos_ < doc_.size() && isSpace(doc_[pos_])) ++pos_;
        if (!startsWith(">")) return false;
        ++pos_;
        return true;
    }

    // The 9 characters of the opening mark are skipped; what follows is copied as it stands, so
    // "&amp;" in it stays five characters.
    bool cdata(std::string& out) {
        pos_ += 9;
        std::size_t end = doc_.find("]]>", pos_);
        if (end == std::string_view::npos) return false;
        out.append(doc_.substr(pos_, end - pos_));
        pos_ = end + 3;
        return true;
    }

    // Reads up to and including the end tag of e. The longer marks are tested before the bare '<',
    // which would otherwise take a comment or an end tag for a child element. Running out of text
    // before the end tag is a failure.
    bool content(Element& e, int depth) {
        while (pos_ < doc_.size()) {
            char c = doc_[pos_];
            bool ok = true;
            if (startsWith("</")) return endTag(e);
            if (startsWith("<!--")) {
                ok = skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                ok = cdata(e.text);
            } else if (startsWith("<?")) {
                ok = skipPast("?>");
            } else if (c == '<') {
                auto child = element(depth + 1);
                ok = child.has_value();
                if (ok) e.children.push_back(std::move(*child));
            } else if (c == '&') {
                ok = reference(e.text);
            } else if (c == '\r') {
                // Line ends read as one line feed.
                e.text += '\n';
                pos_ += startsWith("\r\n") ? 2 : 1;
            } else {
                e.text += c;
                ++pos_;
            }
            if (!ok) return false;
        }
        return false;
    }

    bool reference(std::string& out) {
        std::size_t end = doc_.find(';', pos_);
        // Anything with its semicolon more than 12 characters after the '&' is refused. The
        // longest references without leading zeros, such as &#x10FFFF; with a distance of 9, fit.
        if (end == std::string_view::npos || end - pos_ > 12) return false;
        std::string_view ref = doc_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : named) {
            if (ref == entity) {
                out += character;
                return true;
            }
        }
        return characterReference(ref, out);
    }

    // Takes the part between '&' and ';'. For "#13" the digits give 1, then 1 * 10 + 3 = 13, a
    // carriage return; "#xD" gives the same in base 16. An unknown entity name has no '#' and
    // fails here.
    static bool characterReference(std::string_view ref, std::string& out) {
        if (ref.size() < 2 || ref[0] != '#') return false;
        bool hex = ref[1] == 'x';
        std::string_view digits = ref.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        char32_t code = 0;
        for (char d : digits) {
            int value = -1;
            if (d >= '0' && d <= '9') value = d - '0';
            if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
            if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
            if (value < 0) return false;
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
            // Checked after each digit, so the value is at most 0x10FFFF before it is multiplied
            // and cannot overflow 32 bits.
            if (code > 0x10FFFF) return false;
        }
        // Zero and the surrogate range are not characters in XML.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out += Text::fromUtf32(std::u32string(1, code));
        return true;
    }

    std::string_view doc_;
    // Offset of the next unread byte; each reading method moves it forward, none moves it back.
    std::size_t pos_ = 0;
};

bool isLeaf(const Element& e) {
    return e.children.empty();
}

// Expects children in the order key, value, key, value. White space between them is layout, but
// any other loose text makes the dictionary invalid.
std::optional<PropertyList::Dictionary> dictionaryOf(const Element& dict) {
    if (dict.name != "dict" || !isBlank(dict.text)) return std::nullopt;
    PropertyList::Dictionary values;
    const auto& items = dict.children;
    if (items.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const Element& key = items[i];
        const Element& value = items[i + 1];
        // Two keys in a row mean that a value is missing, which an even count alone would not
        // show.
        if (key.name != "key" || !isLeaf(key) || value.name == "key") return std::nullopt;
        // The pair is still consumed, so an integer or a nested dictionary does not shift the
        // pairs after it.
        if (value.name != "string") continue;  // only texts are kept
        if (!isLeaf(value)) return std::nullopt;
        // When a key occurs twice, the later string wins.
        values[key.text] = value.text;
    }
    return values;
}

void appendEscaped(std::string& out, std::string_view text) {
    // Invalid UTF-8 would make the whole file unreadable: it is replaced.
    std::string clean = Text::fromUtf32(Text::toUtf32(text));
    // Each source character is looked at once, so the '&' of an escape just added is not escaped
    // again: a<b&c becomes a&lt;b&amp;c.
    for (char c : clean) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\r':
                out += "&#13;";
                break;  // a raw one would read back as a line feed
            default:
                out += c;
        }
    }
}

}  // namespace

// Accepts a dict as the root itself or as the only child of a plist element. The result owns its
// strings and does not refer to the given text.
std::optional<PropertyList::Dictionary> PropertyList::parse(std::string_view xml) {
    if (!Text::isValidUtf8(xml)) return std::nullopt;
    // Removed because the reader expects white space or '<' at the start and would refuse the
    // document.
    if (xml.starts_with("\xEF\xBB\xBF")) xml.remove_prefix(3);  // byte-order mark
    auto root = XmlReader(xml).document();
    if (!root) return std::nullopt;
    if (root->name == "dict") return dictionaryOf(*root);
    if (root->name != "plist" || root->children.size() != 1 || !isBlank(root->text))
        return std::nullopt;
    return dictionaryOf(root->children.front());
}

// The map is ordered by key, so equal dictionaries give identical text. The newlines and tabs
// between elements are the blank text that dictionaryOf lets pass.
std::string PropertyList::serialize(const Dictionary& values) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    if (values.empty()) return out + "<dict/>\n</plist>\n";
    out += "<dict>\n";
    for (const auto& [key, value] : values) {
        out += "\t<key>";
        appendEscaped(out, key);
        out += "</key>\n\t<string>";
        appendEscaped(out, value);
        out += "</string>\n";
    }
    return out + "</dict>\n</plist>\n";
}

// The caller cannot tell a missing file from a malformed or an empty one here; parse keeps
// malformed and empty apart.
PropertyList::Dictionary PropertyList::readDictionary(const std::filesystem::path& file) {
    auto text = Files::read(file);
    if (!text) return {};
    return parse(*text).value_or(Dictionary{});
}

bool PropertyList::writeDictionary(const std::filesystem::path& file, const Dictionary& values) {
    return Files::writeAtomic(file, serialize(values));
}
