#pragma once

#include <sys/types.h>

#include <string>

// The host password at rest: AES-256-GCM under a per-user key kept in its own file (mode 0600) beside the
// configuration, written as "aesgcm:" and hexadecimal text (nonce, cipher text, tag).
class CStoredPassword
{
public:
    explicit CStoredPassword(std::string keyPath);

    // The text to store; empty for an empty password, and empty when no key can be made or kept.
    std::string Seal(const std::string& password) const;
    // A sealed value opened with this user's key; a value without the marker is a password written in
    // clear by an older version. A sealed value that does not open (another user or machine) gives "".
    std::string Open(const std::string& stored) const;

private:
    bool LoadKey(std::string& key) const;
    bool CreateKey(std::string& key) const;
    // A key that others may read is made the owner's alone, with a warning in the log.
    void KeepKeyPrivate(int descriptor, mode_t mode) const;

    const std::string m_KeyPath;
};

// The key file of the player's installation, beside the configuration.
inline constexpr const char* kPasswordKeyFileName = "quarntessel.key";
