#pragma once

#include <cstdint>

class ICharacter;

// The characters that exist right now. Every character enters when it is made and leaves when it is
// deleted, each under a serial number no other character ever had, so that a kept reference or a pointer
// handed to a script can be checked before it is read. Main thread only.
namespace LiveCharacters
{
// The live character at that address; null for null, a deleted character or anything that is none.
ICharacter* Find(const void* address);
// The serial number the character was made with; 0 for none.
uint64_t SerialOf(const ICharacter* character);

// Called by ICharacter alone.
uint64_t Enter(ICharacter* character);
void Leave(const ICharacter* character);
} // namespace LiveCharacters

// A reference to a character that does not keep it alive: it reads null once the character is deleted,
// also when another character has since been made at the same address.
class CCharacterRef
{
public:
    CCharacterRef() = default;
    explicit CCharacterRef(ICharacter* character);

    // Null once the character is gone.
    ICharacter* Get() const;
    void Reset() { *this = CCharacterRef(); }

private:
    const void* m_Address = nullptr;
    uint64_t m_Serial = 0;
};
