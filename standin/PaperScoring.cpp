#include "standin/PaperScoring.h"

#include <algorithm>
#include <set>

#include "standin/WireValue.h"

namespace {

// An item that is not a string adds no text but keeps its separator: ["A",1,"C"] with "," gives
// "A,,C".
std::string joined(const json& list, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += separator;
        if (list[i].is_string()) text += list[i].get<std::string>();
    }
    return text;
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// A typographic apostrophe in a standard answer is taken as the typed one, once.
std::string withTypedApostrophe(std::string text) {
    const std::string curly = "\u2019";
    auto at = text.find(curly);
    // The curly mark takes several bytes in UTF-8, so its full size is replaced, not one char.
    if (at != std::string::npos) text.replace(at, curly.size(), "'");
    return text;
}

// Only the standard answer loses its blanks: a standard " B " matches "B", but a submitted "B "
// does not.
bool singleChoice(const json& standard, const std::string& answer) {
    return standard.is_string() && withoutBlanks(standard.get<std::string>()) == answer;
}

// The letters of a multiple-choice answer as a set: order, commas and blanks do not count.
std::set<char> choiceLetters(const std::string& text) {
    std::set<char> letters;
    for (char c : text)
        if (c != ',' && c != ' ') letters.insert(c);
    return letters;
}

bool multipleChoice(const json& standard, const std::string& answer) {
    std::string text;
    if (standard.is_array()) text = joined(standard, ",");
    if (standard.is_string()) text = standard.get<std::string>();
    const auto letters = choiceLetters(text);
    return !letters.empty() && letters == choiceLetters(answer);
}

// A standard other than "A" or "B" matches nothing, not even an equal answer.
bool trueFalse(const json& standard, const std::string& answer) {
    return standard.is_string() && (standard == "A" || standard == "B") && standard == answer;
}

// Kind 4 joins a list of blanks into one text; kind 10 compares the first blank.
bool fillIn(long long kind, const json& standard, const std::string& answer) {
    if (standard.is_array()) {
        // An empty list has no front() to read, and for kind 4 it would join to "" and match an
        // empty answer.
        if (standard.empty()) return false;
        if (kind == 4) return withTypedApostrophe(joined(standard, "")) == answer;
        return standard.front().is_string() && standard.front().get<std::string>() == answer;
    }
    if (!standard.is_string() || standard.get<std::string>().empty()) return false;
    return withTypedApostrophe(standard.get<std::string>()) == answer;
}

}  // namespace

std::optional<std::map<std::string, std::string>> PaperScoring::answers(const std::string& result,
                                                                        const std::string& pid) {
    auto list = Json::parse(result);
    if (!list || !list->is_array()) return std::nullopt;
    // With the underscore in the prefix, pid "12" turns "12_345" into "345" but leaves "123_45"
    // alone.
    const std::string prefix = pid + "_";
    std::map<std::string, std::string> answers;
    for (const auto& item : *list) {
        if (!item.is_object()) return std::nullopt;
        std::string key = WireValue::text(WireValue::member(item, "k"));
        if (key.starts_with(prefix)) key = key.substr(prefix.size());
        // When a question id comes twice, the later answer wins.
        answers[key] = WireValue::text(WireValue::member(item, "v"));
    }
    return answers;
}

bool PaperScoring::isAnswerable(const json& question) {
    // Keep this set in step with the cases in isRight: a kind listed only here would always count
    // as wrong, and one handled only there would be skipped by score.
    static const std::set<long long> kinds = {1, 2, 3, 4, 7, 10, 11, 12};
    return kinds.count(WireValue::integer(WireValue::member(question, "QTYPE"))) > 0;
}

bool PaperScoring::isRight(const json& question, const std::string& answer) {
    const long long kind = WireValue::integer(WireValue::member(question, "QTYPE"));
    const json& standard = WireValue::member(question, "QANSWER");
    switch (kind) {
        case 1:
        case 12:
            return singleChoice(standard, answer);
        case 2:
            return multipleChoice(standard, answer);
        case 3:
        case 11:
            return trueFalse(standard, answer);
        case 4:
        case 10:
            return fillIn(kind, standard, answer);
        // score gets here only when an answer was given, so any answer earns the full SCORE and a
        // missing one earns nothing.
        case 7:
            return true;
        default:
            return false;
    }
}

PaperScoring::Outcome PaperScoring::score(const std::vector<json>& questions,
                                          const std::map<std::string, std::string>& answers) {
    Outcome outcome;
    for (const auto& question : questions) {
        if (!isAnswerable(question)) continue;
        const std::string eqid = WireValue::text(WireValue::member(question, "EQID"));
        auto given = answers.find(eqid);
        bool right = given != answers.end() && isRight(question, given->second);
        // An unanswered question still gets 0 points and a place in wrong, but no entry in
        // answers.
        if (given != answers.end()) outcome.answers[eqid] = given->second;
        long long points = right ? WireValue::integer(WireValue::member(question, "SCORE")) : 0;
        outcome.points[eqid] = points;
        outcome.score += points;
        if (!right) outcome.wrong.push_back(eqid);
    }
    return outcome;
}
