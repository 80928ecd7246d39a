// The records of the enemy ships a mission places: the drone "Gnat" of the object set, ship 1 of slot 1,
// with the values of its definition.

#include "SampleGameParts.h"

namespace
{

constexpr uint32_t kShipTag = 0x10800000;
constexpr uint32_t kDroneDefinition = SampleGameParts::kObjectSetSlot << 24 | 1;
constexpr uint32_t kDroneForce = 0x01;
constexpr uint32_t kEveryone = 0xFFFFFFFF;

void WriteHead(GameFileWriter& file, const EnemyShip& enemy)
{
    file.U32(kShipTag);
    file.U32(kDroneDefinition);
    file.U32(enemy.m_Id);
    file.String(enemy.m_Name);
    // Wakes 3 units before it comes into view and sleeps 7 units after it leaves it.
    file.Flag(true);
    file.F32(3.0f);
    file.F32(7.0f);
    file.U32(0);
    file.U32(kEveryone);
    file.U32(kEveryone);
    file.Flag(true);
}

// Weight, engine, control speed, shield and battery of the definition.
void WriteStats(GameFileWriter& file)
{
    file.Flag(true);
    for (const float value : {1.0f, 10.0f, 4.0f})
    {
        file.Flag(true);
        file.F32(value);
    }
    file.Flag(true);
    file.F32(10.0f);
    file.F32(10.0f);
    file.Flag(true);
    file.F32(0.0f);
    file.F32(0.0f);
    file.F32(0.0f);
    file.F32(0.0f);
}

void WriteFlags(GameFileWriter& file)
{
    // Collision damage, infinite shield and battery, visible, gravityable, lockable, colliding, dynamic,
    // health bar, gravity centre, multi gravity, explodes, drops in place: the definition's.
    for (const bool flag : {true, false, false, true, true, true, true, true, true, false, true, true, false})
    {
        file.Flag(flag);
    }
    file.F32(0.0f);
    // Money: half the time 1 to 4 coins. No sparkles.
    file.F32(0.5f);
    file.U32(1);
    file.U32(4);
    file.Flag(false);
    file.U32(0);
    file.F32(0.0f);
}

// The definition's turret: one bolt cannon firing once a second.
void WriteTurret(GameFileWriter& file)
{
    file.U32(1);
    file.U32(1);
    file.U32(1);
    file.U32(1);
    for (const float value : {0.0f, 0.0f, 0.0f, 1.0f, 8.0f, 2.0f, 1.0f, 0.1f, 0.0f})
    {
        file.F32(value);
    }
    for (const uint32_t colour : {0xFFFF6040u, 0xFFFFFFFFu, 0xFF707000u, 0xFFFFFFFFu})
    {
        file.U32(colour);
    }
    for (const float value : {0.0f, 0.0f, 0.0f, 1.0f})
    {
        file.F32(value);
    }
    file.Flag(true);
    file.Flag(true);
    file.F32(30.0f);
    file.F32(-30.0f);
    file.Flag(true);
    file.String("t");
    file.String("0");
}

void WriteEnemy(GameFileWriter& file, const EnemyShip& enemy)
{
    WriteHead(file, enemy);
    file.U32(1);
    file.U32(4095);
    for (const float value : {enemy.m_X, enemy.m_Y, 0.0f, enemy.m_Angle, 1.0f})
    {
        file.F32(value);
    }
    WriteStats(file);
    WriteFlags(file);
    file.U32(kDroneForce);
    file.U32(kDroneForce);
    WriteTurret(file);
    file.String(enemy.m_AIScript);
}

} // namespace

void SampleGameParts::WriteMissionEnemies(GameFileWriter& file, const std::vector<EnemyShip>& enemies)
{
    const auto count = static_cast<uint32_t>(enemies.size());
    const size_t table = file.BeginIndexedList(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        file.BeginEntry(table, i);
        WriteEnemy(file, enemies[i]);
    }
}
