/*
 * Turns a password into printable text for the configuration and back again. Seal gets or makes
 * the key, encrypts under a fresh nonce and writes the result as hexadecimal after a marker; Open
 * undoes these steps in reverse and passes unmarked text through as it is. The key stays on disk
 * between calls and is loaded anew for each one, so both directions depend on the same key file.
 * Failures are logged and come out as an empty string, never as an error to the caller.
 */
#include "Vandek/StoredPassword.h"

#include "Toolbox/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <string_view>

namespace
{
const Corvath::LogSource kLog{0x103, "Source/Vandek/StoredPassword"};

constexpr std::string_view kMarker = "aesgcm:";
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// A host password is typed into a text field; anything longer is not ours.
constexpr size_t kMaxSealedSize = 4096;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context is freed on every way out of the callers; it is null when none could be made, which
// they test before use.
CipherContext NewContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string ToHex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Read as unsigned so that bytes from 0x80 up cannot give a negative index: 0xAF splits into
    // 10 and 15 and becomes "af".
    for (const unsigned char byte : bytes)
    {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Upper case is accepted too, although ToHex writes lower case; -1 marks any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Two digits make one byte, so an odd length is refused, as is text over 8192 digits (4096 bytes).
// After a false return, bytes may hold the part decoded before the bad digit. Empty text succeeds
// with no bytes, and Decrypt then refuses it by its length.
bool FromHex(std::string_view text, std::string& bytes)
{
    if (text.size() % 2 != 0 || text.size() > kMaxSealedSize * 2)
    {
        return false;
    }
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

// GCM keeps the length, so the cipher text is as long as the password. The tag can be fetched only
// after the final step. An 8-byte password gives 12 + 8 + 16 = 36 bytes, which is 72 digits once
// in hexadecimal. On failure sealed is left untouched.
bool Encrypt(const std::string& key, const std::string& nonce, const std::string& plain, std::string& sealed)
{
    const CipherContext context = NewContext();
    std::string cipher(plain.size(), '\0');
    std::string tag(kTagSize, '\0');
    int length = 0;
    int finalLength = 0;
    const bool ok =
        context &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) == 1 &&
        EVP_EncryptUpdate(context.get(), Bytes(cipher), &length, Bytes(plain),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), Bytes(cipher) + length, &finalLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Bytes(tag)) == 1;
    if (ok)
    {
        sealed = nonce + cipher + tag;
    }
    return ok;
}

bool Decrypt(const std::string& key, const std::string& sealed, std::string& plain)
{
    // Below 28 bytes the cipher length computed next would wrap around to a huge unsigned value.
    if (sealed.size() < kNonceSize + kTagSize)
    {
        return false;
    }
    const std::string nonce = sealed.substr(0, kNonceSize);
    const std::string cipher = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    std::string tag = sealed.substr(sealed.size() - kTagSize);
    const CipherContext context = NewContext();
    plain.assign(cipher.size(), '\0');
    int length = 0;
    int finalLength = 0;
    // The tag has to be set before the final step, because that step compares it. By then the
    // update has already filled plain, so plain may be used only when this returns true; a wrong
    // key or a changed byte shows up only here.
    return context &&
           EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) == 1 &&
           EVP_DecryptUpdate(context.get(), Bytes(plain), &length, Bytes(cipher),
                             static_cast<int>(cipher.size())) == 1 &&
           EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) == 1 &&
           EVP_DecryptFinal_ex(context.get(), Bytes(plain) + length, &finalLength) == 1;
}

bool RandomBytes(std::string& bytes, size_t count)
{
    bytes.assign(count, '\0');
    return RAND_bytes(Bytes(bytes), static_cast<int>(count)) == 1;
}
} // namespace

CStoredPassword::CStoredPassword(std::string keyPath) : m_KeyPath(std::move(keyPath))
{
}

std::string CStoredPassword::Seal(const std::string& password) const
{
    if (password.empty())
    {
        return {};
    }
    std::string key;
    std::string nonce;
    std::string sealed;
    // The order matters: a new key is made only when the present one cannot be loaded, since
    // replacing it makes earlier sealed text unreadable. The nonce is new for each call because
    // GCM must not repeat one under the same key, so sealing one password twice gives different
    // text.
    if (!(LoadKey(key) || CreateKey(key)) || !RandomBytes(nonce, kNonceSize) ||
        !Encrypt(key, nonce, password, sealed))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Could not protect the host password; it is not stored");
        return {};
    }
    return std::string(kMarker) + ToHex(sealed);
}

std::string CStoredPassword::Open(const std::string& stored) const
{
    if (!stored.starts_with(kMarker))
    {
        return stored;
    }
    std::string key;
    std::string sealed;
    std::string plain;
    // No key is created here, as a new one could not open a value sealed earlier.
    if (!FromHex(std::string_view(stored).substr(kMarker.size()), sealed) || !LoadKey(key) ||
        !Decrypt(key, sealed, plain))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "The stored host password cannot be read with this user's key; it is cleared");
        return {};
    }
    return plain;
}

// Opened without waiting, so that a pipe in the key's place cannot stall the start; only a plain file is
// read.
bool CStoredPassword::LoadKey(std::string& key) const
{
    const int descriptor = open(m_KeyPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        return false;
    }
    struct stat status
    {
    };
    // Asks about the file actually opened, not about whatever the path names by now.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(descriptor);
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The key file '%s' is not a plain file; it is not read", m_KeyPath.c_str());
        return false;
    }
    KeepKeyPrivate(descriptor, status.st_mode);
    key.assign(kKeySize, '\0');
    // Anything but exactly 32 bytes counts as no key: Seal then makes a new one, and Open gives
    // up.
    const bool ok = status.st_size == static_cast<off_t>(kKeySize) &&
                    read(descriptor, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize);
    close(descriptor);
    return ok;
}

void CStoredPassword::KeepKeyPrivate(int descriptor, mode_t mode) const
{
    // The mask keeps the rights of group and others: 0644 leaves 044 and is tightened, 0600 leaves
    // 0 and passes.
    if ((mode & 077) == 0)
    {
        return;
    }
    const bool tightened = fchmod(descriptor, 0600) == 0;
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       tightened ? "The key file '%s' could be read by others; it is now its owner's alone"
                                 : "The key file '%s' can be read by others and cannot be made private",
                       m_KeyPath.c_str());
}

// A key that cannot be read is replaced: only this installation's configuration uses it, and a password
// sealed under the old key reads as empty anyway.
bool CStoredPassword::CreateKey(std::string& key) const
{
    if (!RandomBytes(key, kKeySize))
    {
        return false;
    }
    // The key is written under a second name and renamed over the old one only when complete, so a
    // failed write leaves the old file as it was.
    const std::string newPath = m_KeyPath + ".new";
    // A leftover from an interrupted attempt would make the exclusive create below fail.
    unlink(newPath.c_str());
    const int descriptor = open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        return false;
    }
    // The data is forced to disk before the rename, so that after a power cut the key's name does
    // not stand for a half-written file.
    const bool written =
        write(descriptor, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed || rename(newPath.c_str(), m_KeyPath.c_str()) != 0)
    {
        unlink(newPath.c_str());
        return false;
    }
    return true;
}
