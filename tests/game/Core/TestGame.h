#pragma once

#include "Core/Game.h"

#include "System/SystemClock.h"

#include <array>
#include <cstdint>
#include <string>

namespace GameTesting
{

// A time source that stands still: the games under test never need real time to pass.
class StillTimeSource final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return 0; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return 0; }
};

// The game base with the derived games' part left empty, apart from the players: a test sets their count
// and their ships.
class CTestGame : public CGame
{
public:
    explicit CTestGame(const SGameSetup& setup) : CGame(setup) {}

    bool New() override { return true; }
    bool ReadFrom(Corvath::FsFile&) override { return false; }
    bool Load(bool) override { return false; }
    bool WriteTo(Corvath::FsFile&) override { return false; }
    bool Save() override { return false; }
    bool Initialize() override { return true; }
    bool Start() override { return true; }
    bool SaveState() override { return true; }
    void Quit() override {}
    bool Update() override { return false; }
    void Resize(int32_t, int32_t, int32_t, int32_t) override {}
    const std::string& GetName() const override { return m_Text; }
    void SetName(const std::string&) override {}
    const std::string& GetAuthor() const override { return m_Text; }
    void SetAuthor(const std::string&) override {}
    const std::string& GetDescription() const override { return m_Text; }
    void SetDescription(const std::string&) override {}
    int32_t GetObjectiveCount() const override { return 0; }
    SObjective* GetObjective(int32_t) const override { return nullptr; }
    SObjective* FindObjective(int32_t) const override { return nullptr; }
    SObjective* FindObjectiveByName(const std::string&) const override { return nullptr; }
    int32_t GetPlayerCount() const override { return m_PlayerCount; }
    int32_t GetActivePlayerCount() const override { return m_PlayerCount; }
    IMatterObject* GetPlayerShip(const int32_t slot) const override
    {
        return slot >= 0 && slot < kPlayerSlots ? m_PlayerShips[static_cast<size_t>(slot)] : nullptr;
    }
    bool IsCampaign() const override { return m_Campaign; }

    bool m_Campaign = false;
    int32_t m_PlayerCount = 0;
    std::array<IMatterObject*, kPlayerSlots> m_PlayerShips{};

private:
    std::string m_Text;
};

// A game on a clock of its own, in a setup a test may change before making the game.
struct SGameFixture
{
    SGameSetup Setup()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        return setup;
    }

    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
};

} // namespace GameTesting
