#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/kit/CredentialStore.h"

// A credential store that lives only as long as the object: for tests.
class MemoryCredentialStore : public CredentialStore {
  public:
    std::optional<std::string> get(const std::string& service,
                                   const std::string& account) const override;
    bool set(const std::string& service, const std::string& account,
             const std::string& secret) override;
    bool remove(const std::string& service, const std::string& account) override;

  private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::string> entries_;
};
