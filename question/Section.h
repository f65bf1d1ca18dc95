#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"

// A textbook section record; the section list itself reads its records as dictionaries.
class Section {
  public:
    QW_PROPERTY(std::string, BMID, setBMID)
    QW_PROPERTY(std::string, TITLE, setTITLE)
    QW_PROPERTY(std::string, TYPECODE, setTYPECODE)
    QW_PROPERTY(std::string, VSNO, setVSNO)
    QW_PROPERTY(std::string, ISBUY, setISBUY)
    QW_PROPERTY(std::string, FEECODE, setFEECODE)
    QW_PROPERTY(std::string, ISPACKET, setISPACKET)
    QW_PROPERTY(std::string, BKNOWLEDGE, setBKNOWLEDGE)

    // The list the JSON text holds; nothing for a missing, empty, non-JSON or non-list text.
    static std::optional<json> gotks(const std::optional<std::string>& text);
};
