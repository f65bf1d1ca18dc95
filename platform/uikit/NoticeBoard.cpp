/*
 * Holds one process-wide list of notices, with at most one entry per owner. Owners are compared by
 * address and not dereferenced, so a panel must remove its notice before it is destroyed, or the
 * entry stays behind.
 */
#include "platform/uikit/NoticeBoard.h"

#include <algorithm>
#include <utility>

namespace {
std::vector<std::pair<const void*, Notice>>& board() {
    static std::vector<std::pair<const void*, Notice>> notices;
    return notices;
}
}  // namespace

// An update replaces the notice in place: with A and B up, showing A again leaves A first.
void NoticeBoard::show(const void* owner, Notice notice) {
    auto& all = board();
    auto found =
        std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.first == owner; });
    if (found != all.end()) {
        found->second = std::move(notice);
        return;
    }
    all.emplace_back(owner, std::move(notice));
}

void NoticeBoard::remove(const void* owner) {
    std::erase_if(board(), [&](const auto& e) { return e.first == owner; });
}

std::vector<Notice> NoticeBoard::current() {
    std::vector<Notice> out;
    for (const auto& [owner, notice] : board()) out.push_back(notice);
    return out;
}

void NoticeBoard::clear() {
    board().clear();
}
