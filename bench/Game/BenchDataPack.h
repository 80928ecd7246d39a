#pragma once

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"

#include <memory>

// The data pack the build made (QT_DATA_PACK), mounted at "Data" once for the whole run; false when it
// does not open.
inline bool MountDataPack()
{
    static const std::unique_ptr<Corvath::FsPackCommon> pack = []
    {
        std::unique_ptr<Corvath::FsPackCommon> opened =
            Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), QT_DATA_PACK, true, false);
        if (opened != nullptr)
        {
            Corvath::FsMountTable::Global().Mount("Data", opened.get());
        }
        return opened;
    }();
    return pack != nullptr;
}
