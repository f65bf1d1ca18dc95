/*
 * Builds the catalogue, pupils and attempts from the seed, and answers the store version from a
 * replacement or else from the seed.
 */
#include "standin/StandinState.h"

#include "standin/WireValue.h"

bool StandinState::load(const SeedData& seed, std::string& error) {
    for (const char* name : {"pupils", "challenge", "books", "sections", "papers", "questions"}) {
        if (seed.get(name).is_null()) {
            error = std::string("the seed lacks ") + name + ".json";
            return false;
        }
    }
    // Only the pointer is kept, so the seed must outlive this state.
    seed_ = &seed;
    const json& challenge = seed.get("challenge");
    long long firstSeqid = WireValue::integer(WireValue::member(challenge, "firstSeqid"));
    // The catalogue comes first because the attempts are loaded against it; the first failure
    // stops the chain.
    return catalogue_.load(seed, error) && pupils_.load(seed.get("pupils"), challenge, error) &&
           attempts_.load(seed.get("attempts"), firstSeqid, catalogue_, error);
}

std::string StandinState::storeVersion() const {
    // The lock covers the copy, so a concurrent replacement cannot change the text midway.
    std::lock_guard lock(storeMutex_);
    if (storeVersion_) return *storeVersion_;
    return WireValue::text(WireValue::member(seed("store"), "version"));
}

void StandinState::setStoreVersion(std::optional<std::string> version) {
    std::lock_guard lock(storeMutex_);
    storeVersion_ = std::move(version);
}

const json& StandinState::seed(const std::string& name) const {
    static const json none;
    return seed_ ? seed_->get(name) : none;
}
