#pragma once

#include "Graphics/MeshVertex.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Corvath
{

// Largest mesh file read into memory.
inline constexpr uint64_t kMaxMeshFileSize = uint64_t{16} * 1024 * 1024;

// A parent index that marks a root bone; so does any index not below the bone count.
inline constexpr uint32_t kNoParentBone = 0xFFFFFFFF;

struct SMeshFileBone
{
    uint32_t m_Index = 0;
    std::string m_Name;
    Vector3 m_Vector;
    Matrix4 m_First{};
    Matrix4 m_Second{};
    uint32_t m_Parent = kNoParentBone;
};

// One key of an animation: a time and one matrix per bone, in bone order.
struct SMeshFileKey
{
    float m_Time = 0.0f;
    std::vector<Matrix4> m_Matrices;
};

struct SMeshFileAnimation
{
    std::string m_Name;
    float m_Length = 0.0f;
    std::vector<SMeshFileKey> m_Keys;
};

// The content of a mesh file, in the engine's own format (tagged "XMSH") or imported from a MilkShape 3D
// file (tagged "MS3D000000", version 4; geometry only). Mesh files come with user campaigns, so the readers
// trust no count: a file that is truncated, inconsistent or claims more than its bytes can hold is refused
// with a logged error that names it.
class CMeshFile
{
public:
    CMeshFile() = default;
    CMeshFile(const CMeshFile&) = delete;
    CMeshFile& operator=(const CMeshFile&) = delete;
    CMeshFile(CMeshFile&&) = default;
    CMeshFile& operator=(CMeshFile&&) = default;
    virtual ~CMeshFile() = default;

    // Reads the file through the mount table; false when it cannot be read or is refused.
    bool Read(const std::string& fileName);
    // The same for a file already in memory; the name only goes into the log.
    bool ReadBytes(std::span<const std::byte> bytes, const std::string& fileName);

    std::vector<SMeshFileBone> m_Bones;
    std::vector<SMeshGroup> m_Groups;
    std::vector<SMeshFileAnimation> m_Animations;
};

} // namespace Corvath
