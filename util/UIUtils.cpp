/*
 * Gathers helpers for the screens: making table cells from interface files, starting remote image
 * loads, turning face codes into image tags, and giving settings, codes and lists their display
 * form. The image setters share one way of adding a size to the address, and the code tables share
 * one lookup. Apart from the stored user settings, the helpers share just constant tables built at
 * first use.
 */
#include "util/UIUtils.h"

#include <map>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableView.h"
#include "ui/FLButtonView.h"
#include "ui/FLImageView.h"

std::shared_ptr<UITableViewCell> UIUtils::newCellByNibName(
    const std::shared_ptr<UITableView>& table, const std::string& nibName) {
    return newCellByNibName(table, nibName, UITableViewCellSelectionStyle::None);
}

std::shared_ptr<UITableViewCell> UIUtils::newCellByNibName(
    const std::shared_ptr<UITableView>& table, const std::string& nibName,
    UITableViewCellSelectionStyle style) {
    // The file name doubles as the reuse identifier. No identifier is set on a new cell here, so
    // reuse depends on the one in the interface file being the same name.
    if (auto reused = table->dequeueReusableCellWithIdentifier(nibName)) {
        // The tag lets the caller tell a reused cell (0) from a fresh one (1). The style asked for
        // is not applied to a reused cell.
        reused->setTag(0);
        return reused;
    }
    auto load = InterfaceLoader::load(nibName, nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    // Just the first object is considered; a file that starts with some other object gives nullptr
    // even if a cell follows.
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(load.objects.front());
    if (!cell) return nullptr;
    cell->setSelectionStyle(style);
    cell->setTag(1);
    return cell;
}

namespace {

// The address with the size query added when both sizes are positive.
std::string sizedAddress(const std::string& address, int w, int h) {
    if (w <= 0 || h <= 0) return address;
    // Keeps an existing query: "a.png" at 80 by 60 becomes "a.png?w=80&h=60", while "a.png?v=1"
    // becomes "a.png?v=1&w=80&h=60".
    char joint = address.find('?') == std::string::npos ? '?' : '&';
    return address + joint + "w=" + std::to_string(w) + "&h=" + std::to_string(h);
}

std::string lookup(const std::map<std::string, std::string>& table, const std::string& code) {
    auto found = table.find(code);
    return found == table.end() ? std::string() : found->second;
}

void replaceFaces(std::string& text, const std::string& family, int count) {
    for (int n = 1; n <= count; ++n) {
        // The dot and closing bracket make each code distinct: "[newem2.1]" is not found inside
        // "[newem2.12]", nor does family newem2 match "[newem23.1]". The order of the replacements
        // therefore does not matter.
        std::string code = "[" + family + "." + std::to_string(n) + "]";
        std::string image = "<img src=\"bundle://" + family + "." + std::to_string(n) + ".gif\"/>";
        text = Text::replacingAll(text, code, image);
    }
}

}  // namespace

std::shared_ptr<UIColor> UIUtils::getNaviTintColor() {
    return UIColor::colorWithRed(0, 0.58203125, 0.69921875, 1);
}

void UIUtils::recoverSetting() {
    auto& defaults = UserDefaults::standard();
    defaults.set("auto_download_picture", "1");
    // Removed and not set, so whoever reads this key must cope with its absence.
    defaults.remove("auto_full_screen");
    // "mid" makes getFontSize return 16 after a reset.
    defaults.set("font_size", "mid");
    defaults.set("histroy_number", "20");
}

std::string UIUtils::replaceFace(const std::string& text) {
    std::string out = text;
    replaceFaces(out, "newem23", 40);
    replaceFaces(out, "newem2", 88);
    return out;
}

int UIUtils::getFontSize() {
    static const std::map<std::string, int> sizes = {{"big", 18}, {"mid", 16}, {"sml", 14}};
    auto setting = UserDefaults::standard().string("font_size");
    // Callers must be ready for 0, which stands for a setting that is absent or unknown and is no
    // usable size.
    if (!setting) return 0;
    auto found = sizes.find(*setting);
    return found == sizes.end() ? 0 : found->second;
}

std::string UIUtils::getTimeString(long long secondsSince1970) {
    // Expects seconds; a millisecond timestamp would give a date tens of thousands of years ahead.
    return DateFormatter::format(static_cast<double>(secondsSince1970), "yyyy-MM-dd HH:mm");
}

void UIUtils::setImage(const std::string& address, const std::shared_ptr<UIView>& imageView) {
    // Zero sizes make sizedAddress return the address unchanged.
    setImage(address, imageView, 0, 0);
}

void UIUtils::setImage(const std::string& address, const std::shared_ptr<UIView>& imageView, int w,
                       int h) {
    // An empty address leaves the view as it is; an earlier picture is not cleared.
    if (address.empty()) return;
    if (auto view = std::dynamic_pointer_cast<FLImageView>(imageView))
        view->loadImageAtURLString(sizedAddress(address, w, h), nullptr);
}

void UIUtils::setImageForButton(const std::string& address, const std::shared_ptr<UIView>& button,
                                int w, int h) {
    if (address.empty()) return;
    // A null pointer or another kind of view fails the cast and is passed over silently.
    if (auto view = std::dynamic_pointer_cast<FLButtonView>(button))
        view->loadImageAtURLString(sizedAddress(address, w, h), nullptr);
}

std::string UIUtils::getSex(const std::string& code) {
    // Every code other than "1", the empty one included, gives the second text.
    return code == "1" ? "男" : "女";
}

std::string UIUtils::getDifficulty(const std::string& code) {
    static const std::map<std::string, std::string> table = {
        {"1", "难度: 难"}, {"2", "难度: 中"}, {"3", "难度: 易"}};
    // An unknown code gives an empty text, with no label in front.
    return lookup(table, code);
}

std::string UIUtils::getCaiyiDesc(const std::string& code) {
    static const std::map<std::string, std::string> table = {{"1", "作  文"}, {"2", "书  法"},
                                                             {"3", "绘  画"}, {"4", "才  艺"},
                                                             {"5", "摄  影"}, {"6", "科  技"}};
    return lookup(table, code);
}

const std::vector<std::string>& UIUtils::getGradeArray() {
    // Built once and returned by reference, so callers share one list that lasts until exit.
    // Positions count from 0: index 6 is "七年级".
    static const std::vector<std::string> grades = {
        "一年级", "二年级", "三年级", "四年级", "五年级", "六年级", "七年级", "八年级", "九年级"};
    return grades;
}

const std::vector<std::string>& UIUtils::getTermArray() {
    static const std::vector<std::string> terms = {"上学期", "下学期"};
    return terms;
}

const std::vector<std::string>& UIUtils::getSubjectArray() {
    // The order fixes each subject's index, so inserting an entry shifts those after it.
    static const std::vector<std::string> subjects = {"语文", "数学", "英语", "物理", "化学"};
    return subjects;
}
