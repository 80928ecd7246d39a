#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{

// Where the game sends its crash reports.
inline constexpr const char* kGameCrashReportAddress = "crashreport.quarntessel.invalid:19992";

// The crash-report server: its "host:port" and its RSA public key, a DER-encoded PKCS#1 RSAPublicKey.
struct CrashReportServer
{
    std::string address;
    std::vector<uint8_t> publicKey;
};

// The game's server, with the public key whose private half the server keeps.
CrashReportServer GameCrashReportServer();

} // namespace Corvath
