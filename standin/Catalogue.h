#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "standin/SeedData.h"

// The read-only part of the seed: books, their section lists, papers and questions.
// Books without a section list of their own get the seed's template list, with ids made from
// the book's id, so that every book can be opened and every paper taken.
class Catalogue {
  public:
    struct Paper {
        std::string pid;
        std::string bkid;
        json section;                 // the section record as sent, without seed-only members
        std::vector<json> questions;  // as sent, in order
    };

    // False, with the reason, when a section names a paper or a paper a question that is not
    // in the seed.
    bool load(const SeedData& seed, std::string& error);

    // The books of a grade and term, in subject order.
    json books(long long grade, long long term) const;
    // The section records of a book; empty for an unknown book.
    std::vector<json> sections(const std::string& bkid) const;
    const Paper* paper(const std::string& pid) const;
    // The question with the id, or nothing.
    const json* question(const std::string& eqid) const;

  private:
    bool addBook(const json& book, const json& sectionSeed, const json& papers, std::string& error);

    json books_ = json::array();
    std::map<std::string, std::vector<json>> sections_;  // by book id
    std::map<std::string, Paper> papers_;                // by paper id
    std::map<std::string, json> questions_;              // by question id
};
