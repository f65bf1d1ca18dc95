/*
 * Keeps secrets in a map keyed by the service and account pair, with each call holding the mutex
 * throughout.
 */
#include "platform/kit/MemoryCredentialStore.h"

std::optional<std::string> MemoryCredentialStore::get(const std::string& service,
                                                      const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto entry = entries_.find({service, account});
    if (entry == entries_.end()) return std::nullopt;
    return entry->second;
}

bool MemoryCredentialStore::set(const std::string& service, const std::string& account,
                                const std::string& secret) {
    std::lock_guard lock(mutex_);
    // Indexing creates a missing entry, so adding and replacing are one step.
    entries_[{service, account}] = secret;
    return true;
}

bool MemoryCredentialStore::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    // Erasing a missing key does nothing, and the result is still true because no entry is left.
    entries_.erase({service, account});
    return true;
}
