/*
 * Turns key codes into display names and typed characters by table lookup. Short lists of code and
 * entry pairs are spread at compile time into tables of 256 entries, one per code. The lookup
 * functions check the range and then index the table. A code without an entry and a code out of
 * range give the same answer: an empty name or character 0.
 */
#include "KeyTables.h"

#include <array>
#include <utility>

namespace Corvath
{

namespace
{
constexpr size_t kKeyCount = 256;

// The names are literals, so the views that KeyName hands out stay valid for the whole run.
constexpr std::pair<uint8_t, std::string_view> kKeyNames[] = {
    {1, "Esc"},     {2, "1"},           {3, "2"},        {4, "3"},       {5, "4"},        {6, "5"},
    {7, "6"},       {8, "7"},           {9, "8"},        {10, "9"},      {11, "0"},       {12, "-"},
    {13, "="},      {14, "BackSp"},     {15, "Tab"},     {16, "Q"},      {17, "W"},       {18, "E"},
    {19, "R"},      {20, "T"},          {21, "Y"},       {22, "U"},      {23, "I"},       {24, "O"},
    {25, "P"},      {26, "["},          {27, "]"},       {28, "Return"}, {29, "L.Ctrl"},  {30, "A"},
    {31, "S"},      {32, "D"},          {33, "F"},       {34, "G"},      {35, "H"},       {36, "J"},
    {37, "K"},      {38, "L"},          {39, ";"},       {40, "'"},      {41, "~"},       {42, "L.Shft"},
    {43, "\\"},     {44, "Z"},          {45, "X"},       {46, "C"},      {47, "V"},       {48, "B"},
    {49, "N"},      {50, "M"},          {51, ","},       {52, "."},      {53, "/"},       {54, "R.Shft"},
    {55, "Num *"},  {56, "L.Alt"},      {57, "Space"},   {58, "CapsL."}, {59, "F1"},      {60, "F2"},
    {61, "F3"},     {62, "F4"},         {63, "F5"},      {64, "F6"},     {65, "F7"},      {66, "F8"},
    {67, "F9"},     {68, "F10"},        {69, "NumL."},   {70, "ScrlL."}, {71, "Num 7"},   {72, "Num 8"},
    {73, "Num 9"},  {74, "Num -"},      {75, "Num 4"},   {76, "Num 5"},  {77, "Num 6"},   {78, "Num +"},
    {79, "Num 1"},  {80, "Num 2"},      {81, "Num 3"},   {82, "Num 0"},  {83, "Num ."},   {87, "F11"},
    {88, "F12"},    {156, "Num Enter"}, {157, "R.Ctrl"}, {181, "Num /"}, {183, "PrntSc"}, {184, "R.Alt"},
    {197, "Pause"}, {199, "Home"},      {200, "Up"},     {201, "PgUp"},  {203, "Left"},   {205, "Right"},
    {207, "End"},   {208, "Down"},      {209, "PgDn"},   {210, "Ins"},   {211, "Del"},    {219, "L.Win"},
    {220, "R.Win"},
};

// The array reference lets the compiler work out Count, so a list can grow without a size to
// maintain. Codes are uint8_t and cannot index past the 256 entries.
template <typename Entry, size_t Count>
constexpr std::array<Entry, kKeyCount> MakeTable(const std::pair<uint8_t, Entry> (&entries)[Count])
{
    // Value initialisation gives the codes no list mentions their empty name or 0.
    std::array<Entry, kKeyCount> table{};
    for (const auto& [code, entry] : entries)
    {
        // The order of a list does not matter, but if a code appears twice the later entry wins.
        table[code] = entry;
    }
    return table;
}

// Characters and control values share one char: code 30 gives 'a', while code 28 gives
// KEY_CONTROL_RETURN, which is 1.
constexpr std::pair<uint8_t, char> kPlainCharacters[] = {
    {16, 'q'},
    {17, 'w'},
    {18, 'e'},
    {19, 'r'},
    {20, 't'},
    {21, 'y'},
    {22, 'u'},
    {23, 'i'},
    {24, 'o'},
    {25, 'p'},
    {30, 'a'},
    {31, 's'},
    {32, 'd'},
    {33, 'f'},
    {34, 'g'},
    {35, 'h'},
    {36, 'j'},
    {37, 'k'},
    {38, 'l'},
    {44, 'z'},
    {45, 'x'},
    {46, 'c'},
    {47, 'v'},
    {48, 'b'},
    {49, 'n'},
    {50, 'm'},
    {2, '1'},
    {3, '2'},
    {4, '3'},
    {5, '4'},
    {6, '5'},
    {7, '6'},
    {8, '7'},
    {9, '8'},
    {10, '9'},
    {11, '0'},
    {57, ' '},
    {52, '.'},
    {12, '-'},
    {146, ';'},
    {28, KEY_CONTROL_RETURN},
    {156, KEY_CONTROL_RETURN},
    {1, KEY_CONTROL_ESCAPE},
    {41, KEY_CONTROL_ESCAPE},
    {200, KEY_CONTROL_UP},
    {208, KEY_CONTROL_DOWN},
    {203, KEY_CONTROL_LEFT},
    {205, KEY_CONTROL_RIGHT},
    {14, KEY_CONTROL_BACKSPACE},
};

// Letters are absent, so a caller has to handle a 0: code 2 gives '!', but code 30 gives 0
// although its plain character is 'a'.
constexpr std::pair<uint8_t, char> kShiftedCharacters[] = {
    {2, '!'}, {3, '@'}, {4, '#'},  {5, '$'},  {6, '%'},   {7, '^'},
    {8, '&'}, {9, '*'}, {10, '('}, {11, ')'}, {146, ':'},
};

constexpr std::array<std::string_view, kKeyCount> kNameTable = MakeTable(kKeyNames);
constexpr std::array<char, kKeyCount> kPlainTable = MakeTable(kPlainCharacters);
constexpr std::array<char, kKeyCount> kShiftedTable = MakeTable(kShiftedCharacters);

bool IsKeyCode(int32_t code)
{
    // The sign is tested before the callers cast to size_t, where -1 would become a huge index.
    return code >= 0 && code < static_cast<int32_t>(kKeyCount);
}
} // namespace

std::string_view KeyName(int32_t code)
{
    return IsKeyCode(code) ? kNameTable[static_cast<size_t>(code)] : std::string_view();
}

char PlainKeyCharacter(int32_t code)
{
    return IsKeyCode(code) ? kPlainTable[static_cast<size_t>(code)] : '\0';
}

char ShiftedKeyCharacter(int32_t code)
{
    return IsKeyCode(code) ? kShiftedTable[static_cast<size_t>(code)] : '\0';
}

} // namespace Corvath
