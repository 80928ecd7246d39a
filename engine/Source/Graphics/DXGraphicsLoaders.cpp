/*
 * Loads meshes and materials from files by handing the work to their file readers, and answers
 * null for a mesh that cannot be read or built.
 */
#include "Graphics/DXGraphics.h"

#include "Graphics/MaterialFile.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshFile.h"
#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{
const LogSource kLog{0xA3A, "Source/Graphics/DXGraphicsLoaders"};
} // namespace

CMesh* CDXGraphics::LoadMesh(const std::string& fileName)
{
    CMeshFile file;
    if (!file.Read(fileName))
    {
        return nullptr;
    }
    auto* const mesh = new CMesh();
    // The file's contents are moved into the mesh, so the reader is not used afterwards.
    if (!mesh->Build(*this, std::move(file)))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "Mesh '%s' cannot be built: it has no triangles or its vertex buffer cannot be made",
                  fileName.c_str());
        // Gives up the half-built mesh.
        mesh->Release();
        return nullptr;
    }
    return mesh;
}

CMaterial* CDXGraphics::LoadMaterial(const std::string& fileName)
{
    return CMaterialFile(fileName).Load();
}

} // namespace Corvath
