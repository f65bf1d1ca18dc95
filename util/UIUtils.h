#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITableViewCell.h"

class UITableView;
class UIColor;
class UIView;

// Table cells from interface files.
class UIUtils {
  public:
    // A reused cell of the table with the file's name as identifier (tag 0), or a new cell, the
    // first object of the file (tag 1, no selection style); nothing when the file does not load
    // or holds no cell.
    static std::shared_ptr<UITableViewCell> newCellByNibName(
        const std::shared_ptr<UITableView>& table, const std::string& nibName);
    static std::shared_ptr<UITableViewCell> newCellByNibName(
        const std::shared_ptr<UITableView>& table, const std::string& nibName,
        UITableViewCellSelectionStyle style);

    static std::shared_ptr<UIColor> getNaviTintColor();
    // Puts the reading settings back to their defaults.
    static void recoverSetting();
    // The face codes "[newem23.N]" (1 to 40) and "[newem2.N]" (1 to 88) as bundle images.
    static std::string replaceFace(const std::string& text);
    // 18, 16 or 14 for the setting "font_size" "big", "mid" or "sml"; 0 otherwise.
    static int getFontSize();
    // Local time as "yyyy-MM-dd HH:mm".
    static std::string getTimeString(long long secondsSince1970);
    // Has a remote image view load the address, sized by "w=…&h=…" when both sizes are
    // positive; any other view is left alone.
    static void setImage(const std::string& address, const std::shared_ptr<UIView>& imageView);
    static void setImage(const std::string& address, const std::shared_ptr<UIView>& imageView,
                         int w, int h);
    static void setImageForButton(const std::string& address, const std::shared_ptr<UIView>& button,
                                  int w, int h);
    static std::string getSex(const std::string& code);
    static std::string getDifficulty(const std::string& code);
    static std::string getCaiyiDesc(const std::string& code);
    static const std::vector<std::string>& getGradeArray();
    static const std::vector<std::string>& getTermArray();
    static const std::vector<std::string>& getSubjectArray();
};
