#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/uikit/UITableViewCell.h"

class FLViewController;
class UIImageView;
class UILabel;

// What the rows of the three rankings share: the rank, the nickname, the score and the time of
// one ranking row; each kind names the fields it shows.
class QWJ_OrderCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;

    const Outlets& outlets() override;

    // Fills the row with the ranking row and its rank, counted from 1. The hosting screen is
    // not used.
    void update(const json& row, const std::shared_ptr<FLViewController>& parent, int order);

    // The star image of an "NLEVEL": 1 to 5 stars, any other value none.
    static std::string starImageName(const json& row);

    // Outlets; the count and the stars are those of the kinds that show them.
    std::shared_ptr<UILabel> orderLab;
    std::shared_ptr<UILabel> nameLab;
    std::shared_ptr<UILabel> countNumLab;
    std::shared_ptr<UILabel> scoreLab;
    std::shared_ptr<UILabel> timeLab;
    std::shared_ptr<UIImageView> starImageView;

  protected:
    struct Fields {
        const char* count;  // null: the kind shows no count
        const char* score;
        const char* time;
        bool stars;
    };
    virtual Fields fields() const = 0;
};
