/*
 * Keeps one process-wide store behind a mutex, building the file store when shared() finds none.
 */
#include "platform/kit/CredentialStore.h"

#include <mutex>

#include "platform/kit/FileCredentialStore.h"

namespace {
std::mutex sharedMutex;

// Callers hold sharedMutex for as long as they use the returned reference.
std::shared_ptr<CredentialStore>& current() {
    static std::shared_ptr<CredentialStore> store;
    return store;
}
}  // namespace

std::shared_ptr<CredentialStore> CredentialStore::shared() {
    std::lock_guard lock(sharedMutex);
    if (!current()) current() = std::make_shared<FileCredentialStore>();
    return current();
}

void CredentialStore::setShared(std::shared_ptr<CredentialStore> store) {
    std::lock_guard lock(sharedMutex);
    current() = std::move(store);
}
