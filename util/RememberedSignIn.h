#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/PropertyList.h"

// The remembered sign-in: user.plist in the documents folder holds the account and the two
// flags as texts ("username", "isAutoLogin", "isRememberMM"); the password lives in the
// credential store, and only while one of the flags is on, since nothing reads it otherwise.
class RememberedSignIn {
  public:
    // The credential-store entry of the password.
    static constexpr const char* kCredentialService = "cn.qingwu.qwjds.signin";
    static constexpr const char* kCredentialAccount = "password";

    static std::filesystem::path file();

    // The file's entries. A password left in the file by an earlier release moves into the
    // credential store (when a flag still wants it) and the file is rewritten without it.
    static PropertyList::Dictionary read();
    // The remembered password: the store's, else one the file still holds; empty when none.
    static std::string storedPassword(const PropertyList::Dictionary& entries);
    // Whether a flag of the file ("isAutoLogin", "isRememberMM") is "YES".
    static bool isYes(const PropertyList::Dictionary& entries, const std::string& key);

    // After a successful sign-in: the whole file replaced, the password kept or dropped. False
    // when a password to drop could not be removed yet (the store removes it later).
    static bool save(const std::string& username, bool autoLogin, bool rememberPassword,
                     const std::string& password);
    // The sign-out: the same account, both flags off, the password dropped.
    static void signOut();

  private:
    static bool keepPassword(bool wanted, const std::string& password);
};
