#pragma once

#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// The wrong-question screen, shown after a re-challenge that still has wrong answers;
// its paper title is the screen's title.
// The test screen hands it the score record and the paper's ids before the push.
class QWJ_CTZZViewController : public FLViewController {
  public:
    using FLViewController::FLViewController;

    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, pid, setPid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    // The score record: "SCORE", "STARTSCORE", "USETIME", "ALLCOUNT", "POSITION", "ERRORCOUNT",
    // "CHGERRORTIME", "PID".
    QW_PROPERTY(json, item, setItem)
};
