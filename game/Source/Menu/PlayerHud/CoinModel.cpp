/*
 * Builds the coin's model from a mesh and a material fetched by file name, and returns it in a
 * counted pointer; a part that cannot be had is passed on as null.
 */
#include "Menu/PlayerHud/CoinModel.h"

#include "Graphics/Material.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshManager.h"

Corvath::CountedPtr<Corvath::CModel> MakeCoinModel()
{
    auto model = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
    Corvath::CMeshManager* const meshes = Corvath::CMeshManager::Instance();
    Corvath::CMesh* const mesh = meshes != nullptr ? meshes->GetMesh("Data/Models/money.xmsh") : nullptr;
    model->SetMesh(mesh, true, true);
    Corvath::CMaterialManager* const materials = Corvath::CMaterialManager::Instance();
    Corvath::CMaterial* const material =
        materials != nullptr ? materials->GetMaterial("Data/Models/money.xmat") : nullptr;
    model->SetMaterial(material);
    // The references from GetMesh and GetMaterial are given back only after the model has been
    // handed the parts.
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
