#include "platform/foundation/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Reading {
    std::string text;
    std::optional<double> leading;
    std::optional<double> whole;
};

const std::vector<Reading>& readings() {
    static const std::vector<Reading> table = {
        {"12.5", 12.5, 12.5},
        {" 12.5分", 12.5, std::nullopt},
        {"-3.25", -3.25, -3.25},
        {"+7", 7, 7},
        {"6.1.3", 6.1, std::nullopt},
        {".5", 0.5, 0.5},
        {"1e3", 1000, 1000},
        {"12,5", 12, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    return table;
}

void expectReadingsAndForms() {
    for (const Reading& r : readings()) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(NumberText::leading(r.text), r.leading);
        EXPECT_EQ(NumberText::parse(r.text), r.whole);
    }
    EXPECT_EQ(NumberText::format(0.5), "0.5");
    EXPECT_EQ(NumberText::format(17.0), "17");
    EXPECT_EQ(NumberText::format(-3.25), "-3.25");
    EXPECT_EQ(NumberText::format(1.0 / 3, 6), "0.333333");
    EXPECT_EQ(NumberText::format(123456789.0, 6), "1.23457e+08");
}

// A C++ locale that writes a comma before the fraction, as German or French do.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(NumberTextTest, ReadsAndWritesWithAPointInTheClassicLocale) {
    expectReadingsAndForms();
}

TEST(NumberTextTest, ReadsAndWritesWithAPointWhateverLocaleTheProcessRunsIn) {
    // The C++ side: a global locale with a comma is always possible.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    expectReadingsAndForms();
    std::locale::global(before);
    // The C side (what strtod and printf follow) needs an installed comma locale; machines
    // without one (a bare container has only C and POSIX) test the C++ side alone.
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "ru_RU.UTF-8", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            found = name;
            break;
        }
    }
    if (!found) GTEST_SKIP() << "no comma-decimal C locale installed; the C++ side passed";
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',') << found;
    expectReadingsAndForms();
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
