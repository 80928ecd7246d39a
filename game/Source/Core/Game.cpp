#include "Core/Game.h"

#include "Core/Core.h"
#include "Core/FontLoading.h"
#include "Core/GameParticleSet.h"
#include "Core/NetworkAuthority.h"
#include "Mission/TriggerSet.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "System/System.h"

#include <cstdio>

namespace
{
constexpr float kDirectionalLightLevel = 0.863f;
constexpr float kWidestAspect = 0.75f;
constexpr float kFourByThree = 1.3333334f;

// Forces 1 to 7 are numbered, force 8 holds the players.
std::string DefaultForceName(const int32_t i)
{
    if (i == CGame::kForceCount - 1)
    {
        return "Players";
    }
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "Force %d", i + 1);
    return name.data();
}

// A screen wider than 4:3 shows the game in a centred 4:3 area.
platform::gpu::Rect GameViewport(const uint32_t width, const uint32_t height)
{
    const auto screenWidth = static_cast<int32_t>(width);
    const auto screenHeight = static_cast<int32_t>(height);
    if (width == 0 || static_cast<float>(height) / static_cast<float>(width) >= kWidestAspect)
    {
        return {0, 0, screenWidth, screenHeight};
    }
    const auto areaWidth = static_cast<int32_t>(static_cast<float>(height) * kFourByThree);
    const int32_t left = (screenWidth - areaWidth) / 2;
    return {left, 0, left + areaWidth, screenHeight};
}

uint32_t ForcesOrAll(const uint32_t mask)
{
    const uint32_t forces = mask & 0xFFu;
    return forces == 0 ? 0xFFu : forces;
}

bool IsForceIndex(const int32_t i)
{
    return i >= 0 && i < CGame::kForceCount;
}
} // namespace

SGameSetup SGameSetup::OfCore(CCore& core)
{
    const SGameConfig& config = core.GetConfig();
    SGameSetup setup;
    setup.m_Core = &core;
    setup.m_Clock = &Corvath::CSystem::Instance()->m_Clock;
    setup.m_Difficulty = config.m_Difficulty;
    setup.m_ScreenWidth = config.m_Width;
    setup.m_ScreenHeight = config.m_Height;
    return setup;
}

CGame::CGame(const SGameSetup& setup)
    : m_Core(setup.m_Core), m_Clock(*setup.m_Clock), m_Network(setup.m_Network),
      m_Font(LoadFontWithPage(kFontFile, kFontPage)), m_Difficulty(setup.m_Difficulty)
{
    m_TriggerSet = CTriggerSet::ForGame(*this).release();

    Corvath::CLight& directional = m_Lights[0];
    directional.m_Record.type = platform::gpu::LightDirectional;
    directional.m_Record.diffuse = {kDirectionalLightLevel, kDirectionalLightLevel, kDirectionalLightLevel,
                                    1.0f};
    directional.m_Record.specular = directional.m_Record.diffuse;
    directional.m_Record.direction = {1.0f, -1.0f, 1.0f};

    for (int32_t i = 0; i < kForceCount; ++i)
    {
        m_ForceNames[static_cast<size_t>(i)] = DefaultForceName(i);
        for (int32_t j = 0; j < kForceCount; ++j)
        {
            m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)] = i != j;
        }
    }

    m_Camera.SetViewport(GameViewport(setup.m_ScreenWidth, setup.m_ScreenHeight));
    m_Camera.SetDefaultPerspective();

    m_Particles = std::make_unique<CGameParticleSet>(LoadDeviceTexture(CGameParticleSet::kTextureName).Get());
}

CGame::~CGame()
{
    delete m_TriggerSet;
    m_Simulation.DeleteCollisionSpaces();
    m_Simulation.Clear();
}

SVariable* CGame::CreateVariable()
{
    return m_Variables.Create(
        [](const int32_t id)
        {
            auto variable = std::make_unique<SVariable>();
            variable->m_Id = id;
            return variable;
        });
}

SVariable* CGame::AddVariable(std::unique_ptr<SVariable> variable)
{
    return m_Variables.Add(std::move(variable));
}

std::unique_ptr<SVariable> CGame::RemoveVariable(const SVariable* const variable)
{
    return m_Variables.Remove(variable);
}

int32_t CGame::GetVariableCount() const
{
    return m_Variables.Count();
}

SVariable* CGame::GetVariable(const int32_t index) const
{
    return m_Variables.At(index);
}

SVariable* CGame::FindVariable(const int32_t id) const
{
    return m_Variables.Find(id);
}

SVariable* CGame::FindVariableByName(const std::string& name) const
{
    return m_Variables.FindByName(name);
}

SGameElement* CGame::CreateElement()
{
    return m_Elements.Create(
        [](const int32_t id)
        {
            auto element = std::make_unique<SGameElement>();
            element->m_Id = id;
            return element;
        });
}

SGameElement* CGame::AddElement(std::unique_ptr<SGameElement> element)
{
    return m_Elements.Add(std::move(element));
}

std::unique_ptr<SGameElement> CGame::RemoveElement(const SGameElement* const element)
{
    return m_Elements.Remove(element);
}

int32_t CGame::GetElementCount() const
{
    return m_Elements.Count();
}

SGameElement* CGame::GetElement(const int32_t index) const
{
    return m_Elements.At(index);
}

SGameElement* CGame::FindElement(const int32_t id) const
{
    return m_Elements.Find(id);
}

SGameElement* CGame::FindElementByName(const std::string& name) const
{
    return m_Elements.FindByName(name);
}

SGameTimerEntry* CGame::CreateTimer()
{
    return m_Timers.Create([this](const int32_t id)
                           { return std::make_unique<SGameTimerEntry>(id, m_Clock.CreateTimer()); });
}

SGameTimerEntry* CGame::AddTimer(std::unique_ptr<SGameTimerEntry> timer)
{
    return m_Timers.Add(std::move(timer));
}

std::unique_ptr<SGameTimerEntry> CGame::RemoveTimer(const SGameTimerEntry* const timer)
{
    return m_Timers.Remove(timer);
}

IGameRegion* CGame::CreateRegion()
{
    if (!m_MakeRegion)
    {
        return nullptr;
    }
    return m_Regions.Create([this](const int32_t id) { return m_MakeRegion(id, m_Simulation); });
}

IGameRegion* CGame::AddRegion(std::unique_ptr<IGameRegion> region)
{
    return m_Regions.Add(std::move(region));
}

std::unique_ptr<IGameRegion> CGame::RemoveRegion(const IGameRegion* const region)
{
    return m_Regions.Remove(region);
}

bool CGame::AreForcesHostile(const uint32_t a, const uint32_t b) const
{
    const uint32_t first = ForcesOrAll(a);
    const uint32_t second = ForcesOrAll(b);
    for (int32_t i = 0; i < kForceCount; ++i)
    {
        if ((first & (1u << i)) == 0)
        {
            continue;
        }
        for (int32_t j = 0; j < kForceCount; ++j)
        {
            if ((second & (1u << j)) != 0 && m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)])
            {
                return true;
            }
        }
    }
    return false;
}

bool CGame::IsForceHostile(const int32_t i, const int32_t j) const
{
    return IsForceIndex(i) && IsForceIndex(j) && m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

void CGame::SetForceHostile(const int32_t i, const int32_t j, const bool hostile)
{
    if (IsForceIndex(i) && IsForceIndex(j))
    {
        m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)] = hostile;
    }
}

std::string CGame::GetForceName(const int32_t i) const
{
    return IsForceIndex(i) ? m_ForceNames[static_cast<size_t>(i)] : std::string();
}

void CGame::SetForceName(const std::string& name, const int32_t i)
{
    if (IsForceIndex(i))
    {
        m_ForceNames[static_cast<size_t>(i)] = name;
    }
}

platform::gpu::ColorValue CGame::GetDirectionalLightColor() const
{
    return m_Lights[0].m_Record.diffuse;
}

void CGame::SetDirectionalLightColor(const float r, const float g, const float b, const float a)
{
    platform::gpu::Light& light = m_Lights[0].m_Record;
    light.diffuse = {r, g, b, a};
    light.specular = light.diffuse;
}

platform::gpu::Vector3 CGame::GetDirectionalLightPosition() const
{
    return m_Lights[0].m_Record.direction;
}

void CGame::SetDirectionalLightPosition(const float x, const float y, const float z)
{
    m_Lights[0].m_Record.direction = {x, y, z};
}

bool CGame::IsNetworkAuthority() const
{
    return m_Network == nullptr || m_Network->IsAuthority();
}
