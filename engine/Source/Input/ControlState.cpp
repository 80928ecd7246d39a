/*
 * Carries control states over the network as a 32-bit mask followed by one fixed-size record for
 * each set bit. The sender picks the controls with a mask and then writes their records in
 * ascending order. The receiver reads all the records into an SMaskedRecords first, so controls
 * change only once the whole set has arrived. Records carry no index, so writing, reading and
 * applying must use the same mask and the same order.
 */
#include "ControlState.h"

#include "Network/NetPacket.h"
#include "Toolbox/Log.h"

#include <bit>
#include <cmath>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA61, "Source/Input/ControlState"};

constexpr float kIdleLimit = 0.01f;

// A nonzero byte counts as true. On a failed read the flag keeps its old value.
bool ReadFlag(NetPacket& packet, bool& flag)
{
    uint8_t byte = 0;
    if (!packet.ReadUint8(byte))
    {
        return false;
    }
    flag = byte != 0;
    return true;
}

// The field order must mirror WriteRecord. The fields take 4 + 4 + 4 + 4 + 1 + 1 + 1 = 19 bytes,
// which is kControlRecordSize, so a new field has to change all three places.
bool ReadRecord(NetPacket& packet, SControlRecord& record)
{
    return packet.ReadFloat(record.m_Value) && packet.ReadInt32(record.m_TriggerCount) &&
           packet.ReadInt32(record.m_MultiPressCount) && packet.ReadFloat(record.m_Travel) &&
           ReadFlag(packet, record.m_Repeating) && ReadFlag(packet, record.m_Triggered) &&
           ReadFlag(packet, record.m_Dragged);
}

void WriteRecord(NetPacket& packet, const SGameControl& control)
{
    packet.WriteFloat(control.m_Value);
    packet.WriteInt32(control.m_TriggerCount);
    packet.WriteInt32(control.m_MultiPressCount);
    packet.WriteFloat(control.m_Travel);
    packet.WriteUint8(control.m_Repeating ? 1 : 0);
    packet.WriteUint8(control.m_Triggered ? 1 : 0);
    packet.WriteUint8(control.m_Dragged ? 1 : 0);
}
} // namespace

bool IsIdle(const SGameControl& control)
{
    // A drop from 1.0 to 0 is still sent, because the change is 1.0; on the next update both
    // values are 0 and the control is idle. A control held at 1.0 is not idle, however steady it
    // is.
    return std::fabs(control.m_Value - control.m_PreviousValue) < kIdleLimit && control.m_Value < kIdleLimit;
}

uint32_t MaskOfControlsToSend(std::span<const SGameControl> controls, bool force)
{
    uint32_t mask = 0;
    // The mask has 32 bits, and shifting a 32-bit value by 32 is undefined, so controls from index
    // 32 on are left out.
    for (size_t i = 0; i < controls.size() && i < 32; ++i)
    {
        if (force || !IsIdle(controls[i]))
        {
            mask |= 1u << i;
        }
    }
    return mask;
}

void WriteMaskedRecords(NetPacket& packet, std::span<const SGameControl> controls, uint32_t mask)
{
    for (size_t i = 0; i < controls.size() && i < 32; ++i)
    {
        if ((mask & (1u << i)) != 0)
        {
            WriteRecord(packet, controls[i]);
        }
    }
}

bool ReadMaskedRecords(NetPacket& packet, uint32_t mask, SMaskedRecords& records)
{
    const auto count = static_cast<size_t>(std::popcount(mask));
    // Checked before the resize, so a short packet is refused without allocating. A full mask
    // needs 32 * 19 = 608 bytes.
    if (packet.GetRemaining() < count * kControlRecordSize)
    {
        LogRefusedState("its control records run past the end of the packet");
        return false;
    }
    records.m_Mask = mask;
    records.m_Records.resize(count);
    for (SControlRecord& record : records.m_Records)
    {
        if (!ReadRecord(packet, record))
        {
            return false;
        }
    }
    return true;
}

void ApplyMaskedRecords(std::span<SGameControl> controls, const SMaskedRecords& records)
{
    // Advances only on set bits: with mask 0b101, control 0 takes the first record and control 2
    // the second.
    auto record = records.m_Records.begin();
    for (size_t i = 0; i < controls.size() && i < 32; ++i)
    {
        SGameControl& control = controls[i];
        // Done before the mask test, so a control without a record keeps its value and shows a
        // change of 0.
        control.m_PreviousValue = control.m_Value;
        if ((records.m_Mask & (1u << i)) == 0 || record == records.m_Records.end())
        {
            continue;
        }
        control.m_Value = record->m_Value;
        control.m_TriggerCount = record->m_TriggerCount;
        control.m_MultiPressCount = record->m_MultiPressCount;
        control.m_Travel = record->m_Travel;
        control.m_Repeating = record->m_Repeating;
        control.m_Triggered = record->m_Triggered;
        control.m_Dragged = record->m_Dragged;
        ++record;
    }
}

void LogRefusedState(const char* reason)
{
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Controller state refused: %s", reason);
}

} // namespace Corvath
