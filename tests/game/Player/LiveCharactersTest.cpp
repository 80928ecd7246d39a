/*
 * Checks the register of living characters, which tells whether an address still holds one, and
 * the reference built on it. A character is in the register from its construction to its
 * destruction and has a serial of its own, so that CCharacterRef can tell it from a later one at
 * the same address.
 */
#include "Player/LiveCharacters.h"
#include "Player/Character.h"

#include <gtest/gtest.h>

#include <new>

namespace
{

// Does nothing to enter the register, so ICharacter has to see to that itself, for copies too.
class CPlainCharacter final : public ICharacter
{
public:
    int32_t GetNumber() const override { return 0; }
    const std::string& GetCharacterName() const override { return m_Name; }
    IMatterObject* GetControlledObject() const override { return nullptr; }
    bool IsHuman() const override { return false; }

private:
    std::string m_Name = "Plain";
};

TEST(LiveCharactersTest, OnlyCharactersThatExistAreFound)
{
    // Building the character in a buffer lets the test destroy it and still ask about its address.
    // The destructor must then be called by hand.
    alignas(CPlainCharacter) unsigned char room[sizeof(CPlainCharacter)];
    auto* const character = new (room) CPlainCharacter();
    EXPECT_EQ(LiveCharacters::Find(room), character);
    int notACharacter = 0;
    EXPECT_EQ(LiveCharacters::Find(&notACharacter), nullptr);
    EXPECT_EQ(LiveCharacters::Find(nullptr), nullptr);
    character->~CPlainCharacter();
    EXPECT_EQ(LiveCharacters::Find(room), nullptr);
}

TEST(LiveCharactersTest, EveryCharacterHasItsOwnSerialCopiesToo)
{
    const CPlainCharacter first;
    const CPlainCharacter copy(first);
    EXPECT_NE(LiveCharacters::SerialOf(&first), 0u);
    EXPECT_NE(LiveCharacters::SerialOf(&first), LiveCharacters::SerialOf(&copy));
    EXPECT_EQ(LiveCharacters::Find(&copy), &copy);
}

TEST(LiveCharactersTest, AReferenceReadsNoneOnceItsCharacterIsGoneAlsoWhenTheAddressIsReused)
{
    alignas(CPlainCharacter) unsigned char room[sizeof(CPlainCharacter)];
    auto* const first = new (room) CPlainCharacter();
    const CCharacterRef reference(first);
    EXPECT_EQ(reference.Get(), first);
    first->~CPlainCharacter();
    EXPECT_EQ(reference.Get(), nullptr);
    // The address is alive again, so comparing addresses would wrongly bring the reference back to
    // life.
    auto* const second = new (room) CPlainCharacter();
    EXPECT_EQ(LiveCharacters::Find(room), second);
    EXPECT_EQ(reference.Get(), nullptr) << "another character at the same address is not the one referred to";
    second->~CPlainCharacter();
    EXPECT_EQ(CCharacterRef(nullptr).Get(), nullptr);
}

} // namespace
