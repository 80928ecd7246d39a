#pragma once

// What both mesh file fuzzers do with an input: read it; check what was accepted against the bytes it came
// from; build a mesh of it on a recording device and animate a model of that mesh, which walks the skeleton
// and skins every corner with whatever influences the input gave.

#include "Graphics/Mesh.h"
#include "Graphics/MeshFile.h"
#include "Graphics/Model.h"

#include "FuzzGraphics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

inline void FailMeshFuzz(const char* what)
{
    std::fprintf(stderr, "mesh file fuzz: %s\n", what);
    std::abort();
}

inline void CheckMeshFile(const Corvath::CMeshFile& file, size_t inputSize)
{
    uint64_t corners = 0;
    for (const Corvath::SMeshGroup& group : file.m_Groups)
    {
        corners += 3 * group.m_Triangles.size();
    }
    // The smallest corner record is 8 bytes.
    if (corners > inputSize / 8 + 1)
    {
        FailMeshFuzz("more corners than the input could carry");
    }
    for (size_t index = 0; index < file.m_Bones.size(); ++index)
    {
        if (file.m_Bones[index].m_Index != index)
        {
            FailMeshFuzz("a bone's index is not its position");
        }
    }
}

// A mesh with triangles must build: the device makes every buffer asked for.
inline void AnimateModelOf(Corvath::CMeshFile&& file)
{
    const std::string firstAnimation = file.m_Animations.empty() ? "" : file.m_Animations[0].m_Name;
    bool hasTriangles = false;
    for (const Corvath::SMeshGroup& group : file.m_Groups)
    {
        hasTriangles = hasTriangles || !group.m_Triangles.empty();
    }
    auto* const mesh = new Corvath::CMesh();
    const bool built = mesh->Build(FuzzGraphics(), std::move(file));
    if (built != hasTriangles)
    {
        FailMeshFuzz("a mesh was built without triangles or not built with them");
    }
    if (built)
    {
        auto* const model = new Corvath::CModel();
        model->SetMesh(mesh, true, true);
        model->PlayAnimation(firstAnimation, 0.0f, 1.0f, 1.0f, true);
        model->Animate(0.25f);
        model->Release();
    }
    mesh->Release();
}

inline void FuzzMeshFile(const uint8_t* data, size_t size)
{
    ForgetFuzzDeviceCalls();
    Corvath::CMeshFile file;
    if (!file.ReadBytes(std::as_bytes(std::span(data, size)), "fuzz.mesh"))
    {
        if (!file.m_Bones.empty() || !file.m_Groups.empty() || !file.m_Animations.empty())
        {
            FailMeshFuzz("a refused file left content behind");
        }
        return;
    }
    CheckMeshFile(file, size);
    AnimateModelOf(std::move(file));
}
