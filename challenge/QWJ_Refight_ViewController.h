#pragma once

#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// The re-fight screen, shown after a first attempt with wrong answers.
// The test screen hands it the score record and the paper's ids before the push.
class QWJ_Refight_ViewController : public FLViewController {
  public:
    using FLViewController::FLViewController;

    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, pid, setPid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    QW_PROPERTY(std::string, qwj_Reflght_title, setQwj_Reflght_title)
    // The score record: "SCORE", "STARTSCORE", "USETIME", "ALLCOUNT", "POSITION", "ERRORCOUNT",
    // "CHGERRORTIME", "PID".
    QW_PROPERTY(json, item, setItem)
};
