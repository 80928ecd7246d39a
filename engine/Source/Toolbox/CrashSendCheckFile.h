#pragma once

#include "File/IoFile.h"

namespace Corvath
{

// Passes writes on to its target and remembers whether any was refused or fell short. The deflate and
// AES streams above it do not report what their target refused, so the crash upload asks here.
class CrashSendCheckFile final : public IoFile
{
public:
    explicit CrashSendCheckFile(IoFile* target) : IoFile(target) {}

    bool CanRead() override { return false; }
    bool CanSeek() override { return false; }
    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override { return 0; }
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

    bool AllSent() const { return !m_Failed; }

private:
    bool m_Failed = false;
};

} // namespace Corvath
