#pragma once

#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "Toolbox/CountedPtr.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RecordingFileOptions
{
    bool refuseWrites = false;
    // Writes wait until CompleteHeld, as on a file that finishes later.
    bool holdCompletions = false;
    // A write takes at most this many bytes.
    uint32_t largestWrite = UINT32_MAX;
};

// An output that appends each write, whatever its offset, as a socket or an append-only file does, and
// keeps the size of every write. What it saw outlives it.
class RecordingFile final : public Corvath::IoFile
{
public:
    struct Record
    {
        std::string bytes;
        std::vector<size_t> writes;
        int flushes = 0;
        bool destroyed = false;
    };

    static RecordingFile* Create(std::shared_ptr<Record> record, RecordingFileOptions options = {})
    {
        return new RecordingFile(std::move(record), options);
    }
    ~RecordingFile() override { m_Record->destroyed = true; }

    bool Submit(Corvath::IoRequest* request) override
    {
        if (request->m_IsRead || m_Options.refuseWrites)
        {
            return false;
        }
        const uint32_t count = std::min(request->m_Count, m_Options.largestWrite);
        m_Record->bytes.append(reinterpret_cast<const char*>(request->m_Buffer), count);
        m_Record->writes.push_back(count);
        request->m_BytesTransferred = count;
        if (m_Options.holdCompletions)
        {
            m_Held.push_back(request);
            return true;
        }
        request->Complete();
        return true;
    }
    void CompleteHeld()
    {
        std::vector<Corvath::IoRequest*> held;
        held.swap(m_Held);
        for (Corvath::IoRequest* const request : held)
        {
            request->Complete();
        }
    }
    uint64_t GetSize() override { return m_Record->bytes.size(); }
    void Flush() override { ++m_Record->flushes; }
    bool CheckCompletion(Corvath::IoRequest*, uint32_t) override { return true; }

private:
    RecordingFile(std::shared_ptr<Record> record, RecordingFileOptions options)
        : m_Record(std::move(record)), m_Options(options)
    {
    }

    std::shared_ptr<Record> m_Record;
    const RecordingFileOptions m_Options;
    std::vector<Corvath::IoRequest*> m_Held;
};

// Holds one reference on a file for the length of a test.
template <typename File> Corvath::CountedPtr<File> Hold(File* file)
{
    return Corvath::CountedPtr<File>::Share(file);
}

inline std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}
