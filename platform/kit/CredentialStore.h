#pragma once

#include <memory>
#include <optional>
#include <string>

// The protected credential store: one secret per service and account. Failures are values.
// Implementations are safe to use from any thread.
class CredentialStore {
  public:
    virtual ~CredentialStore() = default;

    // The application's store: a FileCredentialStore in the Library folder unless replaced.
    static std::shared_ptr<CredentialStore> shared();
    // Replaces the application's store (tests put a MemoryCredentialStore here); nullptr puts
    // the file store back.
    static void setShared(std::shared_ptr<CredentialStore> store);

    virtual std::optional<std::string> get(const std::string& service,
                                           const std::string& account) const = 0;
    // Adds the entry or replaces its secret.
    virtual bool set(const std::string& service, const std::string& account,
                     const std::string& secret) = 0;
    // True when no such entry is left afterwards.
    virtual bool remove(const std::string& service, const std::string& account) = 0;
};
