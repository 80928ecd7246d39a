/*
 * Answers key and character queries from the key array that the last Poll stored. The key code is
 * the index into that array, and IsDown does the range check for the other queries. Characters
 * depend on the Shift keys in the same stored state, so a Shift press counts only after a Poll.
 */
#include "Input/DXKeyboard.h"

#include "KeyTables.h"

namespace Corvath
{

namespace
{
constexpr int32_t kLeftShift = 42;
constexpr int32_t kRightShift = 54;

char UpperCase(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}
} // namespace

bool CDXKeyboard::Poll()
{
    return m_Input.Poll(m_State);
}

bool CDXKeyboard::IsDown(int32_t code) const
{
    return code >= 0 && code < static_cast<int32_t>(m_State.m_Keys.size()) &&
           (m_State.m_Keys[static_cast<size_t>(code)] & platform::input::kDown) != 0;
}

float CDXKeyboard::GetValue(int32_t code) const
{
    return IsDown(code) ? 1.0f : 0.0f;
}

int32_t CDXKeyboard::GetActiveInput() const
{
    for (int32_t code = 0; code < static_cast<int32_t>(m_State.m_Keys.size()); ++code)
    {
        if (IsDown(code))
        {
            return code;
        }
    }
    return -1;
}

std::string CDXKeyboard::GetInputName(int32_t code) const
{
    return std::string(KeyName(code));
}

char CDXKeyboard::GetCharacter(int32_t code) const
{
    const char plain = PlainKeyCharacter(code);
    if (!IsDown(kLeftShift) && !IsDown(kRightShift))
    {
        return plain;
    }
    const char shifted = ShiftedKeyCharacter(code);
    // A 0 means the table has no shifted character for the key; a plain 'a' then becomes 'A',
    // while a character outside a to z comes back unchanged.
    return shifted != 0 ? shifted : UpperCase(plain);
}

} // namespace Corvath
