/*
 * Loads a mesh file whole into memory and parses it into bones, groups and animations. Read
 * fetches the bytes and hands them to ReadBytes, which picks one of two format readers by the
 * leading magic. A failure at either stage is logged with the file name and reported as false.
 */
#include "Graphics/MeshFile.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReadWhole.h"
#include "Toolbox/Log.h"

#include "MeshFileCursor.h"
#include "MeshFileFormats.h"

#include <optional>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA60, "Source/Graphics/MeshFile"};

void LogRefusal(const std::string& fileName, const char* const reason)
{
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Mesh file '%s' refused: %s", fileName.c_str(),
              reason);
}
} // namespace

bool CMeshFile::Read(const std::string& fileName)
{
    FsFile* const file = FsOpenFile(fileName.c_str(), 0);
    if (file == nullptr)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Mesh file '%s' cannot be opened",
                  fileName.c_str());
        return false;
    }
    const std::optional<std::vector<std::byte>> bytes =
        FsReadWhole<std::vector<std::byte>>(*file, kMaxMeshFileSize);
    // Closed before the result is looked at, so the failing path releases the file too.
    file->Close();
    if (!bytes)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "Mesh file '%s' refused: it cannot be read whole or is larger than %llu bytes",
                  fileName.c_str(), static_cast<unsigned long long>(kMaxMeshFileSize));
        return false;
    }
    return ReadBytes(*bytes, fileName);
}

bool CMeshFile::ReadBytes(const std::span<const std::byte> bytes, const std::string& fileName)
{
    m_Bones.clear();
    m_Groups.clear();
    m_Animations.clear();
    // Whatever does not start with XMSH goes to the other reader, whose own header check refuses
    // unknown formats.
    const char* const refusal =
        CMeshFileCursor(bytes).StartsWith("XMSH") ? ReadXmshFile(bytes, *this) : ReadMs3dFile(bytes, *this);
    if (refusal != nullptr)
    {
        LogRefusal(fileName, refusal);
        // A reader may have filled part of the lists before refusing.
        m_Bones.clear();
        m_Groups.clear();
        m_Animations.clear();
        return false;
    }
    return true;
}

} // namespace Corvath
