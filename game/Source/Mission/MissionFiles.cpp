// The mission's file operations: reading and writing at a file's position, and loading and saving through
// the mission's catalogue entry.

#include "Core/MapEntry.h"
#include "File/FsFile.h"
#include "Mission/Mission.h"
#include "MissionLoad/MissionReader.h"
#include "MissionSave/MissionWriter.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x1C4, "Source/Mission/MissionFiles"};

void LogError(const char* text, const std::string& path)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "%s: %s", text, path.c_str());
}

} // namespace

bool CMission::ReadFrom(Corvath::FsFile& file)
{
    return CMissionReader(*this, file).Read();
}

bool CMission::WriteTo(Corvath::FsFile& file)
{
    return CMissionWriter(*this, file).Write();
}

// Creating a new mission is tried only when the entry's file does not open. Without an entry the
// load fails even if allowCreate is set, and a file that opens but cannot be read gives false and
// is not replaced by new contents.
bool CMission::Load(const bool allowCreate)
{
    if (m_Entry == nullptr)
    {
        return false;
    }
    Corvath::FsFile* const file = m_Entry->Open(IMapEntry::EAccess::Read);
    if (file == nullptr)
    {
        return allowCreate && New();
    }
    const bool read = ReadFrom(*file);
    // Closed before the result is returned, so a failed read does not leave the entry open.
    m_Entry->Close();
    return read;
}

bool CMission::Save()
{
    if (m_Entry == nullptr)
    {
        return false;
    }
    // The backup has to come before the file is opened with Replace; if it fails, the existing
    // file is left as it was.
    if (!m_Entry->Backup())
    {
        LogError("The mission file could not be backed up; it is not saved", m_Entry->GetInnerPath());
        return false;
    }
    Corvath::FsFile* const file = m_Entry->Open(IMapEntry::EAccess::Replace);
    if (file == nullptr)
    {
        LogError("The mission file does not open for writing", m_Entry->GetInnerPath());
        return false;
    }
    const bool written = WriteTo(*file);
    // Close runs even after a failed write, and its own failure also makes the save fail.
    const bool closed = m_Entry->Close();
    if (!written || !closed)
    {
        LogError("The mission file could not be written whole", m_Entry->GetInnerPath());
    }
    return written && closed;
}
