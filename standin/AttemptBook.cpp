/*
 * Keeps attempts in a map ordered by attempt id, where a higher id means a newer attempt. Seeded
 * and submitted papers are scored on entry; a replay then changes the stored attempt in place and
 * leaves startScore as it was. The public methods take the mutex themselves, and lastIn() relies
 * on its caller holding it.
 */
#include "standin/AttemptBook.h"

#include <algorithm>

#include "standin/WireValue.h"

namespace {

// The pupil's newest attempt at the paper, from a const or a mutable map.
template <class Attempts>
auto lastIn(Attempts& attempts, const std::string& userId, const std::string& pid)
    -> decltype(&attempts.begin()->second) {
    // Walks from the highest id down, so with attempts 3 and 7 at the same paper, 7 is found
    // first.
    for (auto it = attempts.rbegin(); it != attempts.rend(); ++it)
        if (it->second.userId == userId && it->second.pid == pid) return &it->second;
    return nullptr;
}

}  // namespace

bool AttemptBook::load(const json& attempts, long long firstSeqid, const Catalogue& catalogue,
                       std::string& error) {
    std::lock_guard lock(mutex_);
    attempts_.clear();
    // Ids start at 1 or higher. With firstSeqid 100 and seeds 7 and 40, the next id stays 100; a
    // seed 120 raises it to 121.
    nextSeqid_ = std::max(firstSeqid, 1LL);
    for (const auto& seeded : attempts) {
        const std::string pid = WireValue::text(WireValue::member(seeded, "PID"));
        const Catalogue::Paper* paper = catalogue.paper(pid);
        // The scorer reads answers from JSON text, so the seeded value is written back to text
        // first.
        auto answers = PaperScoring::answers(Json::write(WireValue::member(seeded, "result")), pid);
        long long seqid = WireValue::integer(WireValue::member(seeded, "SEQID"));
        // Loading stops at the first bad entry, and those before it stay in the book.
        if (!paper || !answers || seqid <= 0) {
            error = "a seeded attempt names no known paper, answers or SEQID: " + pid;
            return false;
        }
        Attempt attempt;
        attempt.seqid = seqid;
        attempt.userId = WireValue::text(WireValue::member(seeded, "STUDYNO"));
        attempt.pid = pid;
        attempt.utime = WireValue::integer(WireValue::member(seeded, "utime"));
        attempt.stime = WireValue::text(WireValue::member(seeded, "stime"));
        attempt.now = PaperScoring::score(paper->questions, *answers);
        attempt.startScore = attempt.now.score;
        // A repeated SEQID replaces the earlier entry.
        attempts_[seqid] = std::move(attempt);
        nextSeqid_ = std::max(nextSeqid_, seqid + 1);
    }
    return true;
}

long long AttemptBook::submit(const std::string& userId, const Catalogue::Paper& paper,
                              const std::map<std::string, std::string>& answers, long long utime,
                              const std::string& stime) {
    Attempt attempt;
    attempt.userId = userId;
    attempt.pid = paper.pid;
    attempt.utime = utime;
    attempt.stime = stime;
    // Scoring touches no shared state and is done before the lock is taken.
    attempt.now = PaperScoring::score(paper.questions, answers);
    attempt.startScore = attempt.now.score;
    std::lock_guard lock(mutex_);
    attempt.seqid = nextSeqid_++;
    attempts_[attempt.seqid] = attempt;
    return attempt.seqid;
}

std::optional<Attempt> AttemptBook::replay(const std::string& userId, const Catalogue::Paper& paper,
                                           long long seqid,
                                           const std::map<std::string, std::string>& answers,
                                           long long utime) {
    std::lock_guard lock(mutex_);
    auto byId = attempts_.find(seqid);
    bool own =
        byId != attempts_.end() && byId->second.userId == userId && byId->second.pid == paper.pid;
    // An id that belongs to another pupil or paper is treated like an unknown one.
    Attempt* attempt = own ? &byId->second : lastIn(attempts_, userId, paper.pid);
    if (!attempt) return std::nullopt;
    // Only the questions still wrong are fought again; the rest keep their answers.
    std::vector<json> again;
    for (const auto& question : paper.questions) {
        const std::string eqid = WireValue::text(WireValue::member(question, "EQID"));
        auto& wrong = attempt->now.wrong;
        if (std::find(wrong.begin(), wrong.end(), eqid) != wrong.end()) again.push_back(question);
    }
    // The outcome covers just the questions fought again, so answers sent for others have no
    // effect. With 6 points so far and 2 won here, the score becomes 8.
    PaperScoring::Outcome outcome = PaperScoring::score(again, answers);
    for (const auto& [eqid, answer] : outcome.answers) attempt->now.answers[eqid] = answer;
    for (const auto& [eqid, points] : outcome.points) attempt->now.points[eqid] = points;
    attempt->now.score += outcome.score;
    // Replaced, not merged: what is still wrong now is a subset of the earlier list, which had to
    // be read before this line.
    attempt->now.wrong = outcome.wrong;
    attempt->replays += 1;
    attempt->replayUtime = utime;
    return *attempt;
}

std::optional<Attempt> AttemptBook::last(const std::string& userId, const std::string& pid) const {
    std::lock_guard lock(mutex_);
    const Attempt* attempt = lastIn(attempts_, userId, pid);
    if (!attempt) return std::nullopt;
    return *attempt;
}

std::optional<Attempt> AttemptBook::find(const std::string& userId, long long seqid,
                                         const std::string& pid) const {
    {
        std::lock_guard lock(mutex_);
        auto byId = attempts_.find(seqid);
        if (byId != attempts_.end() && byId->second.userId == userId &&
            (pid.empty() || byId->second.pid == pid))
            return byId->second;
    }
    // last() locks the mutex again, and a std::mutex is not recursive, so the block above must
    // have released it.
    return last(userId, pid);
}

std::vector<Attempt> AttemptBook::lastAttempts() const {
    std::lock_guard lock(mutex_);
    std::map<std::pair<std::string, std::string>, const Attempt*> latest;
    // Ids ascend, so a later attempt overwrites the earlier one under the same pupil and paper.
    // The pointers hold while the lock does.
    for (const auto& [seqid, attempt] : attempts_) latest[{attempt.userId, attempt.pid}] = &attempt;
    std::vector<Attempt> list;
    for (const auto& [key, attempt] : latest) list.push_back(*attempt);
    // The map is ordered by pupil and paper, so age order has to be restored.
    std::sort(list.begin(), list.end(),
              [](const Attempt& a, const Attempt& b) { return a.seqid < b.seqid; });
    return list;
}
