/*
 * Describes the keyboard as rows of cells measured in letter keys and stretches them over a panel.
 * keys() gets its rows from rowsOf(), which chooses the layer, the case and the return caption
 * from the state, and gives each cell a frame. keyAt() then searches such a list for a touch.
 * Nothing is kept between calls, so a changed state or panel needs a new list.
 */
#include "platform/uikit/KeyboardLayout.h"

#include <cctype>
#include <set>
#include <utility>

namespace {

using Action = KeyboardLayout::Action;
using Layer = KeyboardLayout::Layer;

// A key of a row, its width in letter keys.
struct Cell {
    Action action;
    std::string text;
    // A key of several units also covers the gaps that would lie between them.
    double units = 1;
};
using Row = std::vector<Cell>;

Row characters(const std::string& keys) {
    Row row;
    // Each byte becomes a key, so the string must hold ASCII characters only.
    for (char key : keys) row.push_back({Action::Character, std::string(1, key)});
    return row;
}

Row withEnds(Cell left, const std::string& keys, Cell right) {
    Row row = characters(keys);
    row.insert(row.begin(), std::move(left));
    row.push_back(std::move(right));
    return row;
}

Row bottomRow(const std::string& switchCaption, const std::string& returnCaption) {
    // The widths add up to ten units, as wide as a row of ten letters.
    return {{Action::SwitchLayer, switchCaption, 2.5},
            {Action::Space, "空格", 5},
            {Action::Return, returnCaption, 2.5}};
}

std::vector<Row> rowsOf(const KeyboardLayout::State& state) {
    const std::string back = KeyboardLayout::returnCaption(state.returnKey);
    if (state.layer == Layer::Digits)
        return {characters("1234567890"), characters("-/:;()$&@\""),
                withEnds({Action::Character, "_"}, ".,?!'+=", {Action::Delete, "⌫", 2}),
                bottomRow("ABC", back)};
    // The rows take 10, 9, 1.5 + 7 + 1.5 = 10 and again 10 units; the row of nine ends up centred.
    std::vector<Row> rows = {
        characters("qwertyuiop"), characters("asdfghjkl"),
        withEnds({Action::Shift, "⇧", 1.5}, "zxcvbnm", {Action::Delete, "⌫", 1.5}),
        bottomRow("123", back)};
    if (!state.shifted) return rows;
    for (auto& row : rows) {
        for (auto& cell : row) {
            // Only letters change; the other cells hold captions. The digits layer has returned
            // before this point, so shift has no effect on it.
            if (cell.action != Action::Character) continue;
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values.
            cell.text[0] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(cell.text[0])));
        }
    }
    return rows;
}

}  // namespace

std::vector<KeyboardLayout::Key> KeyboardLayout::keys(const State& state, const CGRect& panel) {
    const auto rows = rowsOf(state);
    // Ten units share the width with eleven gaps, nine between keys and one at each edge: for 320
    // points (320 − 66) / 10 = 25.4.
    const double unit = (panel.size.width - 11 * kGap) / 10;
    // Four rows have five gaps: a height of 216 gives (216 − 30) / 4 = 46.5.
    const double rowHeight = (panel.size.height - (rows.size() + 1) * kGap) / rows.size();
    std::vector<Key> keys;
    double y = panel.minY() + kGap;
    for (const auto& row : rows) {
        // Each cell adds a gap after itself and the last needs none, hence the start below zero.
        // With a unit of 25.4, ten keys take 254 + 60 − 6 = 308 and start at 6; nine take 276.6
        // and start at 21.7.
        double width = -kGap;
        for (const auto& cell : row) width += cell.units * unit + cell.units * kGap;
        double x = panel.minX() + (panel.size.width - width) / 2;
        for (const auto& cell : row) {
            // A key of 1.5 units is 38.1 + 3 = 41.1 wide, which keeps the right edges of full rows
            // in line.
            double keyWidth = cell.units * unit + (cell.units - 1) * kGap;
            keys.push_back({cell.action, cell.text, CGRectMake(x, y, keyWidth, rowHeight)});
            x += keyWidth + kGap;
        }
        y += rowHeight + kGap;
    }
    return keys;
}

std::optional<KeyboardLayout::Key> KeyboardLayout::keyAt(const std::vector<Key>& keys,
                                                         CGPoint point) {
    for (const auto& key : keys) {
        // Half a gap is added on every side, so neighbouring keys meet in the middle of the gap
        // and a touch there goes to the nearer one.
        CGRect reach = CGRectMake(key.frame.minX() - kGap / 2, key.frame.minY() - kGap / 2,
                                  key.frame.size.width + kGap, key.frame.size.height + kGap);
        if (reach.contains(point)) return key;
    }
    return std::nullopt;
}

KeyboardLayout::Layer KeyboardLayout::firstLayerFor(const std::string& keyboardTypeName) {
    static const std::set<std::string> numeric = {"numberPad", "phonePad", "decimalPad",
                                                  "numbersAndPunctuation", "asciiCapableNumberPad"};
    // The match is exact; a name outside the set starts on letters.
    return numeric.count(keyboardTypeName) ? Layer::Digits : Layer::Letters;
}

std::string KeyboardLayout::returnCaption(const std::string& returnKey) {
    static const std::pair<const char*, const char*> captions[] = {
        {"done", "完成"}, {"next", "下一项"}, {"go", "前往"},   {"search", "搜索"},
        {"send", "发送"}, {"join", "加入"},   {"route", "路线"}};
    for (const auto& [name, caption] : captions) {
        // Compares the characters, since one side is a std::string. A name not in the table,
        // "default" among them, falls through to the line-break caption.
        if (returnKey == name) return caption;
    }
    return "换行";
}
