#pragma once

#include "Connector/Connector.h"
#include "MissionLoad/MissionFileLayout.h"

#include "Math/Vector3.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CGame;
class CShip;
class CTurretComponent;
class IGameObject;
class IMatterObject;
class IObjectFactory;

// Reads the Objects section of a mission file: each matter object is made from its definition, takes the
// stored values and enters the game; connectors are kept until every record is read and then attached to
// their objects by id. A failed read ends the section; objects entered so far stay, and the connectors
// kept so far are let go without entering the game. Values that would reach the physics as non-finite
// numbers fail the section like a short read.
class CMissionObjectReader
{
public:
    CMissionObjectReader(CGame& game, IObjectFactory* factory, Corvath::FsFile& file, uint32_t version);

    bool Read();

private:
    // The fields every record starts with.
    struct SHead
    {
        uint32_t m_Tag = 0;
        uint32_t m_Definition = 0;
        uint32_t m_Id = 0;
        std::string m_Name;
        bool m_AutoActivation = false;
        float m_StartDistance = 0.0f;
        float m_EndDistance = 0.0f;
        uint32_t m_Ghost = 0;
        uint32_t m_Difficulty = 0;
        uint32_t m_Players = 0;
        bool m_EditorDisplay = true;
    };
    // The flags of a matter record in their order, and the values that follow them.
    enum EFlag : size_t
    {
        kCollisionDamage,
        kInfiniteShield,
        kInfiniteBattery,
        kVisible,
        kGravity,
        kAllowLock,
        kCollision,
        kDynamic,
        kDisplayHealth,
        kGravityCentre,
        kMultiGravity,
        kDeathExplode,
        kDropInPlace,
        kFlagCount,
    };
    struct SMatterFlags
    {
        std::array<bool, kFlagCount> m_Flags{};
        float m_MaxSway = 0.0f;
        float m_MoneyRate = 0.0f;
        uint32_t m_MoneyMin = 0;
        uint32_t m_MoneyMax = 0;
        bool m_Sparkles = false;
        uint32_t m_SparkleColour = 0;
        float m_SparkleSize = 0.0f;
    };
    // A connector waiting for its objects.
    struct SKeptConnector
    {
        Corvath::CountedPtr<CConnector> m_Connector;
        uint32_t m_First = 0;
        Corvath::Vector3 m_FirstAnchor;
        uint32_t m_Second = 0;
        Corvath::Vector3 m_SecondAnchor;
        Corvath::Vector3 m_WorldAnchor;
    };

    bool ReadRecord(uint32_t offset);
    bool ReadHead(SHead& head);
    void ApplyHead(const SHead& head, IGameObject& object) const;
    bool ReadConnector(const SHead& head);
    bool ReadConnectorEnds(SKeptConnector& kept);
    bool ReadMatter(const SHead& head);
    bool ReadMatterFields(uint32_t tag, IMatterObject& object);
    bool ReadPlacement(IMatterObject& object);
    bool ReadStats(IMatterObject& object);
    // A stored value is set as it is in older versions and as a share of the object's maximum from 20 on;
    // none keeps the full shield or battery.
    void ApplyShieldAndBattery(IMatterObject& object, std::optional<float> shield,
                               std::optional<float> battery) const;
    bool ReadFlags(IMatterObject& object);
    bool ReadFlagValues(SMatterFlags& values);
    bool ReadTurrets(CShip& ship);
    bool ReadCannons(CTurretComponent& turret);
    bool ReadPoint(Corvath::Vector3& point);
    void LinkConnectors();
    bool Fail(const char* what) const;

    CGame& m_Game;
    IObjectFactory* const m_Factory;
    Corvath::FsFile& m_File;
    const SObjectRecordLayout m_Layout;
    std::vector<SKeptConnector> m_Kept;
};
