/*
 * Wraps a counted IoDir so that callers work with FsFile and FsDir objects. The wrapper takes a
 * reference when made and drops it when destroyed, and whatever is opened through it gets a
 * wrapper of its own. Calls that open something first pass their flags through FsAddImpliedWrite;
 * the others forward their arguments to the IoDir.
 */
#include "File/FsDir.h"

#include "File/FsFile.h"
#include "File/IoDir.h"
#include "File/OpenFlags.h"

namespace Corvath
{

FsDir::FsDir(IoDir* directory) : m_Dir(directory)
{
    m_Dir->AddRef();
}

FsDir::~FsDir()
{
    m_Dir->Release();
}

FsFile* FsDir::OpenFile(const char* name, uint32_t flags)
{
    IoFile* const file = m_Dir->OpenFile(name, FsAddImpliedWrite(flags));
    return file != nullptr ? new FsFile(file) : nullptr;
}

std::unique_ptr<FsDir> FsDir::OpenDir(const char* name, uint32_t flags)
{
    IoDir* const directory = m_Dir->OpenDir(name, FsAddImpliedWrite(flags));
    return directory != nullptr ? std::make_unique<FsDir>(directory) : nullptr;
}

bool FsDir::Open(const char* name, uint32_t flags, FsFile** file, std::unique_ptr<FsDir>* directory)
{
    IoFile* ioFile = nullptr;
    IoDir* ioDirectory = nullptr;
    // Null goes down for a result the caller did not ask for, so only the requested kinds are
    // filled in.
    const bool opened = m_Dir->Open(name, FsAddImpliedWrite(flags), file != nullptr ? &ioFile : nullptr,
                                    directory != nullptr ? &ioDirectory : nullptr);
    if (file != nullptr)
    {
        *file = opened && ioFile != nullptr ? new FsFile(ioFile) : nullptr;
    }
    if (directory != nullptr)
    {
        *directory = opened && ioDirectory != nullptr ? std::make_unique<FsDir>(ioDirectory) : nullptr;
    }
    // A success that filled neither pointer still counts as a failure; the caller's results are
    // null by then.
    return opened && (ioFile != nullptr || ioDirectory != nullptr);
}

bool FsDir::Delete(const char* name)
{
    return m_Dir->Delete(name);
}

bool FsDir::Rename(const char* oldName, FsDir& other, const char* newName)
{
    return m_Dir->Rename(oldName, other.m_Dir, newName);
}

bool FsDir::List(std::vector<FsDirEntry>& entries, const char* pattern)
{
    return m_Dir->List(entries, pattern);
}

bool FsDir::ListAll(std::vector<FsDirEntry>& entries)
{
    return List(entries, "*.*");
}

} // namespace Corvath
