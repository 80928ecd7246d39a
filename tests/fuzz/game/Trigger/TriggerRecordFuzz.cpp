// Any bytes as a trigger record of a mission and of a campaign, with the parts of their catalogs.
// An accepted record must write a record that reads back and writes the same bytes again.

#include "FuzzMemoryBound.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerCatalogs.h"

#include "File/FsFile.h"

#include "FakeTriggerGame.h"
#include "MemoryIoFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "trigger_record_fuzz: %s\n", what);
    std::abort();
}

bool Read(CTrigger& trigger, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = trigger.Read(*file);
    file->Close();
    return read;
}

std::string Write(const CTrigger& trigger)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    trigger.Write(*file);
    file->Close();
    return *bytes;
}

void ReadAs(bool campaign, const std::string& bytes)
{
    FakeTriggerGame game;
    game.world.m_Campaign = campaign;
    CTriggerCatalogs catalogs(game.world);
    const STriggerContext context{nullptr, &game.world, &catalogs, &game.reporter};
    CTrigger trigger(context);
    if (!Read(trigger, bytes))
    {
        return;
    }
    const std::string written = Write(trigger);
    CTrigger again(context);
    if (!Read(again, written))
    {
        Fail("the trigger's own record was refused");
    }
    if (Write(again) != written)
    {
        Fail("the record did not read back the same");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAs(false, bytes);
    ReadAs(true, bytes);
    return 0;
}
