// Writes the seeds of the trigger play fuzzer into the folder given: runs of preserved mission triggers,
// each with one condition of the mission catalog whose options name the things of the small mission
// (its first object, "<Current>" or a player ship for objects) and the effect Nothing; and runs of
// triggers with the condition Always and one effect on objects or regions whose options do the same.

#include "SeedFolder.h"
#include "TriggerPlayMission.h"

#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace
{

void WriteTo(std::string& bytes, const CTrigger& trigger)
{
    auto shared = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(shared));
    trigger.Write(*file);
    file->Close();
    bytes += *shared;
}

// Every option set; objects are "<Current>", the first object and player 1's ship in turn, and references
// name the mission's things (the second variable is read through Constant/Variable options).
template <typename Part>
void NameTheMissionsThings(Part& condition, const STriggerPlayMission& world, uint32_t turn)
{
    CMission& mission = *world.mission;
    const uint32_t objects[] = {kCurrentObjectId, world.objects[0]->GetID(), 0xFFFFFF00u};
    for (uint32_t i = 0; i < condition.GetOptionCount(); ++i)
    {
        CTriggerOption& option = condition.GetOption(i);
        option.m_Set = true;
        option.m_Compare = static_cast<int32_t>((turn + i) % 5);
        option.m_Switch = (turn + i) % 2 == 0;
        option.m_Constant = 1.0f;
        switch (option.m_Type)
        {
        case kOptionObject:
            option.m_Id = objects[(turn + i) % 3];
            break;
        case kOptionRegion:
            option.m_Id = static_cast<uint32_t>(world.region->GetID());
            break;
        case kOptionVariable:
            option.m_Id = static_cast<uint32_t>(mission.GetVariable(0)->m_Id);
            break;
        case kOptionConstantOrVariable:
            option.m_UseConstant = turn % 2 == 0;
            option.m_Id = static_cast<uint32_t>(mission.GetVariable(1)->m_Id);
            break;
        case kOptionTimer:
            option.m_Id = static_cast<uint32_t>(mission.GetTimerAt(0)->m_Id);
            break;
        case kOptionObjective:
            option.m_Id = static_cast<uint32_t>(mission.GetObjective(0)->m_Id);
            break;
        default:
            break;
        }
    }
}

std::string Seed(std::initializer_list<uint32_t> conditionTypes, uint32_t turn)
{
    STriggerPlayMission world;
    std::string bytes;
    int32_t id = 1;
    for (const uint32_t type : conditionTypes)
    {
        CTrigger trigger(world.mission->GetTriggerSet()->GetContext());
        trigger.m_Id = id++;
        trigger.m_Name = "Seed";
        trigger.m_Preserved = true;
        trigger.m_TargetForces = 0x7;
        std::unique_ptr<ICondition> condition(CreateCondition(type, world.mission.get()));
        NameTheMissionsThings(*condition, world, turn);
        trigger.AddCondition(std::move(condition));
        trigger.AddEffect(std::unique_ptr<IEffect>(CreateEffect(1, world.mission.get())));
        WriteTo(bytes, trigger);
    }
    return bytes;
}

std::string EffectSeed(std::initializer_list<uint32_t> effectTypes, uint32_t turn)
{
    constexpr uint32_t kAlways = 1;
    STriggerPlayMission world;
    std::string bytes;
    int32_t id = 1;
    for (const uint32_t type : effectTypes)
    {
        CTrigger trigger(world.mission->GetTriggerSet()->GetContext());
        trigger.m_Id = id++;
        trigger.m_Name = "Seed";
        trigger.m_Preserved = true;
        trigger.m_TargetForces = 0x7;
        trigger.AddCondition(std::unique_ptr<ICondition>(CreateCondition(kAlways, world.mission.get())));
        std::unique_ptr<IEffect> effect(CreateEffect(type, world.mission.get()));
        NameTheMissionsThings(*effect, world, turn++);
        trigger.AddEffect(std::move(effect));
        WriteTo(bytes, trigger);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    const bool written =
        WriteSeedFile(*folder / "objectives-time.play", Seed({12, 14, 15, 2, 3, 10, 22, 21}, 0)) &&
        WriteSeedFile(*folder / "objects.play", Seed({4, 5, 20, 205, 206, 24, 9, 201}, 1)) &&
        WriteSeedFile(*folder / "regions-flags.play", Seed({17, 8, 16, 23, 19, 18, 11, 13}, 2)) &&
        WriteSeedFile(*folder / "players.play", Seed({200, 13, 17, 206, 202, 203, 204, 1}, 3)) &&
        WriteSeedFile(*folder / "object-state.play",
                      EffectSeed({6, 99, 8, 5, 7, 110, 111, 9, 10, 11, 83, 14, 15, 96, 19, 35}, 0)) &&
        WriteSeedFile(*folder / "object-ghosts.play", EffectSeed({36, 97, 98, 38, 39, 93, 79, 16}, 1)) &&
        WriteSeedFile(*folder / "placement.play", EffectSeed({90, 108, 17, 81, 18, 68, 17, 90}, 2));
    return written ? 0 : 1;
}
