#pragma once

#include "File/IoFile.h"

namespace Corvath
{

class FsPackV2File;

// An open file of a version-2 pack. Transfers complete inside Submit. The handle keeps its node, not the
// pack: after the pack closes it only fails, and it may then still be released.
class FsPackV2IoFile final : public IoFile
{
public:
    // readOnly comes from FS_OPEN_READ_ONLY of the open.
    FsPackV2IoFile(FsPackV2File& node, bool readOnly);
    ~FsPackV2IoFile() override;

    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override;
    uint64_t GetId() override;
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

private:
    FsPackV2File& m_Node;
    const bool m_ReadOnly;
};

} // namespace Corvath
