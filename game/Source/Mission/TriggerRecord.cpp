// The trigger record that mission, campaign and saved-game files embed. The kinds and number of a part's
// options are not stored: the part's catalog id selects its class, which makes them.

#include "Mission/Trigger.h"

#include "File/FsFile.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{

const Corvath::LogSource kLog{0x134, "Source/Mission/TriggerRecord"};

template <typename Part> void WriteOptions(Corvath::FsFile& file, const Part& part)
{
    // No option count is written, so ReadOptions can only find the end of the list by asking a
    // part of the same class for its count.
    for (uint32_t i = 0; i < part.GetOptionCount(); ++i)
    {
        part.GetOption(i).Write(file);
    }
}

template <typename Part> bool ReadOptions(Corvath::FsFile& file, Part& part)
{
    // The part was just made from its type id, so its own count says how many option records
    // follow. Changing the number or order of a class's options would shift everything stored
    // after them.
    for (uint32_t i = 0; i < part.GetOptionCount(); ++i)
    {
        if (!part.GetOption(i).Read(file))
        {
            return false;
        }
    }
    return true;
}

bool ReadFlag(Corvath::FsFile& file, bool& flag)
{
    uint32_t word = 0;
    if (!file.ReadUInt(word))
    {
        return false;
    }
    // Any non-zero word reads as true, although Write stores only 0 or 1.
    flag = word != 0;
    return true;
}

} // namespace

void CTrigger::Write(Corvath::FsFile& file) const
{
    file.WriteUInt(static_cast<uint32_t>(m_Id));
    // The name is cut at its first NUL, which the reader would take for the end, and at
    // kMaxNameLength, which leaves room for the terminator in Read's buffer.
    const size_t nameLength = std::min(std::strlen(m_Name.c_str()), kMaxNameLength);
    file.Write(m_Name.data(), static_cast<uint32_t>(nameLength));
    file.WriteChar(0);
    file.WriteUInt(m_Enabled ? 1u : 0u);
    file.WriteUInt(m_Preserved ? 1u : 0u);
    file.WriteUInt(m_TargetForces);
    file.WriteUInt(static_cast<uint32_t>(m_Conditions.size()));
    for (const auto& condition : m_Conditions)
    {
        // The type id goes before the options because the reader must create the part before it
        // can read them.
        file.WriteUInt(condition->GetType());
        WriteOptions(file, *condition);
    }
    file.WriteUInt(static_cast<uint32_t>(m_Effects.size()));
    for (const auto& effect : m_Effects)
    {
        file.WriteUInt(effect->GetTypeId());
        WriteOptions(file, *effect);
    }
}

bool CTrigger::Read(Corvath::FsFile& file)
{
    std::array<char, kMaxNameLength + 1> name{};
    if (!file.ReadInt(m_Id) || !file.ReadString(name.data(), static_cast<uint32_t>(name.size())))
    {
        return false;
    }
    m_Name = name.data();
    // The chain reads the fields in the order Write stores them and stops at the first failure,
    // leaving the trigger with what was read so far. The parts are appended to the lists, which
    // are not cleared here.
    return ReadFlag(file, m_Enabled) && ReadFlag(file, m_Preserved) && file.ReadUInt(m_TargetForces) &&
           ReadConditions(file) && ReadEffects(file);
}

bool CTrigger::ReadConditions(Corvath::FsFile& file)
{
    uint32_t count = 0;
    if (!file.ReadUInt(count))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t typeId = 0;
        if (!file.ReadUInt(typeId))
        {
            return false;
        }
        // Without a factory no part can be made, so even a known type id ends in the error below.
        ICondition* const condition = m_Context.factory != nullptr
                                          ? m_Context.factory->CreateCondition(typeId, m_Context.game)
                                          : nullptr;
        if (condition == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Trigger %d: unknown condition type %u", m_Id, typeId);
            // The read cannot go on past an unknown type: its number of options is unknown, so
            // there is no telling where the next part starts.
            return false;
        }
        // The list takes the condition before its options are read, so one whose options fail
        // stays in the list partly filled.
        m_Conditions.emplace_back(condition);
        if (!ReadOptions(file, *condition))
        {
            return false;
        }
    }
    return true;
}

bool CTrigger::ReadEffects(Corvath::FsFile& file)
{
    uint32_t count = 0;
    if (!file.ReadUInt(count))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t typeId = 0;
        if (!file.ReadUInt(typeId))
        {
            return false;
        }
        // Effects follow the same steps as conditions, through the factory's other method and with
        // type ids of their own.
        IEffect* const effect =
            m_Context.factory != nullptr ? m_Context.factory->CreateEffect(typeId, m_Context.game) : nullptr;
        if (effect == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Trigger %d: unknown effect type %u", m_Id, typeId);
            return false;
        }
        m_Effects.emplace_back(effect);
        if (!ReadOptions(file, *effect))
        {
            return false;
        }
    }
    return true;
}
