#pragma once

#include "Core/SoundEffects/SoundEffect.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{
class CTagFile;
}

// A numbered set of sound effects and music pieces read from a sound-set file. The set's number is the top
// byte of every id in it.
class CSoundEffectSet
{
public:
    // Effects, music pieces and sound files together; a file with more is refused.
    static constexpr size_t kMaxSections = 20000;

    explicit CSoundEffectSet(uint32_t number) : m_Number(number) {}
    virtual ~CSoundEffectSet();
    CSoundEffectSet(const CSoundEffectSet&) = delete;
    CSoundEffectSet& operator=(const CSoundEffectSet&) = delete;

    // Reads the file through the mount table; false, with the reason logged, when it cannot be read.
    bool Load(const std::string& fileName);
    // The same with the file's text at hand.
    bool LoadText(const std::string& fileName, std::string_view text);

    // By full id (set number in the top byte); null when missing.
    CSoundEffect* FindEffect(uint32_t id) const;
    CMusicEffect* FindMusic(uint32_t id) const;
    // The effect of that id, else the music piece of that id.
    CSoundEffect* FindSound(uint32_t id) const;

    // The effects in file order, then the music pieces; null past the end.
    size_t GetCount() const { return m_Effects.size() + m_Music.size(); }
    CSoundEffect* GetEntry(size_t index) const;

    uint32_t GetNumber() const { return m_Number; }
    const std::string& GetFileName() const { return m_FileName; }
    // The set's number above the file's id.
    uint32_t FullId(int32_t fileId) const;

private:
    template <typename Parse> bool Read(const std::string& fileName, Parse parse);
    static int32_t OnEffect(std::string_view section, Corvath::CTagFile& reader, void* user);
    static int32_t OnMusic(std::string_view section, Corvath::CTagFile& reader, void* user);
    static int32_t OnSound(std::string_view section, Corvath::CTagFile& reader, void* user);
    int32_t ReadEffect(Corvath::CTagFile& reader, bool music);
    int32_t ReadSound(Corvath::CTagFile& reader);
    bool CountSection();

    const uint32_t m_Number;
    std::string m_FileName;
    std::map<uint32_t, CSoundEffect*> m_EffectsById;
    std::vector<std::unique_ptr<CSoundEffect>> m_Effects;
    std::map<uint32_t, CMusicEffect*> m_MusicById;
    std::vector<std::unique_ptr<CMusicEffect>> m_Music;
    size_t m_Sections = 0;
};
