/*
 * Looks on this computer for the campaign file a host offers, matching by content digest and not
 * by name alone. FindCampaignFile first refuses unacceptable names, then tries one place after
 * another. CheckCandidate computes the digest of each file tried, and the first match goes back
 * through Chosen, which logs its path. Nothing is remembered between calls, so each search reads
 * the files again; its one change on disk is deleting a cache file whose content does not fit its
 * name.
 */
#include "Campaign/CampaignSearch.h"

#include "File/FsMountTable.h"
#include "File/IgnoreCase.h"
#include "File/SafeName.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{
const Corvath::LogSource kLog{0x116, "Source/Campaign/CampaignSearch"};

constexpr std::string_view kCampaignExtension = ".game";
constexpr std::string_view kBuiltInFolder = "Data/Campaigns/";
constexpr std::string_view kCacheFolder = "Campaigns/Downloads/Cache/";
constexpr std::string_view kDownloadFolder = "Campaigns/Downloads/";
constexpr std::string_view kPlayerFolder = "Campaigns/";

enum class ECandidate
{
    MISSING,
    MATCHES,
    DIFFERS,
};

// A file whose digest cannot be computed counts as MISSING, not as DIFFERS, so such a built-in
// file still lets the search go on to the cache.
ECandidate CheckCandidate(const std::string& path, const CampaignDigest& digest)
{
    const std::optional<CampaignDigest> content = ComputeFileDigest(path.c_str());
    if (!content)
    {
        return ECandidate::MISSING;
    }
    return *content == digest ? ECandidate::MATCHES : ECandidate::DIFFERS;
}

SCampaignFileChoice Chosen(std::string_view folder, std::string_view leaf)
{
    SCampaignFileChoice choice{std::string(folder) + std::string(leaf), std::string(folder)};
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Campaign found at %s",
                       choice.path.c_str());
    return choice;
}
} // namespace

bool IsAcceptableCampaignName(std::string_view name)
{
    // The length test must come before substr: for a shorter name the unsigned subtraction would
    // wrap and substr would throw. It is strict, so ".game" alone is refused, while "ab.game"
    // passes with its ending taken from index 2.
    return Corvath::IsSafeLeafName(name) && name.size() > kCampaignExtension.size() &&
           Corvath::EqualsIgnoringCase(name.substr(name.size() - kCampaignExtension.size()),
                                       kCampaignExtension);
}

bool IsBuiltInDigest(const CampaignDigest& digest, const std::span<const CampaignDigest> builtInDigests)
{
    return std::find(builtInDigests.begin(), builtInDigests.end(), digest) != builtInDigests.end();
}

std::optional<SCampaignFileChoice> FindCampaignFile(const std::string_view name, const CampaignDigest& digest,
                                                    const std::span<const CampaignDigest> builtInDigests)
{
    if (!IsAcceptableCampaignName(name))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Refused the campaign name '%.*s' of the host", static_cast<int>(name.size()),
                           name.data());
        return std::nullopt;
    }
    // Stays MISSING when the digest is not a built-in one, so the cache is tried then too; only
    // DIFFERS skips it.
    ECandidate builtIn = ECandidate::MISSING;
    if (IsBuiltInDigest(digest, builtInDigests))
    {
        builtIn = CheckCandidate(std::string(kBuiltInFolder).append(name), digest);
        if (builtIn == ECandidate::MATCHES)
        {
            return Chosen(kBuiltInFolder, name);
        }
        if (builtIn == ECandidate::DIFFERS)
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "The built-in campaign %.*s differs from the host's",
                               static_cast<int>(name.size()), name.data());
        }
    }
    if (builtIn == ECandidate::MISSING)
    {
        // The cache name comes from the digest alone, so the host's name for the campaign plays no
        // part in this step.
        const std::string cacheName = DigestToHex(digest);
        const std::string cachePath = std::string(kCacheFolder) + cacheName;
        switch (CheckCandidate(cachePath, digest))
        {
        case ECandidate::MATCHES:
            return Chosen(kCacheFolder, cacheName);
        case ECandidate::DIFFERS:
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Deleting the damaged download %s", cachePath.c_str());
            // A cache file is named by its digest, so one with other content could not match under
            // this name. The search then goes on to the folders that use the host's name.
            Corvath::FsMountTable::Global().DeleteFile(cachePath.c_str());
            break;
        case ECandidate::MISSING:
            break;
        }
    }
    // A campaign copied from a host lies in the downloads folder under its own name.
    for (const std::string_view folder : {kDownloadFolder, kPlayerFolder})
    {
        // A file of the right name but other content is passed over and kept, since its name says
        // nothing about its digest.
        if (CheckCandidate(std::string(folder).append(name), digest) == ECandidate::MATCHES)
        {
            return Chosen(folder, name);
        }
    }
    return std::nullopt;
}
