/*
 * Turns the seed into lookup tables: questions by EQID, sections by book and papers by PID. load()
 * fills the questions first because addBook() resolves each paper's question ids against them. The
 * lookups afterwards only read.
 */
#include "standin/Catalogue.h"

#include "standin/WireValue.h"

namespace {

// The seed names the paper content of a section under this member; it is not sent.
constexpr const char* kPaperMember = "PAPER";

}  // namespace

bool Catalogue::load(const SeedData& seed, std::string& error) {
    // A repeated EQID keeps the last record.
    for (const auto& question : seed.get("questions"))
        questions_[WireValue::text(WireValue::member(question, "EQID"))] = question;
    const json& sectionSeed = seed.get("sections");
    const json& papers = seed.get("papers");
    for (const auto& book : seed.get("books")) {
        if (!addBook(book, sectionSeed, papers, error)) return false;
        books_.push_back(book);
    }
    return true;
}

bool Catalogue::addBook(const json& book, const json& sectionSeed, const json& papers,
                        std::string& error) {
    const std::string bkid = WireValue::text(WireValue::member(book, "BKID"));
    const json& own = WireValue::member(WireValue::member(sectionSeed, "byBook"), bkid);
    // A book with its own array uses it even when it is empty; otherwise it gets the shared
    // template.
    const json& rows = own.is_array() ? own : WireValue::member(sectionSeed, "template");
    const std::map<std::string, std::string> names = {
        {"BKID", bkid}, {"BKNAME", WireValue::text(WireValue::member(book, "BKNAME"))}};
    auto& list = sections_[bkid];
    for (const auto& seeded : rows) {
        // Substitution fits a template row to this book. Papers are keyed by PID, so rows of two
        // books that end up with the same PID would replace one another.
        json row = WireValue::substitute(seeded, names);
        // Read before the erase below, which keeps this member out of the rows handed to callers.
        std::string content = WireValue::text(WireValue::member(row, kPaperMember));
        row.erase(kPaperMember);
        list.push_back(row);
        // Such a section is listed, but paper() gives null for its PID.
        if (content.empty()) continue;
        Paper paper{WireValue::text(row["PID"]), bkid, row, {}};
        for (const auto& eqid : WireValue::member(papers, content)) {
            const json* record = question(WireValue::text(eqid));
            if (!record) {
                error = "paper " + content + " names the unknown question " + eqid.dump();
                return false;
            }
            // The record is copied, so the paper doesn't depend on the question table later.
            paper.questions.push_back(*record);
        }
        if (paper.questions.empty()) {
            error = "section " + paper.pid + " names the unknown or empty paper " + content;
            return false;
        }
        papers_[paper.pid] = std::move(paper);
    }
    return true;
}

json Catalogue::books(long long grade, long long term) const {
    json list = json::array();
    for (const auto& book : books_)
        if (WireValue::integer(WireValue::member(book, "GRADEID")) == grade &&
            WireValue::integer(WireValue::member(book, "TERM")) == term)
            list.push_back(book);
    return list;
}

std::vector<json> Catalogue::sections(const std::string& bkid) const {
    auto found = sections_.find(bkid);
    return found == sections_.end() ? std::vector<json>() : found->second;
}

// The pointer leads into the map and is valid as long as the catalogue lives and the entry stays;
// adding other papers doesn't move it.
const Catalogue::Paper* Catalogue::paper(const std::string& pid) const {
    auto found = papers_.find(pid);
    return found == papers_.end() ? nullptr : &found->second;
}

const json* Catalogue::question(const std::string& eqid) const {
    auto found = questions_.find(eqid);
    return found == questions_.end() ? nullptr : &found->second;
}
