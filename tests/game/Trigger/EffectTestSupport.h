#pragma once

#include "Trigger/EffectCatalog.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerOption.h"

#include "MissionDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the effect tests build effects from: options of each kind, set, and an effect of a catalog id with
// them, prepared in its game.
namespace EffectTesting
{

inline CTriggerOption Option(uint32_t kind)
{
    CTriggerOption option(kind);
    option.m_Set = true;
    return option;
}

inline CTriggerOption Named(uint32_t kind, int32_t id)
{
    CTriggerOption option = Option(kind);
    option.m_Id = static_cast<uint32_t>(id);
    return option;
}

inline CTriggerOption Constant(float value)
{
    CTriggerOption option = Option(kOptionConstantOrVariable);
    option.m_Constant = value;
    return option;
}

// A Constant/Variable option that reads the variable.
inline CTriggerOption ReadVariable(int32_t id)
{
    CTriggerOption option = Named(kOptionConstantOrVariable, id);
    option.m_UseConstant = false;
    return option;
}

inline CTriggerOption Switch(bool on)
{
    CTriggerOption option = Option(kOptionSwitch);
    option.m_Switch = on;
    return option;
}

inline CTriggerOption Text(const std::string& text)
{
    CTriggerOption option = Option(kOptionText);
    option.m_String = text;
    return option;
}

// The effect of the id from the catalog of the game's kind with the options in order, prepared.
inline std::unique_ptr<IEffect> MakeEffect(uint32_t id, CGame* game,
                                           const std::vector<CTriggerOption>& options)
{
    std::unique_ptr<IEffect> effect(CreateEffect(id, game));
    EXPECT_NE(effect, nullptr) << "effect " << id;
    if (effect == nullptr)
    {
        return nullptr;
    }
    EXPECT_EQ(effect->GetOptionCount(), options.size()) << "effect " << id;
    for (uint32_t i = 0; i < effect->GetOptionCount() && i < options.size(); ++i)
    {
        EXPECT_EQ(effect->GetOption(i).m_Type, options[i].m_Type) << "effect " << id << " option " << i;
        effect->GetOption(i) = options[i];
    }
    effect->Prepare();
    return effect;
}

// A message console that keeps what it was asked to show.
class CKeepingConsole final : public IMessageConsole
{
public:
    struct SShown
    {
        std::string text;
        float duration;
    };

    void Show(const std::string& text, float duration) override { m_Shown.push_back({text, duration}); }
    void Update(float) override {}

    std::vector<SShown> m_Shown;
};

// A mission with the recording neighbours, whose console keeps what it shows.
struct SEffectMission : MissionTesting::SMissionFixture
{
    std::unique_ptr<CMission> Make()
    {
        SMissionServices services = Services();
        services.m_Console = &m_KeptConsole;
        return std::make_unique<CMission>(m_Game.Setup(), services);
    }

    CKeepingConsole m_KeptConsole;
};

} // namespace EffectTesting
