/*
 * Turns a path into the fixed-size key under which a version-1 pack stores a file, and provides
 * helpers for listed names, parents and leaves. A path starting with a separator is normalised and
 * hashed with MD5, while two forms starting with a colon carry the key itself, as raw bytes or as
 * digits. The three forms are told apart by length and first characters alone.
 */
#include "File/FsPackV1Key.h"

#include <openssl/evp.h>

#include <cstring>

namespace Corvath
{

namespace
{

constexpr std::string_view kListFilePath = ":87e463b585c4b6bfb3510c1ca07aba92";
constexpr size_t kDigitKeyLength = 1 + 2 * kPackV1KeySize;
constexpr size_t kRawKeyLength = 2 + kPackV1KeySize;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsRawKeyPath(std::string_view path)
{
    return path.size() == kRawKeyLength && path.starts_with("::");
}

// Removes one separator at most, so "/a//" becomes "/a/".
std::string_view WithoutTrailingSeparator(std::string_view path)
{
    if (!path.empty() && IsSeparator(path.back()))
    {
        path.remove_suffix(1);
    }
    return path;
}

// Both separators and both cases of the letters a to z give the same key: "\Data\a.txt\" is hashed
// as "/DATA/A.TXT". Other bytes stay as they are. There is no key when the library cannot provide
// MD5.
std::optional<FsPackV1Key> DigestOf(std::string_view path)
{
    std::string text(WithoutTrailingSeparator(path));
    for (char& c : text)
    {
        if (c == '\\')
        {
            c = '/';
        }
        else if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    FsPackV1Key key{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), key.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != key.size())
    {
        return std::nullopt;
    }
    return key;
}

// The old writer did not map letters to 10-15, and the keys stored in packs keep that: 'a' counts as 49.
FsPackV1Key DigitsOf(std::string_view digits)
{
    FsPackV1Key key{};
    for (size_t k = 0; k < key.size(); ++k)
    {
        const auto high = static_cast<uint8_t>(digits[2 * k] - '0');
        // For "1a" the halves are 1 and 49, and 16 | 49 gives 0x31. For "a1" the shifted half is
        // 0x310, of which the cast keeps the low byte, giving 0x11.
        const auto low = static_cast<uint8_t>(digits[2 * k + 1] - '0');
        key[k] = static_cast<uint8_t>(high << 4 | low);
    }
    return key;
}

} // namespace

// Any other form, such as an empty or relative path, has no key.
std::optional<FsPackV1Key> FsPackV1KeyOfPath(std::string_view path)
{
    if (IsRawKeyPath(path))
    {
        FsPackV1Key key{};
        std::memcpy(key.data(), path.data() + 2, key.size());
        return key;
    }
    if (path.size() == kDigitKeyLength && path.front() == ':')
    {
        return DigitsOf(path.substr(1));
    }
    if (!path.empty() && IsSeparator(path.front()))
    {
        return DigestOf(path);
    }
    return std::nullopt;
}

FsPackV1Key FsPackV1ListFileKey()
{
    return DigitsOf(kListFilePath.substr(1));
}

// Raw key bytes may not be printable, so they are written as a colon and two digits per byte: 0x3F
// becomes "3f".
std::string FsPackV1ListedName(std::string_view path)
{
    if (!IsRawKeyPath(path))
    {
        return std::string(path);
    }
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string name = ":";
    for (const char c : path.substr(2))
    {
        const auto byte = static_cast<uint8_t>(c);
        name += kHexDigits[byte >> 4];
        name += kHexDigits[byte & 0xF];
    }
    return name;
}

// "\a\b\" gives "/a", and "/a" gives an empty string. Letters keep their case.
std::string FsPackV1ParentPath(std::string_view path)
{
    std::string parent(WithoutTrailingSeparator(path));
    for (char& c : parent)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    const size_t last = parent.rfind('/');
    parent.resize(last == std::string::npos ? 0 : last);
    return parent;
}

// The result points into the caller's characters and must not outlive them. "/a/b/" gives "b".
std::string_view FsPackV1LeafName(std::string_view path)
{
    path = WithoutTrailingSeparator(path);
    const size_t last = path.find_last_of("/\\");
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

} // namespace Corvath
