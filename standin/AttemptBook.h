#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "standin/Catalogue.h"
#include "standin/PaperScoring.h"

// One attempt at a paper: the first submission and what later re-challenges of its wrong
// questions changed.
struct Attempt {
    long long seqid = 0;
    std::string userId;
    std::string pid;
    long long utime = 0;
    std::string stime;
    long long startScore = 0;   // the first submission's points
    PaperScoring::Outcome now;  // answers, points and the questions still wrong
    long long replays = 0;
    long long replayUtime = 0;
};

// Every attempt, kept in memory under its attempt id. Safe to use from any thread; reads give
// copies.
class AttemptBook {
  public:
    // The seeded attempts (a list of {"STUDYNO","PID","SEQID","utime","stime","result"}),
    // scored as if they had been submitted; new ids start above them and `firstSeqid`.
    bool load(const json& attempts, long long firstSeqid, const Catalogue& catalogue,
              std::string& error);

    // A first attempt; gives its new id.
    long long submit(const std::string& userId, const Catalogue::Paper& paper,
                     const std::map<std::string, std::string>& answers, long long utime,
                     const std::string& stime);
    // A re-challenge of the attempt's wrong questions (the pupil's last attempt at the paper
    // when the id is not one of the pupil's attempts at it). Nothing when there is none.
    std::optional<Attempt> replay(const std::string& userId, const Catalogue::Paper& paper,
                                  long long seqid,
                                  const std::map<std::string, std::string>& answers,
                                  long long utime);

    std::optional<Attempt> last(const std::string& userId, const std::string& pid) const;
    // The attempt by its id, or the pupil's last one at the paper.
    std::optional<Attempt> find(const std::string& userId, long long seqid,
                                const std::string& pid) const;
    // Each pupil's last attempt at each paper, oldest first.
    std::vector<Attempt> lastAttempts() const;

  private:
    mutable std::mutex mutex_;
    std::map<long long, Attempt> attempts_;
    long long nextSeqid_ = 1;
};
