#pragma once

#include <cstdint>

namespace Corvath
{

class IoFile;

// One copy of a source file into a destination file, as the network keeps it for each transfer until the
// connection ends. The record holds a reference on each file for its life. A transfer that wants to follow
// the copy overrides the completion query and the progress notification.
class AsyncFileCopy
{
public:
    // Either file may be null.
    AsyncFileCopy(IoFile* source, IoFile* destination);
    virtual ~AsyncFileCopy();
    AsyncFileCopy(const AsyncFileCopy&) = delete;
    AsyncFileCopy& operator=(const AsyncFileCopy&) = delete;

    virtual bool IsComplete() { return true; }
    virtual void OnProgress(uint64_t /*bytesDone*/, uint64_t /*totalBytes*/) {}

    IoFile* Source() const { return m_Source; }
    IoFile* Destination() const { return m_Destination; }

private:
    IoFile* const m_Source;
    IoFile* const m_Destination;
};

} // namespace Corvath
