#pragma once

#include "Core/Game.h"

#include "System/SystemClock.h"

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

// The game base with the derived games' part left empty.
class CTestGame final : public CGame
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
    bool IsCampaign() const override { return false; }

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
