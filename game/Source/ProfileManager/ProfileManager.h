#pragma once

#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileAwards.h"

#include "Toolbox/CountedPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{
class CTagFile;
class FsDir;
class ITexture;
} // namespace Corvath

// A glow the players' ships can wear: its texture (none for the last entry, "no glow") and its id.
struct SGlowSet
{
    Corvath::CountedPtr<Corvath::ITexture> m_Texture;
    int32_t m_Id = -1;
};

// The owner of the player profiles found in "Save/Profiles" of the working folder, which the start-up
// makes: it reads them, keeps them in name order (case ignored), makes, saves and deletes them. Each
// profile's file name is a safe leaf made from its name, with a number added when another file has it.
// It also holds the award table and the glow sets of "Data/Glow/glows.txt". Without the folder no profile
// is read or made. Main thread only.
class CProfileManager
{
public:
    static constexpr const char* kFolder = "Save/Profiles";
    static constexpr const char* kGlowFile = "Data/Glow/glows.txt";
    // Beyond any glow list of the game's data.
    static constexpr size_t kMaxGlowSets = 256;

    CProfileManager();
    ~CProfileManager();
    CProfileManager(const CProfileManager&) = delete;
    CProfileManager& operator=(const CProfileManager&) = delete;

    // Reads every "*.xprof" file of the folder, in the listing's order; a file that does not read is left
    // out (and left alone).
    void LoadAll();
    // The glow list, then the entry without a glow (id -1); false when the list is missing or broken, and
    // the entries read before the break stay.
    bool ReadGlowSets();
    bool ReadGlowSetsText(std::string_view text);

    // The profile of exactly that name, or null.
    SPlayerProfile* FindProfile(const std::string& name) const;
    // A new profile of that name (its first 63 characters), saved at once; null without the folder, when
    // a profile has the name or when its file cannot be written.
    SPlayerProfile* CreateProfile(const std::string& name);
    // Replaces the profile's file; false when it cannot be written (the old file stays).
    bool SaveProfile(const SPlayerProfile& profile) const;
    void SaveAll() const;
    // Deletes the profile and its file; false for a profile the manager does not hold.
    bool DeleteProfile(SPlayerProfile* profile);

    size_t GetProfileCount() const { return m_Profiles.size(); }
    SPlayerProfile* GetProfile(size_t index) const;
    bool HasFolder() const { return m_Folder != nullptr; }

    const ProfileAwardTable& GetAwards() const { return m_Awards; }
    ProfileAwardTable& GetAwards() { return m_Awards; }

    size_t GetGlowSetCount() const { return m_GlowSets.size(); }
    // Null outside the list.
    const SGlowSet* GetGlowSet(size_t index) const;
    // The first entry of that id; index 0 when none has it.
    size_t GetGlowSetIndex(int32_t id) const;
    const SGlowSet* FindGlowSet(int32_t id) const;

private:
    template <typename Parse> bool ReadGlowList(const char* name, Parse parse);
    static int32_t OnGlowEntry(std::string_view section, Corvath::CTagFile& reader, void* user);
    static int32_t OnGlow(std::string_view section, Corvath::CTagFile& reader, void* user);
    bool OpenFolder();
    // A leaf name no other profile and no file of the folder has.
    std::string UniqueFileName(const std::string& name) const;
    bool IsFileNameTaken(const std::string& fileName) const;

    std::unique_ptr<Corvath::FsDir> m_Folder;
    std::vector<std::unique_ptr<SPlayerProfile>> m_Profiles;
    ProfileAwardTable m_Awards;
    std::vector<SGlowSet> m_GlowSets;
    bool m_GlowListFull = false;
};

// The leaf file name of a profile name: characters that a file name or a listing pattern cannot hold
// become '_', an empty name "Profile", then the extension and, for number 2 and up, "_<number>" before
// it. Always a safe leaf name.
std::string ProfileFileName(std::string_view name, uint32_t number);
