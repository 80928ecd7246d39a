// Writes the seed records of the trigger record fuzzer into the folder given: the smallest mission
// trigger, mission triggers whose parts have options of many kinds, a campaign trigger, and a mission
// trigger with as many conditions as a trigger holds.

#include "SeedFolder.h"

#include "Trigger/Trigger.h"
#include "Trigger/TriggerCatalogs.h"

#include "File/FsFile.h"

#include "FakeTriggerGame.h"
#include "MemoryIoFile.h"

#include <memory>
#include <string>

namespace
{

std::string Record(const CTrigger& trigger)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    trigger.Write(*file);
    file->Close();
    return *bytes;
}

template <typename Part> void SetEvery(Part& part)
{
    for (uint32_t i = 0; i < part.GetOptionCount(); ++i)
    {
        CTriggerOption& option = part.GetOption(i);
        option.m_Set = true;
        option.m_String = "text";
        option.m_UseConstant = i % 2 == 0;
    }
}

std::string Seed(bool campaign, uint32_t conditionType, uint32_t effectType)
{
    FakeTriggerGame game;
    game.world.m_Campaign = campaign;
    CTriggerCatalogs catalogs(game.world);
    CTrigger trigger(STriggerContext{nullptr, &game.world, &catalogs, &game.reporter});
    trigger.m_Id = 1;
    trigger.m_Name = "Seed";
    trigger.m_TargetForces = 0x81;
    trigger.AddCondition(std::unique_ptr<ICondition>(catalogs.CreateCondition(conditionType, nullptr)));
    trigger.AddEffect(std::unique_ptr<IEffect>(catalogs.CreateEffect(effectType, nullptr)));
    SetEvery(trigger.GetCondition(0));
    SetEvery(trigger.GetEffect(0));
    return Record(trigger);
}

// A mission trigger with as many "Always" conditions as a trigger holds, so that changed counts land on
// both sides of the limit.
std::string MostParts()
{
    FakeTriggerGame game;
    CTriggerCatalogs catalogs(game.world);
    CTrigger trigger(STriggerContext{nullptr, &game.world, &catalogs, &game.reporter});
    trigger.m_Id = 2;
    for (size_t i = 0; i < CTrigger::kMaxConditions; ++i)
    {
        trigger.AddCondition(std::unique_ptr<ICondition>(catalogs.CreateCondition(1, nullptr)));
    }
    return Record(trigger);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    const bool written = WriteSeedFile(*folder / "small.trigger", Seed(false, 1, 29)) &&
                         WriteSeedFile(*folder / "many-kinds.trigger", Seed(false, 4, 120)) &&
                         WriteSeedFile(*folder / "switches.trigger", Seed(false, 17, 103)) &&
                         WriteSeedFile(*folder / "campaign.trigger", Seed(true, 2, 2)) &&
                         WriteSeedFile(*folder / "most-parts.trigger", MostParts());
    return written ? 0 : 1;
}
