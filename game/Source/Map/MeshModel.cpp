/*
 * Assembles a model from cached parts and leaves the model holding them, so the caller has only
 * the returned pointer to manage.
 */
#include "Map/MeshModel.h"

#include "Graphics/Material.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshManager.h"

Corvath::CountedPtr<Corvath::CModel> MakeMeshModel(const std::string& meshName,
                                                   const std::string& materialName)
{
    // Adopt takes over the reference the new object starts with, so none is left over.
    auto model = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
    Corvath::CMeshManager* const meshes = Corvath::CMeshManager::Instance();
    Corvath::CMesh* const mesh = meshes != nullptr ? meshes->GetMesh(meshName) : nullptr;
    model->SetMesh(mesh, false, false);
    Corvath::CMaterialManager* const materials = Corvath::CMaterialManager::Instance();
    Corvath::CMaterial* const material =
        materials != nullptr ? materials->GetMaterial(materialName) : nullptr;
    model->SetMaterial(material);
    // The manager's reference is given back only after the model has been handed the mesh; the
    // material follows the same order.
    if (mesh != nullptr)
    {
        mesh->Release();
    }
    if (material != nullptr)
    {
        material->Release();
    }
    return model;
}
