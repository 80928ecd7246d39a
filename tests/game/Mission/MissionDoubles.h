/*
 * Stands in for the objects a mission talks to, so that a test can run a real CMission and read
 * back what it asked of them. Many of the doubles append a line to one shared CallLog, which makes
 * the order of calls to different neighbours comparable; others count calls or keep the values
 * they were given. SMissionFixture owns the log and the doubles and passes their addresses on in
 * Services(), so it has to outlive the missions it makes. A test adds its players and sets its
 * flags first, then takes a mission from StartedMission().
 */
#pragma once

#include "Core/GameElement.h"
#include "Core/GameVariable.h"
#include "Mission/Mission.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MissionTesting
{

// What the mission's neighbours were asked to do, in order.
using CallLog = std::vector<std::string>;

class CRecordingPlayer final : public IMissionPlayer
{
public:
    // The controller starts out equal to the slot, so the player in slot 2 listens to controller 2
    // until a test changes m_Controller.
    CRecordingPlayer(CallLog& log, const int32_t slot) : m_Log(log), m_Slot(slot), m_Controller(slot) {}

    IMatterObject* GetShip() const override { return m_FlownShip != nullptr ? m_FlownShip : m_Ship.get(); }
    bool IsShipAlive() const override { return m_Alive; }
    bool IsLocal() const override { return m_Local; }
    int32_t GetController() const override { return m_Controller; }
    void Update(CMission&, const bool blocked) override
    {
        // An update of slot 1 while blocked is logged as "player 1 blocked", without the block as
        // "player 1".
        m_Log.push_back("player " + std::to_string(m_Slot) + (blocked ? " blocked" : ""));
    }
    double GetLastBatteryUseTime() const override { return m_LastBatteryUse; }
    float GetComponentBatteryRegen() const override { return m_ComponentBatteryRegen; }
    // The conditional yields the counter itself, not a copy, so the increment lands in m_Won or
    // m_Lost.
    void CountMissionResult(const bool won) override { (won ? m_Won : m_Lost) += 1; }
    ICameraFocus* GetCameraFocus() override { return nullptr; }
    void EnterMission(CMission&) override { m_Log.push_back("enter " + std::to_string(m_Slot)); }
    void LeaveMission() override { ++m_Left; }
    void ShowHud(const bool shown) override
    {
        m_Log.push_back("hud " + std::to_string(m_Slot) + (shown ? " shown" : " hidden"));
    }
    uint32_t GetColour1() const override { return m_Colour; }
    void TintHud(const uint32_t colour) override { m_Tint = colour; }

    CallLog& m_Log;
    int32_t m_Slot;
    int32_t m_Controller;
    ObjectHolder<CTestMatterObject> m_Ship = MakeTestObject();
    // Another ship the player flies instead, held elsewhere; null: m_Ship.
    IMatterObject* m_FlownShip = nullptr;
    bool m_Alive = true;
    bool m_Local = true;
    // Negative, so that a time counted from 0 is already at least 100 past the last use.
    double m_LastBatteryUse = -100.0;
    float m_ComponentBatteryRegen = 0.0f;
    int32_t m_Won = 0;
    int32_t m_Lost = 0;
    int32_t m_Left = 0;
    // The four bytes all differ, so swapped colour channels would show in a comparison.
    uint32_t m_Colour = 0xFF102030u;
    // 0 until the mission tints the HUD.
    uint32_t m_Tint = 0;
};

class CRecordingOwner final : public IMissionOwner
{
public:
    IMissionPlayer* GetPlayer(const int32_t slot) const override
    {
        // The range is checked before the cast, since -1 as a size_t would be a huge index. A slot
        // outside 0 to 3 and an empty slot both give null.
        return slot >= 0 && slot < 4 ? m_Players[static_cast<size_t>(slot)].get() : nullptr;
    }
    // Counts the filled slots, so players in slots 0 and 3 give 2. The count is therefore no upper
    // bound for slot numbers.
    int32_t GetPlayerCount() const override
    {
        int32_t count = 0;
        for (const auto& player : m_Players)
        {
            count += player ? 1 : 0;
        }
        return count;
    }
    // Dead and remote players count as active here too.
    int32_t GetActivePlayerCount() const override { return GetPlayerCount(); }
    int32_t GetDifficulty() const override { return m_Difficulty; }
    void TakeObjectiveStates(const CMission&) override { ++m_StatesTaken; }

    std::array<std::unique_ptr<CRecordingPlayer>, 4> m_Players;
    int32_t m_Difficulty = 3;
    int32_t m_StatesTaken = 0;
};

class CRecordingHost final : public IMissionHost
{
public:
    bool IsMissionStateCurrent() const override { return m_MissionCurrent; }
    void ClearPostProcessing() override { ++m_PostProcessingCleared; }
    // Asking does not use the press up: the controller keeps answering true until the test changes
    // m_PausePressed.
    bool WasPausePressed(const int32_t controller) const override { return controller == m_PausePressed; }

    bool m_MissionCurrent = true;
    int32_t m_PostProcessingCleared = 0;
    int32_t m_PausePressed = -1;
};

class CRecordingMissionMenu final : public IMissionMenu
{
public:
    explicit CRecordingMissionMenu(CallLog& log) : m_Log(log) {}
    void UpdateInterface() override { m_Log.push_back("menu"); }
    void UpdateElements(CMission&) override { m_Log.push_back("elements"); }
    void ShowPlayerBackdrop(const int32_t slot, const bool shown) override
    {
        m_Log.push_back("backdrop " + std::to_string(slot) + (shown ? " shown" : " hidden"));
    }
    void SetPlayerBackdropColor(const int32_t slot, const uint32_t colour) override
    {
        // at() throws for a slot outside 0 to 3, a negative one included, so a wrong slot fails
        // the test instead of writing past the array.
        m_BackdropColours.at(static_cast<size_t>(slot)) = colour;
    }
    bool IsWidescreen() const override { return m_Widescreen; }
    void Resize(const int32_t width, const int32_t height) override
    {
        m_Log.push_back("menu " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetElementVisible(SGameElement& element, const bool visible) override
    {
        m_Log.push_back(element.m_Name + (visible ? " shown" : " hidden"));
    }
    void RefreshVariableTexts(const CGame&, const SVariable& variable) override
    {
        m_Log.push_back("texts of " + variable.m_Name);
    }

    CallLog& m_Log;
    std::array<uint32_t, 4> m_BackdropColours{};
    bool m_Widescreen = false;
};

// Opening and closing change m_Open without a log entry; the updates and resizes are logged.
// Close() reports success each time, so a mission does not meet a refusal here.
class CRecordingPauseMenu final : public IPauseMenu
{
public:
    explicit CRecordingPauseMenu(CallLog& log) : m_Log(log) {}
    void Open(IMissionPlayer*, int32_t) override { m_Open = true; }
    bool CanClose() const override { return true; }
    bool Close(IMissionPlayer*) override
    {
        m_Open = false;
        return true;
    }
    bool IsOpen() const override { return m_Open; }
    void Update() override { m_Log.push_back("pause"); }
    void Resize(const int32_t width, const int32_t height) override
    {
        m_Log.push_back("pause " + std::to_string(width) + "x" + std::to_string(height));
    }

    CallLog& m_Log;
    bool m_Open = false;
};

struct SSentMessage
{
    uint8_t m_Id;
    std::vector<uint8_t> m_Payload;
};

// Messages go to m_Sent and not to the call log, so their order is known among themselves but not
// against the other neighbours' entries.
class CRecordingNetwork final : public IMissionNetwork
{
public:
    bool IsHost() const override { return m_Host; }
    bool HasClientConnections() const override { return m_Clients; }
    uint64_t GetStartTimestamp() const override { return 0; }
    void Send(const uint8_t message, const std::vector<uint8_t>& payload) override
    {
        // The payload is copied, so it can still be read after the sender's buffer is gone.
        m_Sent.push_back({message, payload});
    }

    bool m_Host = true;
    bool m_Clients = true;
    std::vector<SSentMessage> m_Sent;
};

class CRecordingSounds final : public IMissionSounds
{
public:
    explicit CRecordingSounds(CallLog& log) : m_Log(log) {}
    void PlayAtListener(const uint32_t soundId) override { m_Played.push_back(soundId); }
    // Both ways of playing add to m_Played, but m_LastPosition is set here alone. After a
    // PlayAtListener() it still holds the position of an earlier sound.
    void PlayAt(const uint32_t soundId, const Corvath::Vector3& position) override
    {
        m_Played.push_back(soundId);
        m_LastPosition = position;
    }
    void SetListener(const SSoundListener& listener) override
    {
        m_Log.push_back("listener");
        m_Listener = listener;
    }

    CallLog& m_Log;
    std::vector<uint32_t> m_Played;
    Corvath::Vector3 m_LastPosition;
    SSoundListener m_Listener;
};

class CRecordingConsole final : public IMessageConsole
{
public:
    explicit CRecordingConsole(CallLog& log) : m_Log(log) {}
    void Show(const std::string& text, float) override { m_Log.push_back("show " + text); }
    void Update(float) override { m_Log.push_back("console"); }

    CallLog& m_Log;
};

class CRecordingProjectile final : public IMissionProjectile
{
public:
    CRecordingProjectile(CallLog& log, const int32_t type, const int32_t steps,
                         const Corvath::Vector3& position = {})
        : m_Log(log), m_Type(type), m_StepsLeft(steps), m_Position(position)
    {
    }
    int32_t GetWeaponType() const override { return m_Type; }
    float GetStrength() const override { return 1.0f; }
    Corvath::Vector3 GetPosition() const override { return m_Position; }
    // With one step left, the next Update() still logs "projectile", then counts down to 0 and
    // returns false.
    void EndAtNextUpdate() override { m_StepsLeft = 1; }
    void LimitAgeToHalfLife() override { m_Log.push_back("limit age"); }
    void TakeOwnersHold() override { m_Log.push_back("owner's hold"); }
    void AddToWorld(Corvath::CSimulation&) override { m_Log.push_back("body added"); }
    void RemoveFromWorld(Corvath::CSimulation&) override { m_Log.push_back("body removed"); }
    bool Update(float) override
    {
        m_Log.push_back("projectile");
        // Counts down before comparing: 3 steps give true, true, false. A projectile made with 1
        // step or fewer ends at its first update.
        return --m_StepsLeft > 0;
    }

    CallLog& m_Log;
    int32_t m_Type;
    int32_t m_StepsLeft;
    Corvath::Vector3 m_Position;
};

// A matter object that notes its updates.
class CRecordingObject final : public CTestMatterObject
{
public:
    CRecordingObject(CallLog& log, const Corvath::Vector3& position) : CTestMatterObject(position), m_Log(log)
    {
    }
    // The base class's Update() is not called, so an update leaves a log entry and nothing else.
    void Update() override { m_Log.push_back("object"); }

    CallLog& m_Log;
};

// A coin that keeps the velocity it was thrown with, whether or not its body moves yet.
class CRecordingCoin final : public CTestMatterObject
{
public:
    // Overridden so that a copy of a template is a CRecordingCoin as well; a copy of the base type
    // would not record its velocity. The caller receives a raw pointer to a new object.
    IGameObject* Clone() const override
    {
        auto* const clone = new CRecordingCoin();
        clone->CopyFrom(*this);
        return clone;
    }
    void SetVelocity(const float x, const float y, const float z) override
    {
        // Noted before the base class gets the values, so m_Thrown is the velocity asked for,
        // whatever the base makes of it.
        m_Thrown = {x, y, z};
        CTestMatterObject::SetVelocity(x, y, z);
    }

    Corvath::Vector3 m_Thrown;
};

// Money templates as plain matter objects under the coins' definition ids; a kind may be left out.
class CTestMoneyMaker final : public IMoneyMaker
{
public:
    IGameObject* MakeMoneyTemplate(const int32_t index) override
    {
        // The default of -1 matches no index from 0 up, so each kind is made unless a test names
        // one to leave out.
        if (index == m_Missing)
        {
            return nullptr;
        }
        auto* const coin = new CRecordingCoin();
        coin->SetDefinitionId(CoinId(index));
        return coin;
    }
    // Packs four characters into the id, the first in the highest byte: index 2 gives "$$$2",
    // which is 0x24242432. The last character is a digit for indices 0 to 9 only.
    static uint32_t CoinId(const int32_t index)
    {
        return (uint32_t{'$'} << 24) | (uint32_t{'$'} << 16) | (uint32_t{'$'} << 8) |
               static_cast<uint32_t>('0' + index);
    }

    int32_t m_Missing = -1;
};

// A pilot that counts the times it was asked to let go of its target.
class CRecordingPilot final : public IMissionEnemy
{
public:
    explicit CRecordingPilot(const IMissionPlayer* target) : m_Target(target) {}
    // Compares addresses, so a pilot made with a null target is targeting nobody.
    bool IsTargeting(const IMissionPlayer& player) const override { return m_Target == &player; }
    // m_Target stays as it was, so IsTargeting() still answers true afterwards and a second
    // request shows as a second drop.
    void DropCharacterTarget() override { ++m_Drops; }

    const IMissionPlayer* m_Target;
    int32_t m_Drops = 0;
};

// The pilots of the objects a test gave one.
class CPilotRegister final : public IEnemyPilots
{
public:
    IMissionEnemy* FindPilot(IMatterObject& object) const override
    {
        const auto found = m_Pilots.find(&object);
        return found != m_Pilots.end() ? found->second : nullptr;
    }

    // Keyed by address and owning neither side, so an entry is good for as long as both its object
    // and its pilot live.
    std::map<const IMatterObject*, IMissionEnemy*> m_Pilots;
};

// A mission with every neighbour recorded, on a clock a test moves forward.
struct SMissionFixture
{
    // Filled in anew at each call, so m_Networked has to be set before the mission is made.
    SMissionServices Services()
    {
        SMissionServices services;
        services.m_Owner = &m_Owner;
        services.m_Host = &m_Host;
        services.m_MissionMenu = &m_MissionMenu;
        services.m_PauseMenu = &m_PauseMenu;
        services.m_Network = m_Networked ? &m_Network : nullptr;
        services.m_Sounds = &m_Sounds;
        services.m_Console = &m_Console;
        services.m_Money = &m_Money;
        services.m_Pilots = &m_Pilots;
        return services;
    }

    std::unique_ptr<CMission> MakeMission() { return std::make_unique<CMission>(m_Game.Setup(), Services()); }

    CRecordingPlayer& AddPlayer(const int32_t slot)
    {
        // A player already in the slot is destroyed, and references to it with it. The slot is not
        // checked here and must be 0 to 3.
        m_Owner.m_Players[static_cast<size_t>(slot)] = std::make_unique<CRecordingPlayer>(m_Log, slot);
        return *m_Owner.m_Players[static_cast<size_t>(slot)];
    }

    // The camera rests at height -20 over the origin.
    static void PlaceCamera(CMission& mission, const Corvath::Vector3& eye = {0.0f, 0.0f, -20.0f})
    {
        mission.GetCamera().SetPointTarget(&eye, nullptr);
        mission.GetCamera().Snap();
    }

    // Initialised, started and through its first frame, which throws the loading time away.
    std::unique_ptr<CMission> StartedMission()
    {
        auto mission = MakeMission();
        PlaceCamera(*mission);
        mission->Initialize();
        mission->Start();
        mission->Update();
        // The entries and sounds of starting up are dropped, so expectations begin with what the
        // test does itself. Counters such as m_StatesTaken, and the messages in m_Sent, are kept.
        m_Log.clear();
        m_Sounds.m_Played.clear();
        return mission;
    }

    // Moves the elapsed time alone; a test calls the mission's Update() afterwards for the time to
    // be taken up.
    void Pass(const double seconds) { m_Game.m_SystemClock.m_Elapsed += seconds; }

    // Declared before the doubles that hold a reference to it, so it is constructed before them
    // and destroyed after them.
    CallLog m_Log;
    GameTesting::SGameFixture m_Game;
    CRecordingOwner m_Owner;
    CRecordingHost m_Host;
    CRecordingMissionMenu m_MissionMenu{m_Log};
    CRecordingPauseMenu m_PauseMenu{m_Log};
    CRecordingNetwork m_Network;
    bool m_Networked = false;
    CRecordingSounds m_Sounds{m_Log};
    CRecordingConsole m_Console{m_Log};
    CTestMoneyMaker m_Money;
    CPilotRegister m_Pilots;
};

} // namespace MissionTesting
