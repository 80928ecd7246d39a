// The component definitions the sample campaign holds: the values of the game's own hull, engine, shield,
// battery and turret in "Data/components.txt".

#include "SampleGameParts.h"

#include <array>

namespace
{

constexpr uint32_t kHull = 1;
constexpr uint32_t kEngine = 2;
constexpr uint32_t kShield = 4;
constexpr uint32_t kBattery = 8;
constexpr uint32_t kTurret = 16;
constexpr uint32_t kSmall = 1;

struct ComponentRecipe
{
    uint32_t m_Kind;
    uint32_t m_Id;
    uint32_t m_Cost;
    // Weight, engine, control speed, shield, shield regeneration, battery, battery regeneration.
    std::array<float, 7> m_Stats;
    const char* m_Name;
    const char* m_Description;
    const char* m_Mesh;
    const char* m_Material;
};

constexpr const char* kHullMesh = "Data/Models/hull.xmsh";
constexpr const char* kHullMaterial = "Data/Models/hull.xmat";

// The parts without a model of their own take the hull's, as the game's file gives them.
const ComponentRecipe kComponents[] = {
    {kHull,
     1,
     100,
     {2.0f, 0.0f, 0.0f, 20.0f, 0.0f, 0.0f, 0.0f},
     "Skiff Frame",
     "A light frame with room for seven parts.",
     kHullMesh,
     kHullMaterial},
    {kEngine,
     2,
     60,
     {0.5f, 12.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f},
     "Ion Drive",
     "Steady thrust for small ships.",
     kHullMesh,
     kHullMaterial},
    {kShield,
     3,
     50,
     {0.5f, 0.0f, 0.0f, 30.0f, 2.0f, 0.0f, 0.0f},
     "Shell Shield",
     "",
     kHullMesh,
     kHullMaterial},
    {kBattery, 4, 40, {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 25.0f, 5.0f}, "Cell Pack", "", kHullMesh, kHullMaterial},
    {kTurret, 5, 80, {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, "Bolt Gun", "", kHullMesh, kHullMaterial},
};

struct SocketRecipe
{
    float m_X;
    float m_Y;
    uint32_t m_Size;
    uint32_t m_Type;
};

// A socket per kind, so that a new player's automatic fitting flies: the engine behind, shield and battery
// at the sides of the middle, the first turret ahead and one more at each wing, an artifact of either kind
// at the back. No two lie within the builder's stacking distance (0.25) of each other: a reader spreads
// stacked sockets, and the game would then write other bytes back than the shipped ones.
constexpr uint32_t kArtifacts = 32 | 64;
const SocketRecipe kHullSockets[] = {
    {-0.6f, 0.0f, 1, kEngine},    {0.0f, 0.3f, 1, kShield}, {0.0f, -0.3f, 1, kBattery},
    {0.6f, 0.0f, 1, kTurret},     {0.3f, 0.6f, 1, kTurret}, {0.3f, -0.6f, 1, kTurret},
    {-0.4f, 0.5f, 2, kArtifacts},
};

void WriteHullPart(GameFileWriter& file)
{
    file.U32(static_cast<uint32_t>(std::size(kHullSockets)));
    for (const SocketRecipe& socket : kHullSockets)
    {
        // The builder's preview shows each socket where it lies.
        file.F32(socket.m_X);
        file.F32(socket.m_X);
        file.F32(socket.m_Y);
        file.F32(socket.m_Y);
        file.U32(socket.m_Size);
        file.U32(socket.m_Type);
    }
}

// Weapon type 1, one cannon: a bolt every 0.3 s at 12 units a second for 1 battery, 2 damage.
void WriteTurretPart(GameFileWriter& file)
{
    file.U32(1);
    file.U32(1);
    for (const float value : {0.0f, 0.0f, 0.0f, 0.3f, 12.0f, 1.0f, 0.0f, 2.0f, 2.0f, 0.1f, 0.0f})
    {
        file.F32(value);
    }
    file.U32(0xFF40C0FF);
    file.U32(0xFFFFFFFF);
    for (const float value : {0.0f, 0.0f, 0.0f, 1.0f})
    {
        file.F32(value);
    }
    file.Flag(true);
    file.String("t");
    file.String("0");
}

void WriteComponent(GameFileWriter& file, const ComponentRecipe& component)
{
    file.U32(component.m_Kind);
    file.U32(component.m_Id);
    file.Flag(true);
    file.U32(kSmall);
    file.U32(component.m_Cost);
    for (const char* const text :
         {component.m_Name, component.m_Description, component.m_Mesh, component.m_Material, "", ""})
    {
        file.String(text);
    }
    for (const float value : component.m_Stats)
    {
        file.F32(value);
    }
    // Gravity beam strength, length and spring; then the six bonuses.
    for (int i = 0; i < 9; ++i)
    {
        file.F32(0.0f);
    }
    if (component.m_Kind == kHull)
    {
        WriteHullPart(file);
    }
    else if (component.m_Kind == kTurret)
    {
        WriteTurretPart(file);
    }
}

} // namespace

void SampleGameParts::WriteComponents(GameFileWriter& file)
{
    file.U32(static_cast<uint32_t>(std::size(kComponents)));
    for (const ComponentRecipe& component : kComponents)
    {
        WriteComponent(file, component);
    }
}
