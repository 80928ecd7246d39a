/*
 * Builds effect and music objects from a tagged sound-set text. Read registers callbacks for the
 * nested sections, and the reader calls them while it parses. An effect or music section creates
 * its object and pushes it as the reader's user object, to which the sound sections inside it then
 * add their files. Vectors own the objects in file order, and maps beside them find the same
 * objects by full id.
 */
#include "Core/SoundEffects/SoundEffectSet.h"

#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

#include <cmath>

namespace
{
const Corvath::LogSource kLog{0x11A, "Source/Core/SoundEffects/SoundEffectSet"};

constexpr uint32_t kLocalIdMask = 0xFFFFFF;

// A weight that is missing reads as 1; one that is negative or not a number counts for nothing.
float ReadWeight(const Corvath::CTagFile& reader)
{
    if (!reader.FindValue("rate"))
    {
        return 1.0f;
    }
    const float weight = reader.GetFloat("rate");
    // One NaN or infinite weight would spoil each later running sum in CSoundEffect, and a
    // negative one would break the ascending order that its search relies on.
    return std::isfinite(weight) && weight > 0.0f ? weight : 0.0f;
}

template <typename Effect> Effect* FindIn(const std::map<uint32_t, Effect*>& byId, const uint32_t id)
{
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
}
} // namespace

CSoundEffectSet::~CSoundEffectSet() = default;

bool CSoundEffectSet::Load(const std::string& fileName)
{
    return Read(fileName, [&](Corvath::CTagFile& reader) { return reader.ParseFile(fileName.c_str()); });
}

bool CSoundEffectSet::LoadText(const std::string& fileName, std::string_view text)
{
    return Read(fileName, [&](Corvath::CTagFile& reader) { return reader.ParseText(text); });
}

template <typename Parse> bool CSoundEffectSet::Read(const std::string& fileName, Parse parse)
{
    m_FileName = fileName;
    Corvath::CTagFile reader;
    // AddTag returns the number under which child tags are registered, so parents come first. The
    // sound tag is registered under both parents with the same handler.
    const int32_t soundset = reader.AddTag(0, "soundset", nullptr, nullptr);
    const int32_t effect = reader.AddTag(soundset, "effect", &CSoundEffectSet::OnEffect, this);
    const int32_t music = reader.AddTag(soundset, "music", &CSoundEffectSet::OnMusic, this);
    reader.AddTag(effect, "sound", &CSoundEffectSet::OnSound, this);
    reader.AddTag(music, "sound", &CSoundEffectSet::OnSound, this);
    // Sections read before a failure have already added their entries and stay in the set, so a
    // caller that gets false should drop the set, as the manager does.
    if (!parse(reader))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Sound set %s could not be read", fileName.c_str());
        return false;
    }
    return true;
}

uint32_t CSoundEffectSet::FullId(const int32_t fileId) const
{
    // In set 2, file id 7 becomes 0x02000007. The mask keeps a file id out of the top byte: -1
    // becomes 0x02FFFFFF, and 0x01000007 ends up as the same id as 7.
    return m_Number << 24 | (static_cast<uint32_t>(fileId) & kLocalIdMask);
}

CSoundEffect* CSoundEffectSet::FindEffect(const uint32_t id) const
{
    return FindIn(m_EffectsById, id);
}

CMusicEffect* CSoundEffectSet::FindMusic(const uint32_t id) const
{
    return FindIn(m_MusicById, id);
}

CSoundEffect* CSoundEffectSet::FindSound(const uint32_t id) const
{
    // An effect and a music piece may share an id, because ReadEffect looks for duplicates within
    // one kind only; the effect then hides the music here.
    CSoundEffect* const effect = FindEffect(id);
    return effect != nullptr ? effect : FindMusic(id);
}

CSoundEffect* CSoundEffectSet::GetEntry(const size_t index) const
{
    if (index < m_Effects.size())
    {
        return m_Effects[index].get();
    }
    // With 3 effects and 2 music pieces, index 4 is music piece 1, and index 5 gives 2, which is
    // past the end. The subtraction cannot wrap, since smaller indexes have returned above.
    const size_t musicIndex = index - m_Effects.size();
    return musicIndex < m_Music.size() ? m_Music[musicIndex].get() : nullptr;
}

int32_t CSoundEffectSet::OnEffect(std::string_view, Corvath::CTagFile& reader, void* user)
{
    // The user pointer is the set that Read passed to AddTag as this.
    return static_cast<CSoundEffectSet*>(user)->ReadEffect(reader, false);
}

int32_t CSoundEffectSet::OnMusic(std::string_view, Corvath::CTagFile& reader, void* user)
{
    return static_cast<CSoundEffectSet*>(user)->ReadEffect(reader, true);
}

int32_t CSoundEffectSet::OnSound(std::string_view, Corvath::CTagFile& reader, void* user)
{
    return static_cast<CSoundEffectSet*>(user)->ReadSound(reader);
}

bool CSoundEffectSet::CountSection()
{
    // Section number kMaxSections still passes and the next one fails. Effects and music pieces
    // that are then skipped as duplicates count too.
    if (++m_Sections > kMaxSections)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Sound set %s has more than %zu sections", m_FileName.c_str(), kMaxSections);
        return false;
    }
    return true;
}

// An id already in use leaves the section out together with its sounds.
int32_t CSoundEffectSet::ReadEffect(Corvath::CTagFile& reader, const bool music)
{
    if (!CountSection())
    {
        return Corvath::TAG_FAIL;
    }
    const uint32_t id = FullId(reader.GetInt("id"));
    if (music ? FindMusic(id) != nullptr : FindEffect(id) != nullptr)
    {
        // No object has been pushed for this section, so its sounds must not reach ReadSound,
        // which would add them to whatever object is current.
        return Corvath::TAG_SKIP_CHILDREN;
    }
    CSoundEffect* effect = nullptr;
    if (music)
    {
        m_Music.push_back(std::make_unique<CMusicEffect>(id));
        m_MusicById.emplace(id, m_Music.back().get());
        effect = m_Music.back().get();
    }
    else
    {
        // Without the attribute one instance plays at a time; an explicit 0 makes an effect that
        // does not play.
        const uint32_t maxInstances =
            reader.FindValue("maxinstances") ? static_cast<uint32_t>(reader.GetInt("maxinstances")) : 1u;
        m_Effects.push_back(std::make_unique<CSoundEffect>(id, maxInstances));
        m_EffectsById.emplace(id, m_Effects.back().get());
        effect = m_Effects.back().get();
    }
    std::string name;
    if (reader.GetString("name", name))
    {
        effect->SetName(name);
    }
    // Pushed as a CSoundEffect pointer for music too, because that is the type ReadSound casts it
    // back to.
    reader.PushUserObject(effect);
    return Corvath::TAG_CONTINUE;
}

int32_t CSoundEffectSet::ReadSound(Corvath::CTagFile& reader)
{
    if (!CountSection())
    {
        return Corvath::TAG_FAIL;
    }
    std::string file;
    // A sound without a file name answers with TAG_FAIL, whereas a file that does not load costs
    // only its own entry and a warning.
    if (!reader.GetString("file", file))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "A sound of set %s names no file", m_FileName.c_str());
        return Corvath::TAG_FAIL;
    }
    auto* const effect = static_cast<CSoundEffect*>(reader.GetUserObject());
    // The call is virtual: an effect loads its buffer now, but a music piece only notes the name
    // and returns true, so a missing music file does not show until it is played.
    if (!effect->AddSound(file, ReadWeight(reader)))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Sound %s of set %s did not load", file.c_str(), m_FileName.c_str());
    }
    return Corvath::TAG_CONTINUE;
}
