// The trigger record that mission, campaign and saved-game files embed. The kinds and number of a part's
// options are not stored: the part's catalog id selects its class, which makes them.

#include "Trigger/Trigger.h"

#include "File/FsFile.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{

const Corvath::LogSource kLog{0x134, "Source/Trigger/TriggerRecord"};

template <typename Part> void WriteOptions(Corvath::FsFile& file, const Part& part)
{
    for (uint32_t i = 0; i < part.GetOptionCount(); ++i)
    {
        part.GetOption(i).Write(file);
    }
}

template <typename Part> bool ReadOptions(Corvath::FsFile& file, Part& part)
{
    for (uint32_t i = 0; i < part.GetOptionCount(); ++i)
    {
        if (!part.GetOption(i).Read(file))
        {
            return false;
        }
    }
    return true;
}

// The fewest bytes a part takes in the record: its type id, when its class has no options.
constexpr uint64_t kSmallestPart = sizeof(uint32_t);

uint64_t BytesLeft(Corvath::FsFile& file)
{
    const uint64_t size = file.GetSize();
    return size - std::min(size, file.Tell());
}

// Reads a count, then each part's type id and options; a type the factory does not know fails the record,
// and so does a count beyond the most a trigger holds or beyond what the bytes left can hold.
template <typename Part, typename Create>
bool ReadParts(Corvath::FsFile& file, int32_t triggerId, const char* kind, size_t most, const Create& create,
               std::vector<std::unique_ptr<Part>>& parts)
{
    uint32_t count = 0;
    if (!file.ReadUInt(count))
    {
        return false;
    }
    if (count > most || count > BytesLeft(file) / kSmallestPart)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Trigger %d: %u %ss are more than a trigger holds or its record can hold",
                           triggerId, count, kind);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t typeId = 0;
        if (!file.ReadUInt(typeId))
        {
            return false;
        }
        Part* const part = create(typeId);
        if (part == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Trigger %d: unknown %s type %u", triggerId, kind, typeId);
            return false;
        }
        parts.emplace_back(part);
        if (!ReadOptions(file, *part))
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
    flag = word != 0;
    return true;
}

} // namespace

void CTrigger::Write(Corvath::FsFile& file) const
{
    file.WriteUInt(static_cast<uint32_t>(m_Id));
    const size_t nameLength = std::min(std::strlen(m_Name.c_str()), kMaxNameLength);
    file.Write(m_Name.data(), static_cast<uint32_t>(nameLength));
    file.WriteChar(0);
    file.WriteUInt(m_Enabled ? 1u : 0u);
    file.WriteUInt(m_Preserved ? 1u : 0u);
    file.WriteUInt(m_TargetForces);
    file.WriteUInt(static_cast<uint32_t>(m_Conditions.size()));
    for (const auto& condition : m_Conditions)
    {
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
    return ReadFlag(file, m_Enabled) && ReadFlag(file, m_Preserved) && file.ReadUInt(m_TargetForces) &&
           ReadConditions(file) && ReadEffects(file);
}

bool CTrigger::ReadConditions(Corvath::FsFile& file)
{
    const auto create = [this](uint32_t typeId)
    {
        return m_Context.factory != nullptr ? m_Context.factory->CreateCondition(typeId, m_Context.game)
                                            : nullptr;
    };
    return ReadParts(file, m_Id, "condition", kMaxConditions, create, m_Conditions);
}

bool CTrigger::ReadEffects(Corvath::FsFile& file)
{
    const auto create = [this](uint32_t typeId) {
        return m_Context.factory != nullptr ? m_Context.factory->CreateEffect(typeId, m_Context.game)
                                            : nullptr;
    };
    return ReadParts(file, m_Id, "effect", kMaxEffects, create, m_Effects);
}
