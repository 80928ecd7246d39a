#pragma once

#include "File/IoFile.h"

namespace Corvath
{

// A plain file on disk (pread and pwrite), for every path that no mount claims. Transfers complete inside
// Submit.
class IoFile_W32 final : public IoFile
{
public:
    // A new unreferenced file, or null when it cannot be opened.
    static IoFile_W32* Create(const char* path, uint32_t flags);
    ~IoFile_W32() override;

    bool Open(const char* path, uint32_t flags) override;
    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override;
    void Flush() override;
    bool Sync() override;
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

private:
    IoFile_W32() = default;
    void CloseDescriptor();

    int m_Descriptor = -1;
};

} // namespace Corvath
