#pragma once

#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// The result screen, shown when the scored attempt has no wrong answers.
// The test screen hands it the score record and the paper's ids before the push.
class QWJ_Result_ViewController : public FLViewController {
  public:
    using FLViewController::FLViewController;

    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    QW_PROPERTY(std::string, pid, setPid)
    QW_PROPERTY(std::string, groupTitle, setGroupTitle)
    // The score record: "SCORE", "STARTSCORE", "USETIME", "ALLCOUNT", "POSITION", "ERRORCOUNT",
    // "CHGERRORTIME", "PID".
    QW_PROPERTY(json, item, setItem)
};
