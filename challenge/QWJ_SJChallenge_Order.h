#pragma once

#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "service/ApiDelegate.h"

class PaiHangBang_List;
class UIButton;
class UILabel;
class UIView;

// The ranking screen: the group ranking of a book (kind 1), the ranking of one paper (kind 2)
// or the weekly star chart (any other kind), in a list the pupil can pull to refresh. Its
// opener hands it the kind and the key before the push. The paper ranking also opens the
// pupil's own recorded attempt of the paper for review.
class QWJ_SJChallenge_Order : public FLViewController, public ApiDelegate, public ApiErrorDelegate {
  public:
    using FLViewController::FLViewController;

    QW_PROPERTY(int, myType, setMyType)
    // The book id (group ranking) or the paper id (paper ranking).
    QW_PROPERTY(std::string, keyStr, setKeyStr)
    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    QW_PROPERTY(std::string, pid, setPid)
    // The section record of the passed section whose paper ranking this is.
    QW_PROPERTY(json, section_sjchangell_item, setSection_sjchangell_item)

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void backBtn(const id& sender);
    void lookTestOrderBtn(const id& sender);
    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;

    // Outlets.
    std::shared_ptr<UILabel> typeLab;
    std::shared_ptr<UIView> viewWhite_1;
    std::shared_ptr<UIView> viewWhite_2;
    std::shared_ptr<UIButton> lookTestOrderBtn_;

    std::shared_ptr<PaiHangBang_List> paiHangBangList;

  private:
    // The panels' frames and the list's by the display's height and the system version.
    CGRect layOutPanels();
};
