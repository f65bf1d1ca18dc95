#include "platform/uikit/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// A break iterator is costly to make and may not be shared between threads.
icu::BreakIterator* iterator() {
    thread_local std::unique_ptr<icu::BreakIterator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    return made.get();
}

// Every code point a break: what is left when the rules cannot be had.
std::vector<LineBreaker::Break> everywhere(std::u32string_view text) {
    std::vector<LineBreaker::Break> out;
    for (std::size_t i = 1; i <= text.size(); ++i) out.push_back({i, text[i - 1] == U'\n'});
    return out;
}

}  // namespace

std::vector<LineBreaker::Break> LineBreaker::breaks(std::u32string_view text) {
    icu::BreakIterator* it = iterator();
    if (!it) return everywhere(text);
    icu::UnicodeString units = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    it->setText(units);
    std::vector<Break> out;
    // UTF-16 positions come in order, so the code point count follows them in one pass.
    std::size_t points = 0;
    int32_t unit = 0;
    for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) {
        points += static_cast<std::size_t>(units.countChar32(unit, at - unit));
        unit = at;
        int32_t status = it->getRuleStatus();
        out.push_back({points, status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT});
    }
    return out;
}
