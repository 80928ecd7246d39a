/*
 * Lays a saved game over a campaign that is already loaded: levels and paths are found by id and
 * given their saved state, and an id the campaign lacks is passed over. Read checks the header,
 * picks the slot list of the version, then seeks to each section and runs its method through
 * ReadSection. m_Version must be set before the first section, since the identity and the players
 * hold more in newer versions. The first failure ends the read while the sections before it stay
 * applied, so after false the campaign may be partly changed.
 */
#include "CampaignSave/SavedGameReader.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "CampaignSave/SavedGameFiles.h"
#include "CampaignSave/SavedGameFormat.h"
#include "CampaignSave/SavedObjectiveMatch.h"
#include "CampaignSave/SavedPlayerRecord.h"
#include "Component/Component.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Toolbox/Log.h"
#include "Trigger/TriggerSet.h"

#include <algorithm>
#include <cmath>

namespace
{

const Corvath::LogSource kLog{0x2E4, "Source/CampaignSave/SavedGameReader"};

constexpr uint64_t kPairBytes = 8;
constexpr int32_t kLowestDifficulty = 1;
constexpr int32_t kHighestDifficulty = 5;

} // namespace

// Returns false so that a caller can log and leave in one statement. The byte logged is the file
// position after the read that failed, not the start of the damaged field.
bool CSavedGameReader::Fail(const char* what) const
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Saved game: %s at byte %llu",
                       what, static_cast<unsigned long long>(m_File.Tell()));
    return false;
}

bool CSavedGameReader::ReadCount(uint32_t& count, const uint32_t limit, const uint64_t entryBytes)
{
    if (!m_File.ReadUInt(count))
    {
        return Fail("a list count is cut short");
    }
    // Both tests run before a caller loops over the count. The product is taken in 64 bits, so it
    // cannot wrap: 0x20000000 entries of 8 bytes would come to 0 in 32 bits.
    if (count > limit || count * entryBytes > BytesLeft(m_File))
    {
        return Fail("a list count beyond its limit or the bytes left");
    }
    return true;
}

bool CSavedGameReader::ReadOffsets(std::vector<uint32_t>& offsets, const uint32_t limit)
{
    // Fail runs only when the table read returns false, and it covers every reason for that with
    // one message.
    return ReadIndexedListTable(m_File, limit, offsets) ||
           Fail("an indexed list beyond its limit or the bytes left");
}

bool CSavedGameReader::ReadEntry(const uint32_t offset, uint32_t* const words, const size_t count)
{
    // Offsets count from the start of the file, so entries may lie in any order. On a failure the
    // words read so far stay in the caller's array.
    m_File.Seek(offset, Corvath::FS_SEEK_START);
    for (size_t i = 0; i < count; ++i)
    {
        if (!m_File.ReadUInt(words[i]))
        {
            return Fail("a list entry is cut short");
        }
    }
    return true;
}

bool CSavedGameReader::Read()
{
    SGameFileHeader header;
    if (!ReadGameFileStart(m_File, header))
    {
        return Fail("the header is cut short");
    }
    if (header.m_Magic != kSavedGameMagic || header.m_Reserved != 0)
    {
        return Fail("not a saved game");
    }
    if (header.m_Version < kOldestSavedGameVersion || header.m_Version > kSavedGameVersion)
    {
        return Fail("a saved game of an unknown version");
    }
    m_Version = header.m_Version;
    const bool hasShop = m_Version > kOldestSavedGameVersion;
    // The same table place means different sections in different versions: place 1 is the players
    // in version 2 and the shop from version 3 on. Looking the place up in this list gives the
    // slot that ReadSection expects.
    const std::vector<ESavedGameSection> slots =
        hasShop ? std::vector<ESavedGameSection>(kSavedSlots.begin(), kSavedSlots.end())
                : std::vector<ESavedGameSection>(kSavedSlotsOfVersion2.begin(), kSavedSlotsOfVersion2.end());
    if (!ReadSectionTable(m_File, header, static_cast<uint32_t>(slots.size())))
    {
        return Fail("the section table is cut short");
    }
    for (size_t i = 0; i < slots.size(); ++i)
    {
        // Seeking to each offset means that a section which leaves bytes unread does not shift the
        // next one.
        m_File.Seek(header.m_Sections[i], Corvath::FS_SEEK_START);
        if (!ReadSection(slots[i]))
        {
            return false;
        }
    }
    return true;
}

bool CSavedGameReader::ReadSection(const uint32_t slot)
{
    using Section = bool (CSavedGameReader::*)();
    // Indexed by the value of ESavedGameSection, not by the place in the file's table, so the
    // entries must keep the order of that enum.
    static constexpr std::array<Section, kSavedGameSectionCount> kSections = {
        &CSavedGameReader::ReadIdentity,   &CSavedGameReader::ReadShop,     &CSavedGameReader::ReadPlayers,
        &CSavedGameReader::ReadLevels,     &CSavedGameReader::ReadPaths,    &CSavedGameReader::ReadObjectives,
        &CSavedGameReader::ReadComponents, &CSavedGameReader::ReadTriggers,
    };
    return (this->*kSections[slot])();
}

bool CSavedGameReader::ReadIdentity()
{
    std::string name;
    uint32_t difficulty = 0;
    if (!ReadGameString(m_File, name) || !m_File.ReadUInt(difficulty))
    {
        return Fail("the identity is cut short");
    }
    SCampaignHostSettings& host = m_Campaign.m_HostSettings;
    // The name becomes the file's name at the next save point.
    if (IsSafeGameName(name))
    {
        host.m_Name = name;
    }
    else
    {
        // The name kept here is the one LoadOrCreateState took from the chosen save before it
        // started the read.
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Saved game: the stored name is no safe file name; the game keeps \"%s\"",
                           host.m_Name.c_str());
    }
    // A difficulty outside 1 to 5, such as 0 or 6, leaves the host's setting alone and the read
    // goes on.
    if (difficulty >= kLowestDifficulty && difficulty <= kHighestDifficulty)
    {
        host.m_Difficulty = static_cast<int32_t>(difficulty);
    }
    // For an older saved game m_SavedDigest keeps the value it had before the read.
    if (m_Version < kFirstDigestVersion)
    {
        return true;
    }
    CampaignDigest digest{};
    if (m_File.Read(digest.data(), kCampaignDigestSize) != kCampaignDigestSize)
    {
        return Fail("the campaign digest is cut short");
    }
    m_Campaign.m_SavedDigest = digest;
    return true;
}

bool CSavedGameReader::ReadShop()
{
    // Starting from a copy keeps what the section does not hold, such as the starting money and
    // the move and select flags. The copy goes back only when every field has been read, so a
    // short section changes nothing in the shop.
    SCampaignShop read = m_Campaign.m_Shop;
    if (!m_File.ReadUInt(read.m_MaximumMoney) || !m_File.ReadUInt(read.m_InventorySize) ||
        !m_File.ReadFloat(read.m_SellFraction) || !ReadGameFlag(m_File, read.m_AllowInventory) ||
        !ReadGameFlag(m_File, read.m_AllowShop) || !ReadGameFlag(m_File, read.m_AllowBuild) ||
        !ReadGameFlag(m_File, read.m_AllowTrade))
    {
        return Fail("the shop settings are cut short");
    }
    // NaN needs its own test, because the comparisons in clamp are false for it and would let it
    // through. Otherwise 1.5 becomes 1 and -0.2 becomes 0.
    read.m_SellFraction =
        std::isnan(read.m_SellFraction) ? 0.0f : std::clamp(read.m_SellFraction, 0.0f, 1.0f);
    m_Campaign.m_Shop = read;
    return true;
}

bool CSavedGameReader::ReadPlayers()
{
    // The cursor level stands before the player list, so its word must be read even when no level
    // has that id; otherwise the list's count would be taken from the wrong place.
    if (m_Version >= kFirstCursorVersion)
    {
        uint32_t levelId = 0;
        if (!m_File.ReadUInt(levelId))
        {
            return Fail("the cursor level is cut short");
        }
        if (SCampaignLevel* const level = m_Campaign.FindLevel(levelId))
        {
            m_Campaign.m_Cursor.SetLevel(level);
            // SnapToLevel takes no level, so it has to follow SetLevel.
            m_Campaign.m_Cursor.SnapToLevel();
        }
    }
    std::vector<uint32_t> offsets;
    // The whole offset table is read first, because the seeks below move the file away from it.
    if (!ReadOffsets(offsets, kSavedPlayerLimit))
    {
        return false;
    }
    for (const uint32_t offset : offsets)
    {
        m_File.Seek(offset, Corvath::FS_SEEK_START);
        if (!ReadSavedPlayer(m_File, m_Campaign))
        {
            return false;
        }
    }
    return true;
}

bool CSavedGameReader::ReadLevels()
{
    uint32_t count = 0;
    // An entry is two words, id and state, hence the 8 bytes that the count is checked against.
    if (!ReadCount(count, CCampaign::kLevelLimit, kPairBytes))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        uint32_t state = 0;
        if (!m_File.ReadUInt(id) || !m_File.ReadUInt(state))
        {
            return Fail("a level state is cut short");
        }
        SCampaignLevel* const level = m_Campaign.FindLevel(id);
        // An unknown level or a state above kVisible is dropped after both of its words are read,
        // so the next pair stays in step.
        if (level != nullptr && state <= SCampaignLevel::kVisible)
        {
            level->SetState(state);
        }
    }
    return true;
}

// Has the same layout as the levels, with the path limit and the path states as bounds. Both slot
// lists put it after the levels, so the level states are already in place when a path's state is
// set.
bool CSavedGameReader::ReadPaths()
{
    uint32_t count = 0;
    if (!ReadCount(count, CCampaign::kPathLimit, kPairBytes))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        uint32_t state = 0;
        if (!m_File.ReadUInt(id) || !m_File.ReadUInt(state))
        {
            return Fail("a path state is cut short");
        }
        SCampaignPath* const path = m_Campaign.FindPath(id);
        if (path != nullptr && state <= SCampaignPath::kEnabled)
        {
            path->SetState(state);
        }
    }
    return true;
}
