/*
 * Fills the manager's list of glow sets from a file or a text and finds sets by place or by id.
 * Both readers hand their parse step to ReadGlowList, which registers the tag callbacks and runs
 * it. OnGlowEntry appends a set and OnGlow gives the last set its texture, so the two work
 * together only through the end of the list.
 */
#include "Core/Services/FontLoading.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/Texture.h"
#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x1B2, "Source/ProfileManager/ProfileGlowSets"};

constexpr size_t kMaxPathLength = 260;

} // namespace

bool CProfileManager::ReadGlowSets()
{
    return ReadGlowList(kGlowFile, [](Corvath::CTagFile& reader) { return reader.ParseFile(kGlowFile); });
}

bool CProfileManager::ReadGlowSetsText(const std::string_view text)
{
    return ReadGlowList("text", [&](Corvath::CTagFile& reader) { return reader.ParseText(text); });
}

template <typename Parse> bool CProfileManager::ReadGlowList(const char* const name, Parse parse)
{
    // A new read replaces the old list, so pointers handed out by the lookups do not outlast it.
    m_GlowSets.clear();
    m_GlowListFull = false;
    Corvath::CTagFile reader;
    const int32_t list = reader.AddTag(0, "glowset", nullptr, nullptr);
    // The callbacks get the manager back through this user pointer.
    const int32_t entry = reader.AddTag(list, "entry", &CProfileManager::OnGlowEntry, this);
    reader.AddTag(entry, "glow", &CProfileManager::OnGlow, this);
    const bool parsed = parse(reader);
    if (!parsed)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The glow list \"%s\" failed: %s", name,
                           m_GlowListFull ? "too many glow sets" : "missing, or a glow without its file");
    }
    // The empty set is added after a failed parse too, so the list has at least one entry once
    // reading ends. It comes on top of the kMaxGlowSets limit.
    m_GlowSets.push_back(SGlowSet{});
    return parsed;
}

int32_t CProfileManager::OnGlowEntry(std::string_view, Corvath::CTagFile& reader, void* const user)
{
    CProfileManager& manager = *static_cast<CProfileManager*>(user);
    const int32_t id = reader.GetInt("id");
    // The first entry with an id wins. Its repeat is skipped with its children, because their
    // glows would otherwise replace the texture of whichever set was added last.
    if (manager.FindGlowSet(id) != nullptr)
    {
        return Corvath::TAG_SKIP_CHILDREN;
    }
    if (manager.m_GlowSets.size() >= kMaxGlowSets)
    {
        // Tells ReadGlowList which of the two reasons to log.
        manager.m_GlowListFull = true;
        return Corvath::TAG_FAIL;
    }
    manager.m_GlowSets.push_back(SGlowSet{{}, id});
    return Corvath::TAG_CONTINUE;
}

// The last glow of an entry gives its texture.
int32_t CProfileManager::OnGlow(std::string_view, Corvath::CTagFile& reader, void* const user)
{
    CProfileManager& manager = *static_cast<CProfileManager*>(user);
    char file[kMaxPathLength];
    // An empty list has no last set to receive the texture.
    if (manager.m_GlowSets.empty() || !reader.GetString("file", file))
    {
        return Corvath::TAG_FAIL;
    }
    manager.m_GlowSets.back().m_Texture = LoadDeviceTexture(file);
    return Corvath::TAG_CONTINUE;
}

const SGlowSet* CProfileManager::GetGlowSet(const size_t index) const
{
    return index < m_GlowSets.size() ? &m_GlowSets[index] : nullptr;
}

size_t CProfileManager::GetGlowSetIndex(const int32_t id) const
{
    const auto found = std::find_if(m_GlowSets.begin(), m_GlowSets.end(),
                                    [id](const SGlowSet& set) { return set.m_Id == id; });
    // An unknown id gives 0, the same as the first set; FindGlowSet tells the two apart by
    // returning null.
    return found != m_GlowSets.end() ? static_cast<size_t>(found - m_GlowSets.begin()) : 0;
}

const SGlowSet* CProfileManager::FindGlowSet(const int32_t id) const
{
    const auto found = std::find_if(m_GlowSets.begin(), m_GlowSets.end(),
                                    [id](const SGlowSet& set) { return set.m_Id == id; });
    return found != m_GlowSets.end() ? &*found : nullptr;
}
