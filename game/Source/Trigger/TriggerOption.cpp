/*
 * Stores, loads, names and compares the values of trigger options. An option's kind, given at
 * construction, decides which of its fields counts, and Write, Read and GetValueText each switch
 * on that kind. Write and Read must stay in step, since the record holds only a set flag and the
 * value, not the kind: the reader needs an option already made with the right one. GetText shows
 * the kind's label until the option is set and its value afterwards, asking ITriggerOptionNames
 * for whatever is known only by id.
 */
#include "Trigger/TriggerOption.h"

#include "Trigger/TriggerOptionNames.h"

#include "Core/Services/ValueText.h"
#include "File/FsFile.h"
#include "Interface/GuiMath.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>

namespace
{

// Indexed by option kind, so the order here must follow the kind numbers. A kind added without its
// label would leave a null pointer at the end, which GetText would turn into a string.
constexpr std::array<const char*, kLastOptionKind + 1> kKindLabels = {
    "Comparison", "Operation", "Camera Mode", "Constant",     "Variable",       "Constant/Variable",
    "Timer",      "Position",  "Camera",      "Region",       "Object",         "Object Type",
    "Switch",     "Trigger",   "Text",        "Style",        "State",          "State Change",
    "Objective",  "Path",      "State",       "Game Element", "Forces",         "Ghost",
    "Difficulty", "Players",   "Force",       "Level",        "Path Direction", "Component",
    "Mission",    "AI",        "State",       "Sound Effect", "Backdrop"};

// In this and the following name tables the position is the number kept in records, so reordering
// entries would change what existing records show.
constexpr std::array<const char*, 5> kComparisonNames = {"<", "<=", "=", ">=", ">"};
constexpr std::array<const char*, 3> kOperationNames = {"+", "-", "*"};
constexpr std::array<const char*, 2> kCameraModeNames = {"Free", "Auto"};
constexpr std::array<const char*, 3> kStateChangeNames = {"Open", "Close", "Toggle"};
constexpr std::array<const char*, 3> kPathStateNames = {"Hidden", "Disabled", "Enabled"};
constexpr std::array<const char*, 2> kLevelStateNames = {"Hidden", "Visible"};
constexpr const char* kNoName = "NULL";
constexpr uint32_t kForceCount = 8;

std::string NameAt(std::span<const char* const> names, int32_t value)
{
    // Read takes these numbers from the file without a range check, so any integer can arrive
    // here: with five comparison names, both 5 and -1 give "NULL".
    return value >= 0 && static_cast<size_t>(value) < names.size() ? names[value] : kNoName;
}

std::string BoolName(bool value, const char* falseName, const char* trueName)
{
    return value ? trueName : falseName;
}

std::string ObjectText(uint32_t id, const ITriggerOptionNames& names)
{
    // The reserved ids are settled before the lookup, since they stand for a role and not for a
    // named object. An id two above kFirstPlayerShipId gives "Player 3".
    if (id == kCurrentObjectId)
    {
        return "<Current>";
    }
    if (id >= kFirstPlayerShipId && id <= kLastPlayerShipId)
    {
        return "Player " + std::to_string(id - kFirstPlayerShipId + 1);
    }
    return names.FindName(kOptionObject, id).value_or(kNoName);
}

std::string MissionText(uint32_t value, const ITriggerOptionNames& names)
{
    const std::optional<SMissionSlotName> slot = names.FindMissionSlot(value);
    if (!slot)
    {
        return kNoName;
    }
    return slot->levelName + ": Mission " + std::to_string(slot->position);
}

std::string PositionText(float x, float y, float z)
{
    // The widest float takes 42 characters at one decimal (sign, 39 digits, point, digit), so
    // three of them with two separators and the terminator need 131 bytes.
    char text[160];
    std::snprintf(text, sizeof(text), "%.1f, %.1f, %.1f", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return text;
}

// The text without an embedded end, cut to what a record keeps.
size_t StoredTextLength(const std::string& text)
{
    // The limit matches the buffer in Read, which holds this many characters and the terminator; a
    // longer text would not fit there when the record is loaded.
    return std::min(std::strlen(text.c_str()), CTriggerOption::kMaxTextLength);
}

} // namespace

CTriggerOption::CTriggerOption(uint32_t kind) : m_Type(kind)
{
}

void* CTriggerOption::DowncastTo(Corvath::ClassKey key)
{
    return key == Corvath::ClassKeyOf<CTriggerOption>() ? this : nullptr;
}

void CTriggerOption::Write(Corvath::FsFile& file) const
{
    // The flag comes first for every kind, and the value follows even when the option is unset, so
    // the layout does not depend on the flag.
    file.WriteUInt(m_Set ? 1u : 0u);
    switch (m_Type)
    {
    case kOptionComparison:
        file.WriteUInt(static_cast<uint32_t>(m_Compare));
        break;
    case kOptionOperation:
        file.WriteUInt(static_cast<uint32_t>(m_Operation));
        break;
    case kOptionCameraMode:
        file.WriteUInt(static_cast<uint32_t>(m_CameraMode));
        break;
    case kOptionStateChange:
        file.WriteUInt(static_cast<uint32_t>(m_StateChange));
        break;
    case kOptionPathState:
        file.WriteUInt(static_cast<uint32_t>(m_Path));
        break;
    case kOptionLevelState:
        file.WriteUInt(static_cast<uint32_t>(m_Level));
        break;
    case kOptionConstant:
        file.WriteFloat(m_Constant);
        break;
    // The flag tells the reader whether a float or a variable id comes next; just one of the two
    // is stored, and the other is lost on saving.
    case kOptionConstantOrVariable:
        file.WriteUInt(m_UseConstant ? 1u : 0u);
        if (m_UseConstant)
        {
            file.WriteFloat(m_Constant);
        }
        else
        {
            file.WriteUInt(m_Id);
        }
        break;
    case kOptionPosition:
        file.WriteFloat(m_LocX);
        file.WriteFloat(m_LocY);
        file.WriteFloat(m_LocZ);
        break;
    case kOptionSwitch:
    case kOptionStyle:
    case kOptionState:
        file.WriteUInt(m_Switch ? 1u : 0u);
        break;
    case kOptionText:
    case kOptionAI:
        file.Write(m_String.data(), static_cast<uint32_t>(StoredTextLength(m_String)));
        // The length above leaves out the terminator, so it is written on its own; an empty text
        // is stored as this single byte.
        file.WriteChar(0);
        break;
    // This kind has no value, so its record ends after the set flag.
    case kOptionPathDirection:
        break;
    default:
        file.WriteUInt(m_Id);
        break;
    }
}

bool CTriggerOption::Read(Corvath::FsFile& file)
{
    // Refused before anything is read, so the file position and the option stay as they were.
    if (m_Type > kLastOptionKind)
    {
        return false;
    }
    uint32_t word = 0;
    if (!file.ReadUInt(word))
    {
        return false;
    }
    // Any nonzero word counts as set. The flag is already changed if reading the value then fails,
    // so a failed read can leave the option partly updated.
    m_Set = word != 0;
    switch (m_Type)
    {
    case kOptionComparison:
        return file.ReadInt(m_Compare);
    case kOptionOperation:
        return file.ReadInt(m_Operation);
    case kOptionCameraMode:
        return file.ReadInt(m_CameraMode);
    case kOptionStateChange:
        return file.ReadInt(m_StateChange);
    case kOptionPathState:
        return file.ReadInt(m_Path);
    case kOptionLevelState:
        return file.ReadInt(m_Level);
    case kOptionConstant:
        return file.ReadFloat(m_Constant);
    case kOptionConstantOrVariable:
        if (!file.ReadUInt(word))
        {
            return false;
        }
        m_UseConstant = word != 0;
        // Only the chosen field is overwritten; the other keeps what it held before the read.
        return m_UseConstant ? file.ReadFloat(m_Constant) : file.ReadUInt(m_Id);
    case kOptionPosition:
        // The order must match Write, and the chain stops at the first failed read, leaving later
        // coordinates untouched.
        return file.ReadFloat(m_LocX) && file.ReadFloat(m_LocY) && file.ReadFloat(m_LocZ);
    case kOptionSwitch:
    case kOptionStyle:
    case kOptionState:
        if (!file.ReadUInt(word))
        {
            return false;
        }
        m_Switch = word != 0;
        return true;
    case kOptionText:
    case kOptionAI:
    {
        std::array<char, kMaxTextLength + 1> text{};
        if (!file.ReadString(text.data(), static_cast<uint32_t>(text.size())))
        {
            return false;
        }
        // Assigned only after a successful read, so a failure keeps the previous text.
        m_String = text.data();
        return true;
    }
    case kOptionPathDirection:
        return true;
    default:
        return file.ReadUInt(m_Id);
    }
}

const char* OptionKindLabel(const uint32_t kind)
{
    return kind <= kLastOptionKind ? kKindLabels[kind] : nullptr;
}

std::string CTriggerOption::GetText(const ITriggerOptionNames& names) const
{
    // Must come before the label lookup, which would otherwise index past the end of kKindLabels.
    if (m_Type > kLastOptionKind)
    {
        return kNoName;
    }
    if (!m_Set)
    {
        return kKindLabels[m_Type];
    }
    return GetValueText(names);
}

std::string CTriggerOption::GetValueText(const ITriggerOptionNames& names) const
{
    switch (m_Type)
    {
    case kOptionComparison:
        return NameAt(kComparisonNames, m_Compare);
    case kOptionOperation:
        return NameAt(kOperationNames, m_Operation);
    case kOptionCameraMode:
        return NameAt(kCameraModeNames, m_CameraMode);
    case kOptionSwitch:
        return BoolName(m_Switch, "False", "True");
    case kOptionStyle:
        return BoolName(m_Switch, "Value", "Percent");
    case kOptionState:
        return BoolName(m_Switch, "Closed", "Open");
    case kOptionStateChange:
        return NameAt(kStateChangeNames, m_StateChange);
    case kOptionPathState:
        return NameAt(kPathStateNames, m_Path);
    case kOptionLevelState:
        return NameAt(kLevelStateNames, m_Level);
    case kOptionConstant:
        return FormatFloatTrimmed(m_Constant);
    case kOptionConstantOrVariable:
        // An id that no variable answers to shows as "NULL", just like an unknown number in the
        // name tables.
        return m_UseConstant ? FormatFloatTrimmed(m_Constant)
                             : names.FindName(kOptionVariable, m_Id).value_or(kNoName);
    case kOptionPosition:
        return PositionText(m_LocX, m_LocY, m_LocZ);
    case kOptionObject:
        return ObjectText(m_Id, names);
    case kOptionText:
    case kOptionAI:
        return m_String;
    case kOptionForces:
    case kOptionGhost:
        // Here and in the next two cases m_Id is treated as a mask instead of one id; the second
        // argument differs with the kind.
        return FormatIndexMask(m_Id, 8);
    case kOptionDifficulty:
        return FormatIndexMask(m_Id, 5);
    case kOptionPlayers:
        return FormatIndexMask(m_Id, 4);
    case kOptionForce:
        // Ids of 8 and above are turned away without asking for a name.
        return m_Id < kForceCount ? names.FindName(kOptionForce, m_Id).value_or(kNoName) : kNoName;
    case kOptionPathDirection:
        return "Type " + std::to_string(m_Type) + " unknown";
    case kOptionMission:
        return MissionText(m_Id, names);
    default:
        // The remaining kinds pass themselves along with the id, because the same id can mean
        // different things under different kinds.
        return names.FindName(m_Type, m_Id).value_or(kNoName);
    }
}

bool CompareValues(int32_t comparison, double a, double b)
{
    // Nearness is judged in float precision, while the order tests below use the full doubles:
    // 16777216 and 16777217 differ as doubles but become the same float.
    const bool nearlyEqual = Corvath::NearlyEqual(static_cast<float>(a), static_cast<float>(b));
    switch (comparison)
    {
    case kCompareLess:
        // The strict comparisons exclude nearly equal values and the inclusive ones admit them, so
        // a tiny rounding difference cannot make both "<" and "=" true for the same pair.
        return a < b && !nearlyEqual;
    case kCompareLessOrEqual:
        return a < b || nearlyEqual;
    case kCompareEqual:
        return nearlyEqual;
    case kCompareGreaterOrEqual:
        return a > b || nearlyEqual;
    case kCompareGreater:
        return a > b && !nearlyEqual;
    default:
        // A comparison number outside the five known ones, which a record can bring in, never
        // holds.
        return false;
    }
}
