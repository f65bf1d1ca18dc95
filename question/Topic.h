#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// One question, filled from a question record of the service.
class Topic {
  public:
    QW_PROPERTY(std::string, SCORE, setSCORE)
    QW_PROPERTY(std::string, EQID, setEQID)
    QW_PROPERTY(int, TIMELINE, setTIMELINE)
    QW_PROPERTY(int, QTYPE, setQTYPE)
    QW_PROPERTY(std::string, QCONTENT, setQCONTENT)
    QW_PROPERTY(int, OPTIONSNUM, setOPTIONSNUM)
    QW_PROPERTY(std::string, ANALYTIC, setANALYTIC)
    QW_PROPERTY(json, EQLIST, setEQLIST)
    QW_PROPERTY(json, QANSWER, setQANSWER)
    QW_PROPERTY(std::string, TOPICAUDIO, setTOPICAUDIO)
    QW_PROPERTY(std::string, ANALYTICVIDEO, setANALYTICVIDEO)
    QW_PROPERTY(std::string, VIDEO, setVIDEO)
    QW_PROPERTY(std::string, PREVIEW, setPREVIEW)
    QW_PROPERTY(std::string, ISENCRYPTED, setISENCRYPTED)
    QW_PROPERTY(int, REWIND, setREWIND)
    QW_PROPERTY(int, FORWARD, setFORWARD)
    QW_PROPERTY(std::string, BKNOWLEDGE, setBKNOWLEDGE)
    QW_PROPERTY(bool, isdown, setIsdown)
    QW_PROPERTY(bool, isremote, setIsremote)

    // Fills the question from a record (an object; anything else leaves it empty).
    Topic& loadWithDictionary(const json& record);

    // The standard answer as display text.
    std::string correctAnswer() const;
    // The choice test.
    bool isCorrect(const std::string& answer) const;
    // The true/false test; chooseTrue is the pupil's choice.
    bool isCorrectForBool(bool chooseTrue) const;
    // The fill-in test against the blank at the index.
    bool isCorrectForFill(const std::string& answer, int index) const;

    // A fixed sample paper of kinds 1 to 7.
    static std::vector<std::shared_ptr<Topic>> allocTopicList();

  private:
    // The standard answer as one text: a text as is, a list of texts joined with the separator;
    // nothing for a list with another element or any other value.
    std::optional<std::string> joinedAnswer(const std::string& separator) const;
};
