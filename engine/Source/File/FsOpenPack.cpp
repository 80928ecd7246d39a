/*
 * Opens a pack from a file by trying FsPackV2 first and then the older FsPack. If neither accepts
 * the file, a new pack is written, but only into an empty file and only when the caller allows
 * both writing and creating. Damage found by a refused reader is handed to the caller through
 * refused, if given.
 */
#include "File/FsOpenPack.h"

#include "File/FsMountTable.h"
#include "File/FsPackV2.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "FsPackV2Log.h"
#include "Toolbox/CountedPtr.h"

namespace Corvath
{

std::unique_ptr<FsPackCommon> FsOpenPack(IoFile* file, bool readOnly, bool create, bool* created,
                                         FsPackDamage* refused)
{
    if (created != nullptr)
    {
        *created = false;
    }
    if (file == nullptr)
    {
        return nullptr;
    }
    auto pack = std::make_unique<FsPackV2>(file);
    if (pack->CheckHeader(readOnly))
    {
        return pack;
    }
    if (refused != nullptr)
    {
        // The reports live in the pack, so they must be moved out before it is destroyed.
        pack->Damage().MoveTo(*refused);
    }
    pack.reset();
    if (std::unique_ptr<FsPackCommon> older = FsOpenPackV1(file, readOnly, refused))
    {
        return older;
    }
    // Only an empty file becomes a new pack: anything else may be a campaign worth keeping.
    if (file->GetSize() != 0)
    {
        LogNotAPack("the file holds something else and is left as it is");
        return nullptr;
    }
    if (readOnly || !create)
    {
        LogNotAPack("the file is empty");
        return nullptr;
    }
    if (created != nullptr)
    {
        *created = true;
    }
    pack = std::make_unique<FsPackV2>(file);
    // The new pack goes through the same header check as an existing one before it is handed out.
    if (!pack->WriteNewPack() || !pack->CheckHeader(false))
    {
        LogNotAPack("a new pack could not be written");
        return nullptr;
    }
    return pack;
}

std::unique_ptr<FsPackCommon> FsOpenPackFile(FsMountTable& table, const char* path, bool readOnly,
                                             bool create, bool* created, FsPackDamage* refused)
{
    if (created != nullptr)
    {
        *created = false;
    }
    // Read-only wins over create: no flag is set then, so a missing file is not requested to be
    // made.
    const uint32_t flags = readOnly ? 0u : FS_OPEN_WRITE | (create ? FS_OPEN_CREATE : 0u);
    IoFile* const file = table.OpenIoFile(path, flags);
    if (file == nullptr)
    {
        return nullptr;
    }
    // Held across the open, so that a refused file is closed here and a pack keeps its own reference.
    const CountedPtr<IoFile> held = CountedPtr<IoFile>::Share(file);
    return FsOpenPack(held.Get(), readOnly, create, created, refused);
}

} // namespace Corvath
