/*
 * Builds a whole mission file in memory as a byte string, from plain value structs that a test
 * fills in. The writer appends the sections to one body buffer, notes where each begins, and
 * finally puts the header with those offsets in front. The version is compared wherever the layout
 * differs, so the order of the appends is the format itself: a value moved, added or left out
 * shifts everything after it. Offsets count from the start of the file, so the header size must be
 * settled before the first section is written.
 */
#pragma once

// A mission file of any version from 1 to 25, written field by field as that version laid it out, so that
// the reader's generations are checked against bytes of their own and not against the current writer.

#include "GameObject/ObjectTypeTags.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace MissionFileTesting
{

// Little-endian words, floats and strings appended in order.
class CFileBytes
{
public:
    // Shifts the value instead of copying its memory, so the byte order does not depend on the
    // machine: 0xDEAD becomes AD DE 00 00.
    CFileBytes& Word(const uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes.push_back(static_cast<char>((value >> shift) & 0xFFu));
        }
        return *this;
    }
    CFileBytes& Float(const float value)
    {
        uint32_t bits = 0;
        // Copies the bit pattern, not the numeric value: 1.0f goes out as the word 0x3F800000. A
        // cast to uint32_t would turn 0.5f into 0.
        std::memcpy(&bits, &value, sizeof bits);
        return Word(bits);
    }
    CFileBytes& Text(const std::string& text)
    {
        m_Bytes += text;
        // The terminator is the sole mark of where the text ends, so an empty string still takes
        // one byte, and a text with a zero byte inside would seem to end early.
        m_Bytes.push_back('\0');
        return *this;
    }
    size_t Size() const { return m_Bytes.size(); }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// One cannon of a turret. The first seventeen values and the two equations are in each stored
// cannon; the members between them depend on the version.
struct SCannonRecord
{
    std::array<float, 9> m_Floats{}; // offset x, y, orientation, rate, speed, life, strength, size 1, 2
    std::array<uint32_t, 4> m_Colours{};
    std::array<float, 4> m_Explosion{}; // explosion life, explosion size, delay, weight
    // Stored from version 22.
    bool m_Gravity = true;
    // Stored from version 23.
    bool m_ExplosionAlly = true;
    // This, the minimum velocity and the size switch are stored together from version 25.
    float m_MaxVelocity = 30.0f;
    float m_MinVelocity = -30.0f;
    bool m_AdjustSize = true;
    std::string m_EquationX = "t";
    std::string m_EquationY = "0";
};

struct STurretValues
{
    uint32_t m_WeaponType = 1;
    uint32_t m_FireGroup = 1;
    std::vector<SCannonRecord> m_Cannons;
};

// One object record's stored values; the version decides which of them the record holds.
struct SRecordValues
{
    // Chooses the layout after the common head: matter tags take the matter fields, any other tag
    // is written as a connector. Values that belong to the other layout are ignored.
    uint32_t m_Tag = kTagItem;
    uint32_t m_Definition = 0;
    uint32_t m_Id = 0;
    std::string m_Name = "Object";
    bool m_AutoActivation = true;
    float m_StartDistance = 3.0f;
    float m_EndDistance = 7.0f;
    uint32_t m_Ghost = 0;
    uint32_t m_Difficulty = 0x1F;
    uint32_t m_Players = 0xF;
    bool m_EditorDisplay = true;
    // Matter objects.
    uint32_t m_CollideGroup = 1;
    uint32_t m_CollideTarget = 0xFFFF;
    std::array<float, 3> m_Place{};
    float m_Angle = 0.0f;
    float m_Scale = 1.0f;
    bool m_StatsScaling = false;
    // Weight, engine, control, shield, battery.
    std::array<bool, 5> m_Defaults{true, true, true, true, true};
    // Written interleaved with m_Defaults, one switch and one maximum at a time, so index i of
    // both arrays describes the same stat.
    std::array<float, 5> m_Maxima{};
    float m_Shield = 0.0f;
    float m_Battery = 0.0f;
    float m_ShieldRegen = 0.0f;
    float m_BatteryRegen = 0.0f;
    // The two floats that stand in place of the stats in version 1.
    std::array<float, 2> m_FirstVersionFloats{};
    // Collision damage, infinite shield, infinite battery, visible, gravity, allow lock, collision, dynamic,
    // display health, gravity centre, multi gravity, death explode, drop in place.
    std::array<bool, 13> m_Flags{true, false, false, true, true, true, true,
                                 true, true,  false, true, true, false};
    float m_MaxSway = 0.0f;
    float m_MoneyRate = 0.0f;
    uint32_t m_MoneyMin = 0;
    uint32_t m_MoneyMax = 0;
    bool m_Sparkles = false;
    uint32_t m_SparkleColour = 0;
    float m_SparkleSize = 0.0f;
    // Never written itself. It decides whether m_DoorOpen goes into the record, so it has to agree
    // with what the reader takes this object for; otherwise the fields from the force onward are
    // read four bytes off.
    bool m_Door = false;
    bool m_DoorOpen = false;
    uint32_t m_Force = 1;
    uint32_t m_CurrentForce = 1;
    // Reaches the file for ships from version 20; for other tags or earlier versions the list is
    // dropped without a trace.
    std::vector<STurretValues> m_Turrets;
    std::string m_Script = "Invalid";
    // Stored for items from version 10.
    float m_Life = 0.0f;
    // Connectors.
    uint32_t m_First = 0;
    std::array<float, 3> m_FirstAnchor{};
    uint32_t m_Second = 0;
    std::array<float, 3> m_SecondAnchor{};
    float m_SpringConstant = 1.0f;
    // Written for connectors that are neither springs nor support objects; a spring stores its
    // constant in this place.
    std::array<float, 3> m_WorldAnchor{};
};

// Everything else an old mission stores that the tests look at.
struct SVersionedMission
{
    std::string m_Name = "Old";
    std::string m_Author = "Writer";
    std::string m_Description = "Kept";
    // The five flags of each camera section: lock progress, interpolate angle, zoom, speed, travel zoom.
    std::array<bool, 5> m_CameraFlags{true, false, true, false, true};
    std::vector<SRecordValues> m_Objects;
    std::vector<std::string> m_Triggers{"First", "Second", "Third"};
    // The trigger of this index names a condition kind that does not exist.
    int m_DamagedTrigger = -1;
    // The players may not move.
    bool m_PlayersMove = false;
    // When false, the element section is still present from version 4 but holds a zero count.
    bool m_Element = true;
};

// Has to equal the number of mark() calls that Bytes() makes for the same version. The header size
// is computed from it, so a difference of one would put every offset four bytes off. Version 2
// gives 12 sections, version 3 adds the settings, version 4 the elements and version 21 the extra
// object set.
inline uint32_t SectionCountOf(const uint32_t version)
{
    return version >= 21 ? 15 : version >= 4 ? 14 : version == 3 ? 13 : 12;
}

// Keeps a reference to the mission, not a copy, so the mission must outlive the writer; changes
// made to it between two calls of Bytes() show up in the second result.
class CVersionWriter
{
public:
    CVersionWriter(const uint32_t version, const SVersionedMission& mission)
        : m_Version(version), m_Mission(mission)
    {
    }

    std::string Bytes()
    {
        const uint32_t sections = SectionCountOf(m_Version);
        std::vector<uint32_t> offsets;
        // Starts from an empty body, so that a second call yields a complete file again instead of
        // appending to the first.
        m_Body = CFileBytes();
        // Three leading words and one offset per section: 60 bytes for version 1, 72 for version
        // 25.
        const uint32_t headerSize = 12 + 4 * sections;
        // Must run just before its section is written, since it records the current end of the
        // body. The order of the calls is the order of the offsets in the header.
        const auto mark = [&] { offsets.push_back(headerSize + static_cast<uint32_t>(m_Body.Size())); };
        mark();
        Info();
        mark();
        m_Body.Text("NewMap.Creation");
        if (m_Version >= 21)
        {
            mark();
            m_Body.Word(1).Word(2).Text("Objects/Extra.pak");
        }
        mark();
        Map();
        mark();
        Camera();
        mark();
        Players();
        mark();
        Objects(headerSize);
        mark();
        Regions();
        for (int list = 0; list < 2; ++list) // timers, variables
        {
            mark();
            // A zero count: both lists are present but empty, and each still needs its own offset.
            m_Body.Word(0);
        }
        mark();
        Triggers(headerSize);
        mark();
        m_Body.Word(1).Word(4).Word(1).Word(0).Word(0).Text("Goal").Text("Reach it");
        mark();
        Forces();
        if (m_Version >= 3)
        {
            mark();
            Settings();
        }
        if (m_Version >= 4)
        {
            mark();
            Elements();
        }
        // The header is built last because the offsets are complete only once the body is. Its
        // length must come out as headerSize, which they already include.
        CFileBytes file;
        // "XM01", first character first.
        file.Word(0x31304D58).Word(0).Word(m_Version);
        for (const uint32_t offset : offsets)
        {
            file.Word(offset);
        }
        return file.Bytes() + m_Body.Bytes();
    }

    // One record as the version stores it, for tables of single records.
    static void Record(CFileBytes& table, const uint32_t version, const SRecordValues& record)
    {
        Head(table, version, record);
        if (IsMatterTag(record.m_Tag))
        {
            Matter(table, version, record);
        }
        else
        {
            // Takes no version, as the connector part is the same in all of them; just the head
            // before it varies.
            Connector(table, record);
        }
    }

private:
    void Info()
    {
        if (m_Version >= 18)
        {
            // From version 18 the description is preceded by its length without the terminator,
            // which still follows the text: "Kept" is stored as the word 4 and then five bytes.
            m_Body.Text(m_Mission.m_Name)
                .Text(m_Mission.m_Author)
                .Word(static_cast<uint32_t>(m_Mission.m_Description.size()));
            m_Body.Text(m_Mission.m_Description);
            return;
        }
        m_Body.Text(m_Mission.m_Name).Text(m_Mission.m_Author).Text(m_Mission.m_Description);
    }

    void Map()
    {
        // From version 24 five more words come before the tileset count, so the older fields start
        // 20 bytes into the section.
        if (m_Version >= 24)
        {
            m_Body.Word(2).Float(3.0f).Word(1).Float(0.5f).Float(0.25f);
        }
        m_Body.Word(0).Word(1).Word(0).Word(0); // tilesets, backdrop id, segments, layers
    }

    void Camera()
    {
        // The final 2 is the number of camera sections and must match the loop below.
        m_Body.Word(1).Word(1).Text("Path").Word(2);
        for (int section = 0; section < 2; ++section)
        {
            m_Body.Word(1)
                .Float(0.0f)
                .Float(12.0f * static_cast<float>(section))
                .Float(-24.0f)
                .Float(0.0f)
                .Float(2.0f);
            // Through version 12 two more words stand before the flags. A reader that does not
            // step over them would take 0xDEAD as the first flag. The size of a section does not
            // reveal such a slip between versions: it is 23 words in version 12 and again in
            // version 16, where two other floats have been added.
            if (m_Version <= 12)
            {
                m_Body.Word(0xDEAD).Word(0xBEEF);
            }
            for (const bool flag : m_Mission.m_CameraFlags)
            {
                m_Body.Word(flag ? 1 : 0);
            }
            m_Body.Float(15.0f).Float(15.0f).Float(0.0f);
            if (m_Version >= 16)
            {
                m_Body.Float(30.0f).Float(0.5f);
            }
            // Tested after version 16 although it is older, because the blocks follow the order of
            // the fields in the file, not the order in which they came in.
            if (m_Version >= 10)
            {
                m_Body.Float(6.0f).Float(2.0f);
            }
            m_Body.Float(-24.0f).Float(3.0f).Float(3.0f).Word(0).Word(0);
        }
    }

    void Players()
    {
        // Four fixed slots of five words, 80 bytes in all, with no count in front.
        for (int slot = 0; slot < 4; ++slot)
        {
            m_Body.Float(static_cast<float>(slot)).Float(1.0f).Float(0.0f).Float(0.0f).Word(1);
        }
    }

    // One visible triangle "Zone"; before version 12 without its visible and list-display flags.
    void Regions()
    {
        m_Body.Word(1).Word(1).Text("Zone").Word(0x8000FF00);
        if (m_Version >= 12)
        {
            m_Body.Word(1).Word(1);
        }
        m_Body.Float(0.0f).Float(0.0f).Float(0.0f).Word(3);
        // Three x, y pairs, as many as the count just written: (0, 0), (0, 2) and (2, 0).
        m_Body.Float(0.0f).Float(0.0f).Float(0.0f).Float(2.0f).Float(2.0f).Float(0.0f);
    }

    // Passes the header size on because the offsets in the object table count from the start of
    // the file, not of the section.
    void Objects(const uint32_t headerSize)
    {
        IndexedList(headerSize, m_Mission.m_Objects.size(),
                    [this](CFileBytes& table, const size_t i)
                    { Record(table, m_Version, m_Mission.m_Objects[i]); });
    }

    // The count, the offsets, then the entries; each entry is written once to learn its size.
    void IndexedList(const uint32_t headerSize, const size_t count,
                     const std::function<void(CFileBytes&, size_t)>& entry)
    {
        m_Body.Word(static_cast<uint32_t>(count));
        // Taken after the count is in the body but before any offset is, so the whole offset table
        // has to be added here. With a 72 byte header, 200 body bytes and two entries, the first
        // entry lies at 72 + 200 + 8 = 280; if it is 100 bytes long, the second lies at 380.
        uint32_t next = headerSize + static_cast<uint32_t>(m_Body.Size()) + 4 * static_cast<uint32_t>(count);
        for (size_t i = 0; i < count; ++i)
        {
            m_Body.Word(next);
            CFileBytes sized;
            // The same entry is written again into the body below, so the callback must give the
            // same bytes both times, or the offsets no longer match.
            entry(sized, i);
            next += static_cast<uint32_t>(sized.Size());
        }
        for (size_t i = 0; i < count; ++i)
        {
            entry(m_Body, i);
        }
    }

    void Trigger(CFileBytes& table, const size_t i) const
    {
        // Ids count from 1 while m_DamagedTrigger is an index from 0: a value of 1 damages the
        // trigger "Second", whose id is 2.
        table.Word(static_cast<uint32_t>(i + 1)).Text(m_Mission.m_Triggers[i]).Word(1).Word(0).Word(0xFF);
        // The default of -1 equals no index, so no trigger is damaged unless a test asks for it.
        if (static_cast<int>(i) == m_Mission.m_DamagedTrigger)
        {
            // One condition of kind 0xFFFF, where a sound trigger has just two zero words. The
            // damaged trigger is thus eight bytes longer, which the offset table takes into
            // account.
            table.Word(1).Word(0xFFFF).Word(0).Word(0);
            return;
        }
        table.Word(0).Word(0);
    }

    void Triggers(const uint32_t headerSize)
    {
        const size_t count = m_Mission.m_Triggers.size();
        // From version 17 triggers are found through offsets, so a reader can reach the one after
        // a damaged trigger. Earlier versions store them back to back, and the next one can be
        // found only by reading through the one before.
        if (m_Version >= 17)
        {
            IndexedList(headerSize, count, [this](CFileBytes& table, const size_t i) { Trigger(table, i); });
            return;
        }
        m_Body.Word(static_cast<uint32_t>(count));
        for (size_t i = 0; i < count; ++i)
        {
            Trigger(m_Body, i);
        }
    }

    void Forces()
    {
        for (int force = 1; force <= 8; ++force)
        {
            m_Body.Text("Side " + std::to_string(force));
        }
        for (int flag = 0; flag < 64; ++flag)
        {
            // The 64 flags form an eight by eight table. Row f, column f has index 9 * f, so the
            // remainder is zero on the diagonal and each side gets 0 towards itself and 1 towards
            // the others.
            m_Body.Word(flag % 9 == 0 ? 0 : 1);
        }
    }

    // Called from version 3, where the section is eleven words long. Later fields were put in
    // front, in the middle and before the closing five words, so the tests for a version must stay
    // at these places.
    void Settings()
    {
        if (m_Version >= 23)
        {
            m_Body.Word(0);
        }
        if (m_Version >= 22)
        {
            m_Body.Word(1);
        }
        m_Body.Word(m_Mission.m_PlayersMove ? 1 : 0);
        for (int flag = 0; flag < 5; ++flag)
        {
            m_Body.Word(1);
        }
        if (m_Version >= 23)
        {
            for (const char* const banner : {"Ready", "Go", "Won", "Lost", "Left"})
            {
                m_Body.Text(banner);
            }
        }
        if (m_Version >= 19)
        {
            m_Body.Float(0.25f).Float(0.125f);
        }
        if (m_Version >= 15)
        {
            m_Body.Word(0);
        }
        if (m_Version >= 11)
        {
            m_Body.Word(7).Float(4.0f).Float(0.5f);
        }
        m_Body.Word(0xFF101010).Word(0xFF00FF00).Float(0.0f).Float(0.0f).Float(1.0f);
    }

    void Elements()
    {
        if (!m_Mission.m_Element)
        {
            m_Body.Word(0);
            return;
        }
        m_Body.Word(1).Word(3).Text("Score").Word(0).Float(20.0f).Float(1.5f).Float(0.0f).Float(0.0f);
        m_Body.Word(1).Word(0xFFFFFFFF).Word(0).Text("Hi");
    }

    // The part shared by matter objects and connectors. With the default name it takes 39 bytes in
    // version 1, 43 from version 12 and 47 from version 15.
    static void Head(CFileBytes& table, const uint32_t version, const SRecordValues& record)
    {
        table.Word(record.m_Tag).Word(record.m_Definition).Word(record.m_Id).Text(record.m_Name);
        table.Word(record.m_AutoActivation ? 1 : 0).Float(record.m_StartDistance);
        if (version >= 15)
        {
            table.Float(record.m_EndDistance);
        }
        table.Word(record.m_Ghost).Word(record.m_Difficulty).Word(record.m_Players);
        if (version >= 12)
        {
            table.Word(record.m_EditorDisplay ? 1 : 0);
        }
    }

    static void Stats(CFileBytes& table, const uint32_t version, const SRecordValues& record)
    {
        if (version == 1)
        {
            table.Float(record.m_FirstVersionFloats[0]).Float(record.m_FirstVersionFloats[1]);
            return;
        }
        table.Word(record.m_StatsScaling ? 1 : 0);
        for (size_t i = 0; i < 5; ++i)
        {
            table.Word(record.m_Defaults[i] ? 1 : 0).Float(record.m_Maxima[i]);
            // The current shield follows the fourth pair and the current battery the fifth, so
            // they sit inside the list and not behind it. The whole block is 52 bytes in version 2
            // and 60 from version 15.
            if (i == 3)
            {
                table.Float(record.m_Shield);
            }
            if (i == 4)
            {
                table.Float(record.m_Battery);
            }
        }
        if (version >= 15)
        {
            table.Float(record.m_ShieldRegen).Float(record.m_BatteryRegen);
        }
    }

    static void Flags(CFileBytes& table, const uint32_t version, const SRecordValues& record)
    {
        // The version from which each of the thirteen flags is stored.
        constexpr std::array<uint32_t, 13> kFrom{23, 1, 1, 1, 1, 15, 1, 9, 11, 23, 23, 25, 25};
        for (size_t i = 0; i < kFrom.size(); ++i)
        {
            // Flags go out in array order, not by age, so a later one can land between older ones.
            // Version 9 stores indices 1, 2, 3, 4, 6 and 7; version 15 stores 1 to 8. A new flag
            // needs its entry at the same index in kFrom and m_Flags.
            if (version >= kFrom[i])
            {
                table.Word(record.m_Flags[i] ? 1 : 0);
            }
        }
        if (version >= 10)
        {
            table.Float(record.m_MaxSway);
        }
        if (version >= 23)
        {
            table.Float(record.m_MoneyRate).Word(record.m_MoneyMin).Word(record.m_MoneyMax);
            table.Word(record.m_Sparkles ? 1 : 0).Word(record.m_SparkleColour).Float(record.m_SparkleSize);
        }
    }

    static void Turrets(CFileBytes& table, const uint32_t version, const SRecordValues& record)
    {
        table.Word(static_cast<uint32_t>(record.m_Turrets.size()));
        for (const STurretValues& turret : record.m_Turrets)
        {
            table.Word(turret.m_WeaponType)
                .Word(turret.m_FireGroup)
                .Word(static_cast<uint32_t>(turret.m_Cannons.size()));
            // A cannon with the default equations takes 72 bytes in version 20 and 92 in version
            // 25. The record holds no cannon size, so a reader has to know the version to find the
            // next one.
            for (const SCannonRecord& cannon : turret.m_Cannons)
            {
                for (const float value : cannon.m_Floats)
                {
                    table.Float(value);
                }
                for (const uint32_t colour : cannon.m_Colours)
                {
                    table.Word(colour);
                }
                for (const float value : cannon.m_Explosion)
                {
                    table.Float(value);
                }
                if (version >= 22)
                {
                    table.Word(cannon.m_Gravity ? 1 : 0);
                }
                if (version >= 23)
                {
                    table.Word(cannon.m_ExplosionAlly ? 1 : 0);
                }
                if (version >= 25)
                {
                    table.Float(cannon.m_MaxVelocity)
                        .Float(cannon.m_MinVelocity)
                        .Word(cannon.m_AdjustSize ? 1 : 0);
                }
                table.Text(cannon.m_EquationX).Text(cannon.m_EquationY);
            }
        }
    }

    // Writes what follows the head of a matter object. Apart from the version, the tag and the
    // door switch also decide which fields appear.
    static void Matter(CFileBytes& table, const uint32_t version, const SRecordValues& record)
    {
        if (version >= 8)
        {
            table.Word(record.m_CollideGroup).Word(record.m_CollideTarget);
        }
        table.Float(record.m_Place[0]).Float(record.m_Place[1]).Float(record.m_Place[2]);
        table.Float(record.m_Angle).Float(record.m_Scale);
        Stats(table, version, record);
        Flags(table, version, record);
        if (record.m_Door && version >= 10)
        {
            table.Word(record.m_DoorOpen ? 1 : 0);
        }
        table.Word(record.m_Force);
        if (version >= 10)
        {
            table.Word(record.m_CurrentForce);
        }
        if (record.m_Tag == kTagShip && version >= 20)
        {
            Turrets(table, version, record);
        }
        table.Text(record.m_Script);
        if (record.m_Tag == kTagItem && version >= 10)
        {
            table.Float(record.m_Life);
        }
    }

    static void Point(CFileBytes& table, const std::array<float, 3>& point)
    {
        table.Float(point[0]).Float(point[1]).Float(point[2]);
    }

    static void Connector(CFileBytes& table, const SRecordValues& record)
    {
        table.Word(record.m_First);
        Point(table, record.m_FirstAnchor);
        table.Word(record.m_Second);
        Point(table, record.m_SecondAnchor);
        // A support object matches neither branch and ends after its second anchor.
        if (record.m_Tag == kTagSpringConnector)
        {
            table.Float(record.m_SpringConstant);
        }
        else if (record.m_Tag != kTagSupportObject)
        {
            Point(table, record.m_WorldAnchor);
        }
    }

    const uint32_t m_Version;
    const SVersionedMission& m_Mission;
    // The buffer that the section methods append to; its size at any moment gives the next offset.
    CFileBytes m_Body;
};

} // namespace MissionFileTesting
