/*
 * Fills a question from a service record and judges answers against its standard answer.
 * loadWithDictionary has to run first, or the setters be used, because the tests read only the
 * stored kind and answer. The answer stays JSON, a text or a list, and the kind decides which form
 * counts and how it is compared. A test asked about a kind it does not serve says false.
 */
#include "question/Topic.h"

#include <algorithm>

#include "platform/foundation/Text.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr int kMaxOptions = 10;
const std::string kAudioMarker = "flashvars=\"file=";
const std::string kAudioEnd = ".flv";

// The audio file name cut from raw content: from after the marker up to and including ".flv".
std::string audioName(const std::string& content) {
    // With flashvars="file=a1.flv" the name starts right after "file=", the end is found two
    // characters later, and 2 + 4 characters are cut, giving "a1.flv". A missing marker or ending
    // gives an empty name.
    size_t marker = content.find(kAudioMarker);
    if (marker == std::string::npos) return {};
    size_t start = marker + kAudioMarker.size();
    size_t end = content.find(kAudioEnd, start);
    if (end == std::string::npos) return {};
    return content.substr(start, end + kAudioEnd.size() - start);
}

// Elements that are not texts are still joined, through Text::textOf, and only clear allTexts. The
// caller decides whether such a mixture is acceptable.
std::string joinTexts(const json& list, const std::string& separator, bool* allTexts) {
    std::string joined;
    *allTexts = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) joined += separator;
        if (!list[i].is_string()) *allTexts = false;
        joined += Text::textOf(list[i]);
    }
    return joined;
}

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Only the first right single quotation mark becomes an apostrophe.
std::string withFirstQuoteStraightened(std::string text) {
    static const std::string rightQuote = "\u2019";
    size_t at = text.find(rightQuote);
    // The quotation mark takes several bytes in UTF-8, so its whole size is replaced by the
    // one-byte apostrophe.
    if (at != std::string::npos) text.replace(at, rightQuote.size(), "'");
    return text;
}

bool isFillKind(int kind) {
    return kind == 4 || kind == 10;
}
bool isBoolKind(int kind) {
    return kind == 3 || kind == 11;
}

}  // namespace

Topic& Topic::loadWithDictionary(const json& record) {
    SCORE_ = textForKey(record, "SCORE");
    EQID_ = textForKey(record, "EQID");
    QCONTENT_ = textForKey(record, "QCONTENT_TV");
    ANALYTIC_ = textForKey(record, "ANALYTIC_TV");
    VIDEO_ = textForKey(record, "VIDEO");
    PREVIEW_ = textForKey(record, "PREVIEW");
    BKNOWLEDGE_ = textForKey(record, "BKNOWLEDGE");
    ISENCRYPTED_ = textForKey(record, "ISENCRYPTED");
    QTYPE_ = intForKey(record, "QTYPE");
    // At most ten options are lettered, "A" to "J".
    OPTIONSNUM_ = std::clamp(intForKey(record, "OPTIONSNUM"), 0, kMaxOptions);
    // Only the JSON text "1" counts as set. The number 1 or a true value gives false.
    auto isTextOne = [&](const char* key) {
        const json* value = objectForKeyNotNull(record, key);
        return value && value->is_string() && *value == "1";
    };
    isdown_ = isTextOne("ISDOWN");
    isremote_ = isTextOne("ISREMOTE");
    const json* answer = objectForKeyNotNull(record, "QANSWER");
    QANSWER_ = answer ? *answer : json();
    // A list for kind 4 becomes one text here, ["ab","c"] turning into "abc", so isCorrectForFill
    // then compares the whole answer and ignores the index. Kind 10 keeps its list and is compared
    // blank by blank.
    if (QTYPE_ == 4 && QANSWER_.is_array()) {
        bool allTexts = false;
        QANSWER_ = joinTexts(QANSWER_, "", &allTexts);
    }
    // The audio name is cut from the raw QCONTENT, while the text on show was taken from
    // QCONTENT_TV above.
    const json* raw = objectForKeyNotNull(record, "QCONTENT");
    TOPICAUDIO_ = raw && raw->is_string() ? audioName(raw->get<std::string>()) : std::string();
    return *this;
}

std::optional<std::string> Topic::joinedAnswer(const std::string& separator) const {
    if (QANSWER_.is_string()) return QANSWER_.get<std::string>();
    if (!QANSWER_.is_array()) return std::nullopt;
    bool allTexts = false;
    std::string joined = joinTexts(QANSWER_, separator, &allTexts);
    // One element that is not a text voids the whole answer, so a half-readable list is never
    // shown or compared.
    if (!allTexts) return std::nullopt;
    return joined;
}

std::string Topic::correctAnswer() const {
    switch (QTYPE_) {
        case 1:
        case 12:
            return QANSWER_.is_string() ? QANSWER_.get<std::string>() : std::string();
        case 2:
            return joinedAnswer(",").value_or("");
        case 3:
        case 11:
            // True/false answers are stored as the letters "A" for true and "B" for false. Any
            // other value gives no text.
            if (QANSWER_ == "A") return "正确";
            if (QANSWER_ == "B") return "错误";
            return {};
        case 4:
        case 10:
            return QANSWER_.is_array() ? joinedAnswer(",").value_or("") : std::string();
        default:
            return {};
    }
}

// For kinds 1 and 12 spaces are removed from the standard answer only, so "A " matches "A". For
// kind 2 the joined texts must match exactly, order included: ["A","C"] matches "A,C" but not
// "C,A".
bool Topic::isCorrect(const std::string& answer) const {
    if (QTYPE_ == 1 || QTYPE_ == 12)
        return QANSWER_.is_string() && withoutBlanks(QANSWER_.get<std::string>()) == answer;
    if (QTYPE_ == 2) return joinedAnswer(",") == answer;
    return false;
}

// With a standard answer other than "A" or "B", both choices count as wrong.
bool Topic::isCorrectForBool(bool chooseTrue) const {
    if (!isBoolKind(QTYPE_)) return false;
    if (QANSWER_ == "A") return chooseTrue;
    if (QANSWER_ == "B") return !chooseTrue;
    return false;
}

bool Topic::isCorrectForFill(const std::string& answer, int index) const {
    if (!isFillKind(QTYPE_)) return false;
    if (QANSWER_.is_array()) {
        // The negative test comes before the cast, since a negative index would turn into a huge
        // unsigned one.
        if (index < 0 || static_cast<size_t>(index) >= QANSWER_.size()) return false;
        const json& blank = QANSWER_[static_cast<size_t>(index)];
        return blank.is_string() && blank == answer;
    }
    // An empty standard text matches nothing, not even an empty answer.
    if (!QANSWER_.is_string() || QANSWER_.get<std::string>().empty()) return false;
    // Only the standard answer is straightened, so a stored it’s matches a typed it's.
    return withFirstQuoteStraightened(QANSWER_.get<std::string>()) == answer;
}

std::vector<std::shared_ptr<Topic>> Topic::allocTopicList() {
    static const std::string question =
        "下列词语中，没有错别字的一组是（ ）<br/>A．惆怅 斑斓 再接再励<br/>B．寒暄 震撼 "
        "迫不急待<br/>C．浩瀚 瞭望 变本加厉<br/>D．凋零 喧嚣 走头无路";
    static const std::string analysis = "【解析】A项“再接再厉”，B项“迫不及待”，D项“走投无路”。";
    struct Sample {
        const char* heading;
        int options;
        const char* answer;
        bool withAnalysis, withMedia;
    };
    static const Sample samples[] = {
        {"【单选题】", 4, "{\"A\"}", true, true},
        {"【多选题】", 5, "{\"A\",\"B\"}", true, false},
        {"【是非题】", 2, "{1}", true, true},
        {"【填空题】", 3, "{\"A\",\"B\",\"C\"}", true, true},
        {"【视频题】", 0, nullptr, false, false},
        {"【文本题】", 0, nullptr, false, false},
        {"【文本题】", 0, "{\"A\",\"B\",\"C\"}", true, true},
    };
    std::vector<std::shared_ptr<Topic>> list;
    int kind = 0;
    for (const auto& sample : samples) {
        auto topic = std::make_shared<Topic>();
        // The kind is the row's position, counted from 1, so reordering the rows above changes the
        // kinds of the samples.
        topic->setQTYPE(++kind);
        topic->setQCONTENT(sample.heading + question);
        topic->setOPTIONSNUM(sample.options);
        if (sample.answer) topic->setQANSWER(sample.answer);
        if (sample.withAnalysis) topic->setANALYTIC(analysis);
        if (sample.withMedia) {
            topic->setTOPICAUDIO("test_cbr.mp3");
            topic->setANALYTICVIDEO("wanqiu.mp4");
        }
        if (kind == 5) {
            topic->setPREVIEW("video_preview.png");
            topic->setVIDEO("wanqiu.mp4");
        }
        list.push_back(topic);
    }
    return list;
}
