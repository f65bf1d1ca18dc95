#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "standin/AttemptBook.h"
#include "standin/Catalogue.h"
#include "standin/PupilRegistry.h"
#include "standin/SeedData.h"

// What the operations answer from: the read-only catalogue, and the pupils and attempts that
// requests change. Built from the seed when the stand-in opens.
class StandinState {
  public:
    // False, with the reason, when the seed is incomplete or inconsistent.
    bool load(const SeedData& seed, std::string& error);

    const Catalogue& catalogue() const { return catalogue_; }
    PupilRegistry& pupils() { return pupils_; }
    AttemptBook& attempts() { return attempts_; }
    // Seed documents read as they stand: "challenge", "areas", "rankings", "activities", "store".
    const json& seed(const std::string& name) const;

    // The version the store lookup answers: the seed's ("store.json"), unless replaced (an
    // equal one to the client's, say). Nothing goes back to the seed's.
    std::string storeVersion() const;
    void setStoreVersion(std::optional<std::string> version);

  private:
    Catalogue catalogue_;
    PupilRegistry pupils_;
    AttemptBook attempts_;
    const SeedData* seed_ = nullptr;
    mutable std::mutex storeMutex_;
    std::optional<std::string> storeVersion_;
};
