#pragma once

#include "Player/LiveCharacters.h"

#include <cstdint>
#include <string>

class IMatterObject;

// A pilot of a world object: a player (number slot - 256) or an enemy (number 0). Scripts are handed
// characters to aim at and follow; every character is listed in LiveCharacters while it exists.
class ICharacter
{
public:
    virtual ~ICharacter() { LiveCharacters::Leave(this); }

    virtual int32_t GetNumber() const = 0;
    virtual const std::string& GetCharacterName() const = 0;
    // Null while the character controls nothing.
    virtual IMatterObject* GetControlledObject() const = 0;
    virtual bool IsHuman() const = 0;

protected:
    ICharacter() { LiveCharacters::Enter(this); }
    // A copy is another character, listed under its own serial number.
    ICharacter(const ICharacter&) : ICharacter() {}
    ICharacter& operator=(const ICharacter&) { return *this; }
};
