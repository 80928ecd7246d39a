/*
 * Keeps a table of the existing characters by address, each with a serial number, against which
 * references check themselves. ICharacter's constructors call Enter and its destructor calls
 * Leave. CCharacterRef stores address and serial and looks both up at each Get; the stored address
 * is only compared with the table's keys, not read through.
 */
#include "Player/LiveCharacters.h"

#include "Player/Character.h"

#include <unordered_map>

namespace
{
struct SLiveSet
{
    std::unordered_map<const void*, std::pair<ICharacter*, uint64_t>> m_Characters;
    uint64_t m_LastSerial = 0;
};

// Made on first use, so that characters made while statics are set up find it; never destroyed, so that
// characters deleted at exit still can leave it.
SLiveSet& Live()
{
    static SLiveSet* const live = new SLiveSet();
    return *live;
}
} // namespace

namespace LiveCharacters
{
ICharacter* Find(const void* const address)
{
    if (address == nullptr)
    {
        return nullptr;
    }
    const auto& characters = Live().m_Characters;
    const auto found = characters.find(address);
    return found != characters.end() ? found->second.first : nullptr;
}

uint64_t SerialOf(const ICharacter* const character)
{
    if (character == nullptr)
    {
        return 0;
    }
    const auto& characters = Live().m_Characters;
    const auto found = characters.find(character);
    return found != characters.end() ? found->second.second : 0;
}

uint64_t Enter(ICharacter* const character)
{
    SLiveSet& live = Live();
    // Counted up before use, so the first serial is 1 and 0 stays free to mean no character.
    const uint64_t serial = ++live.m_LastSerial;
    live.m_Characters[character] = {character, serial};
    return serial;
}

void Leave(const ICharacter* const character)
{
    Live().m_Characters.erase(character);
}
} // namespace LiveCharacters

CCharacterRef::CCharacterRef(ICharacter* const character)
    : m_Address(character), m_Serial(LiveCharacters::SerialOf(character))
{
    if (m_Serial == 0)
    {
        m_Address = nullptr;
    }
}

ICharacter* CCharacterRef::Get() const
{
    ICharacter* const character = LiveCharacters::Find(m_Address);
    // An address can be used again: if the character with serial 5 is deleted and one with serial
    // 9 takes its place, Find succeeds but the serials differ and the result is null.
    return character != nullptr && LiveCharacters::SerialOf(character) == m_Serial ? character : nullptr;
}
