#pragma once

#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// The ranking screen: the group ranking of a book (kind 1), the ranking of one paper (kind 2)
// or the weekly star chart (any other kind). Its creator hands it the kind and the key before
// the push; the lists themselves come with the rankings.
class QWJ_SJChallenge_Order : public FLViewController {
  public:
    using FLViewController::FLViewController;

    QW_PROPERTY(int, myType, setMyType)
    QW_PROPERTY(std::string, keyStr, setKeyStr)
    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    QW_PROPERTY(std::string, pid, setPid)
    // The section record of the passed section whose paper ranking this is.
    QW_PROPERTY(json, section_sjchangell_item, setSection_sjchangell_item)
};
