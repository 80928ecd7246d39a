// Writes the seed records of the trigger record fuzzer into the folder given: the smallest mission
// trigger, a mission trigger whose effect has an option of every kind, and a campaign trigger.

#include "SeedFolder.h"

#include "Mission/Trigger.h"

#include "File/FsFile.h"

#include "FakeTriggerGame.h"
#include "MemoryIoFile.h"

#include <memory>
#include <string>

namespace
{

// Builds triggers with a fake game, serialises each into a string held in memory and writes that
// string out as a seed file. The string is shared with the memory file, so its bytes can still be
// read after the file is closed. The three seeds differ only in the campaign flag and in the
// condition and effect types.
std::string Record(const CTrigger& trigger)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    trigger.Write(*file);
    file->Close();
    return *bytes;
}

std::string Seed(bool campaign, uint32_t conditionType, uint32_t effectType)
{
    FakeTriggerGame game;
    game.world.m_Campaign = campaign;
    CTrigger trigger(game.set.GetContext());
    trigger.m_Id = 1;
    trigger.m_Name = "Seed";
    trigger.m_TargetForces = 0x81;
    trigger.AddCondition(std::unique_ptr<ICondition>(game.factory.CreateCondition(conditionType, nullptr)));
    trigger.AddEffect(std::unique_ptr<IEffect>(game.factory.CreateEffect(effectType, nullptr)));
    for (uint32_t i = 0; i < trigger.GetEffect(0).GetOptionCount(); ++i)
    {
        CTriggerOption& option = trigger.GetEffect(0).GetOption(i);
        option.m_Set = true;
        option.m_String = "text";
        // Even-numbered options use the constant and odd-numbered ones do not, so an effect with
        // two or more options records both settings.
        option.m_UseConstant = i % 2 == 0;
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
    // Writing stops at the first file that fails, giving exit code 1; a bad folder argument gives
    // 2.
    const bool written = WriteSeedFile(*folder / "small.trigger", Seed(false, 1, 29)) &&
                         WriteSeedFile(*folder / "every-kind.trigger", Seed(false, 17, 500)) &&
                         WriteSeedFile(*folder / "campaign.trigger", Seed(true, 2, 2));
    return written ? 0 : 1;
}
