#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/uikit/UITableViewCell.h"

class QWJ_Section_ViewController;
class UIButton;
class UIColor;
class UILabel;

// A section row: the section's title and one button whose title tells its state. The button
// opens the paper ranking of a passed section, or fetches the paper or its wrong questions and
// starts the test screen with them.
class QWJ_SectionCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;

    const Outlets& outlets() override;

    // Configures the row for the record of the list.
    void initial(const std::shared_ptr<QWJ_Section_ViewController>& parent, const json& item);
    void challengeBtn(const id& sender);
    // A paper has come for the record that was tapped; starts the test screen with it.
    void loaded(json&& payload, const std::string& tag, const json& tappedItem);
    void showTitle();
    void titleDisappear();

    std::shared_ptr<QWJ_Section_ViewController> parentViewCtrl() const {
        return parentViewCtrl_.lock();
    }
    const json& myItem() const { return myItem_; }

    // Outlets. The state button's outlet "challengeBtn" is held here, as its action takes
    // the name.
    std::shared_ptr<UILabel> titleLab;
    std::shared_ptr<UIButton> challengeBtn_;

  private:
    void openPaperRanking();
    void requestPaper(const std::string& title);

    // The list does not live on through its rows.
    std::weak_ptr<QWJ_Section_ViewController> parentViewCtrl_;
    json myItem_;
    bool titleTapReady_ = false;
    // The state button's title colour from the interface file, for the states that are not
    // yellow; taken once, before any state has changed it.
    std::shared_ptr<UIColor> plainTitleColor_;
    bool plainTitleColorTaken_ = false;
};
