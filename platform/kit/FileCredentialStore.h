#pragma once

#include <filesystem>
#include <mutex>

#include "platform/kit/CredentialStore.h"

// Entries in one JSON file that only the owner may read or write (mode 0600), replaced whole
// and atomically at each change, so that a crash leaves the old entries or the new. The file is
// read at each call, so several stores on one file agree. An unreadable file holds no entries.
// Texts must be UTF-8; set() refuses others rather than store them altered. A removal the file
// does not allow (it cannot be read or replaced) fails, and is noted in a file beside it
// ("….remove", 0600) to be done first at every later call; until then the entry is not given.
class FileCredentialStore : public CredentialStore {
  public:
    // Without a path: "Credentials.json" in the Library folder of the home folder of the moment.
    FileCredentialStore() = default;
    explicit FileCredentialStore(std::filesystem::path file);

    std::optional<std::string> get(const std::string& service,
                                   const std::string& account) const override;
    bool set(const std::string& service, const std::string& account,
             const std::string& secret) override;
    bool remove(const std::string& service, const std::string& account) override;

    std::filesystem::path file() const;
    // The removals still to be done.
    std::filesystem::path pendingFile() const;

  private:
    // Does the noted removals when the file allows it now.
    void removePending() const;
    mutable std::mutex mutex_;
    std::filesystem::path file_;
};
