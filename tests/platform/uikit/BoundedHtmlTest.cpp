/*
 * Feeds markup to BoundedHtml::bound and compares what comes back: well-formed input unchanged,
 * sloppy input with its implied ends written out, and deep or long input held to the caps. Depth
 * is measured by htmlDepth on the returned markup, independently of the code that limits it. The
 * size cap is static state that outlives a test, so the test that lowers it also puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/BoundedHtml.h"
#include "tests/support/HtmlDepth.h"

namespace {

// Wraps inner in the given number of divs, all properly closed, so that depth is the one thing out
// of the ordinary. With levels 2 and inner x the result has two opening tags, x and two closing
// tags.
std::string nested(int levels, const std::string& inner) {
    std::string html;
    for (int i = 0; i < levels; ++i) html += "<div>";
    html += inner;
    for (int i = 0; i < levels; ++i) html += "</div>";
    return html;
}

TEST(BoundedHtmlTest, BalancedMarkupWithinTheCapsIsKeptAsWritten) {
    const char* pages[] = {
        "<p>3<sup>2</sup>=9, x<sub>1</sub></p>",
        "<div class=\"q\"><b>一</b><img src=\"http://h/a.png\" width=\"20\"><br></div>",
        "<style>p > b { color: red; }</style><p>&amp;&lt;</p>",
        "<table><tbody><tr><td>1</td><td>2</td></tr></tbody></table>",
    };
    for (const char* page : pages) EXPECT_EQ(BoundedHtml::bound(page), page);
}

TEST(BoundedHtmlTest, EndsAParserImpliesAreWrittenOut) {
    // Some pairs show which end tag wins. In the b case the end of b closes the div inside it, and
    // the later div end matches nothing and is dropped. In the span case the end of span does not
    // cross the open div, so c still lands inside the div. A tag cut off in the middle of an
    // attribute yields nothing, and table display values in styles become block or inline-block.
    struct Case {
        const char* html;
        const char* bounded;
    } cases[] = {
        {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        {"<p>a<div>b</div>c", "<p>a</p><div>b</div>c"},
        {"<p>a<span>b</p>c", "<p>a<span>b</span></p>c"},
        {"<table><td>1<td>2<tr><td>3</table>",
         "<table><tbody><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></tbody></table>"},
        {"<div><span>a</div>b</span>", "<div><span>a</span></div>b"},
        {"<b>a<div>b</b>c</div>", "<b>a<div>b</div></b>c"},
        {"<span>a<div>b</span>c</div>", "<span>a<div>bc</div></span>"},
        {"<h1>a<h2>b", "<h1>a</h1><h2>b</h2>"},
        {"<p>a<script>document.write('<div>')</script>b", "<p>ab</p>"},
        {"<P CLASS='x\"y'>a", "<p class=\"x&quot;y\">a</p>"},
        {"a < b <!-- <div> --> c<br/>", "a &lt; b  c<br>"},
        {"<svg><circle r='1'/><text>t</text></svg>", "<svg><circle r=\"1\"/><text>t</text></svg>"},
        {"<style><div>x</style>", "<style>&lt;div>x</style>"},
        {"<plaintext><b>&", "<pre>&lt;b>&amp;</pre>"},
        {"<div title=\"cut", ""},
        {"<div style=\"color:red; DISPLAY : table-cell\">x",
         "<div style=\"color:red; DISPLAY :block\">x</div>"},
        {"<span style='display:inline-table;font-family:\"宋体\"'>x",
         "<span style=\"display:inline-block;font-family:&quot;宋体&quot;\">x</span>"},
        {"<div style=\"display&#58;table\">x", "<div>x</div>"},
        {"<style>td { display: table-cell } table td {color:red}</style>",
         "<style>td { display:block} table td {color:red}</style>"},
    };
    for (const auto& c : cases) EXPECT_EQ(BoundedHtml::bound(c.html), c.bounded) << c.html;
}

TEST(BoundedHtmlTest, DeepElementsAreFlattenedIntoTheirAncestorAtTheCap) {
    for (int levels : {60, 62, 63, 1000, 20000}) {
        std::string bounded = BoundedHtml::bound(nested(levels, "<p>题</p>") + "<p>尾</p>");
        std::size_t depth = htmlDepth(bounded);
        EXPECT_LE(depth, BoundedHtml::kMaxDepth) << levels;
        // The document is three levels deeper than its divs, so 60 divs are expected to measure 63
        // as long as the cap is not lower. Checking for equality also catches flattening that
        // begins too early.
        EXPECT_EQ(depth, std::min<std::size_t>(levels + 3, BoundedHtml::kMaxDepth)) << levels;
        // The text of the flattened elements stays, and what follows is back at the top.
        EXPECT_NE(bounded.find("题"), std::string::npos) << levels;
        EXPECT_NE(bounded.find("</div><p>尾</p>"), std::string::npos) << levels;
    }
    // Past the size cap too.
    EXPECT_LE(htmlDepth(BoundedHtml::bound(nested(200000, "题"))), BoundedHtml::kMaxDepth);
    // Unclosed formatting elements and table parts are nested deep by a parser on their own.
    std::string unclosed, tables;
    // The ids make each b differ from the others, and nothing is closed, so 5000 rounds leave
    // 10000 elements open.
    for (int i = 0; i < 5000; ++i) unclosed += "<b id=\"" + std::to_string(i) + "\"><i>x";
    for (int i = 0; i < 5000; ++i) tables += "<table><td>";
    EXPECT_LE(htmlDepth(BoundedHtml::bound(unclosed)), BoundedHtml::kMaxDepth);
    std::string boundedTables = BoundedHtml::bound(tables);
    EXPECT_LE(htmlDepth(boundedTables), BoundedHtml::kMaxDepth);
    // Tables in tables only so deep.
    std::size_t written = 0;
    for (auto at = boundedTables.find("<table>"); at != std::string::npos;
         at = boundedTables.find("<table>", at + 1))
        ++written;
    // Equality shows that nesting is allowed right up to the limit, not merely kept below it.
    EXPECT_EQ(written, BoundedHtml::kMaxTableNesting);
}

TEST(BoundedHtmlTest, TextPastTheSizeCapIsCutWholeCharactersFirst) {
    std::size_t saved = BoundedHtml::maxBytes();
    BoundedHtml::setMaxBytes(10);
    // The third character would bring the count to 12 bytes, past the cap of 10, so it is left out
    // whole. The closing tag is still added, which makes the result 13 bytes long: the cap limits
    // what is read, not what is written.
    EXPECT_EQ(BoundedHtml::bound("<p>一二三四五</p>"), "<p>一二</p>");  // 3 + 2 × 3 bytes
    BoundedHtml::setMaxBytes(0);                                        // not taken
    EXPECT_EQ(BoundedHtml::maxBytes(), 10u);
    BoundedHtml::setMaxBytes(saved);
    EXPECT_EQ(BoundedHtml::maxBytes(), BoundedHtml::kDefaultMaxBytes);
    std::string huge(BoundedHtml::kDefaultMaxBytes * 4, 'a');
    // Plain one-byte letters need no escaping and no added tags, so here the output length equals
    // the cap exactly.
    EXPECT_EQ(BoundedHtml::bound(huge).size(), BoundedHtml::kDefaultMaxBytes);
}

}  // namespace
