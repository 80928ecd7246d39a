#pragma once

#include "Script/LuaObject.h"

#include <cstdint>
#include <string>

namespace Corvath
{
class FsFile;
}

class ITriggerOptionNames;

// The kinds of trigger option; the kind decides which field carries the value.
enum ETriggerOptionKind : uint32_t
{
    kOptionComparison = 0,
    kOptionOperation = 1,
    kOptionCameraMode = 2,
    kOptionConstant = 3,
    kOptionVariable = 4,
    kOptionConstantOrVariable = 5,
    kOptionTimer = 6,
    kOptionPosition = 7,
    kOptionCamera = 8,
    kOptionRegion = 9,
    kOptionObject = 10,
    kOptionObjectType = 11,
    kOptionSwitch = 12,
    kOptionTrigger = 13,
    kOptionText = 14,
    kOptionStyle = 15,
    kOptionState = 16,
    kOptionStateChange = 17,
    kOptionObjective = 18,
    kOptionPath = 19,
    kOptionPathState = 20,
    kOptionGameElement = 21,
    kOptionForces = 22,
    kOptionGhost = 23,
    kOptionDifficulty = 24,
    kOptionPlayers = 25,
    kOptionForce = 26,
    kOptionLevel = 27,
    kOptionPathDirection = 28,
    kOptionComponent = 29,
    kOptionMission = 30,
    kOptionAI = 31,
    kOptionLevelState = 32,
    kOptionSoundEffect = 33,
    kOptionBackdrop = 34,
};

inline constexpr uint32_t kLastOptionKind = kOptionBackdrop;

// Object option ids with a meaning of their own: the object the trigger is evaluated for, and the ships of
// players 1 to 4.
inline constexpr uint32_t kCurrentObjectId = 0;
inline constexpr uint32_t kFirstPlayerShipId = 0xFFFFFF00u;
inline constexpr uint32_t kLastPlayerShipId = 0xFFFFFF03u;

// The comparisons a comparison option selects.
enum ETriggerComparison : int32_t
{
    kCompareLess = 0,
    kCompareLessOrEqual = 1,
    kCompareEqual = 2,
    kCompareGreaterOrEqual = 3,
    kCompareGreater = 4,
};

// One typed value of a condition or an effect: its kind, whether the author has set it, and the value.
// Only the fields of its own kind mean something; the others keep their defaults and are copied along.
// Scripts see it as the class "CTriggerOption", read only.
class CTriggerOption : public Corvath::LuaObject
{
public:
    static constexpr size_t kMaxTextLength = 1023;

    explicit CTriggerOption(uint32_t kind);
    CTriggerOption(const CTriggerOption& other) = default;
    // Copies every value and the text; the script side stays this option's own.
    CTriggerOption& operator=(const CTriggerOption& other) = default;

    const char* GetTypeName() const override { return "CTriggerOption"; }
    void* DowncastTo(Corvath::ClassKey key) override;

    // The binary form: the set flag, then the value of the kind, set or not.
    void Write(Corvath::FsFile& file) const;
    // Into an option whose kind its owner fixed. False when the file ends early, a text has no end within
    // kMaxTextLength + 1 bytes, or the kind is not known; the option may then be partly filled.
    bool Read(Corvath::FsFile& file);

    // What the author sees: the kind's label while unset, else the value, with references named by names.
    std::string GetText(const ITriggerOptionNames& names) const;

    bool UsesCurrentObject() const { return m_Type == kOptionObject && m_Id == kCurrentObjectId; }

    uint32_t m_Type;
    bool m_Set = false;
    int32_t m_Compare = kCompareEqual;
    int32_t m_Operation = 0;
    int32_t m_CameraMode = 0;
    bool m_UseConstant = true;
    float m_Constant = 0.0f;
    uint32_t m_Id = 0;
    float m_LocX = 0.0f;
    float m_LocY = 0.0f;
    float m_LocZ = 0.0f;
    std::string m_String;
    bool m_Switch = false;
    int32_t m_StateChange = 0;
    int32_t m_Path = 0;
    int32_t m_Level = 0;

protected:
    void RegisterClass(lua_State* state) override;

private:
    std::string GetValueText(const ITriggerOptionNames& names) const;
};

// The comparison a comparison option selects, of the measured value a against the option's value b.
// Nearly equal values count as equal; an unknown comparison holds for nothing.
bool CompareValues(int32_t comparison, double a, double b);

// The label an unset option of the kind shows; null for a kind beyond kLastOptionKind.
const char* OptionKindLabel(uint32_t kind);
