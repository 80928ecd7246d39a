#pragma once

#include "Graphics/Material.h"
#include "Graphics/MaterialLoader.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshLoader.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// An empty mesh that journals "destroyed <name>" at its end.
class TestMesh : public Corvath::CMesh
{
public:
    TestMesh(std::vector<std::string>& journal, std::string name)
        : m_Journal(journal), m_Name(std::move(name))
    {
    }

protected:
    ~TestMesh() override { m_Journal.push_back("destroyed " + m_Name); }

private:
    std::vector<std::string>& m_Journal;
    const std::string m_Name;
};

// Loads a resource named after the file, unless the file is marked missing; counts the loads. Meshes are
// empty meshes and materials empty materials; both journal "destroyed <file>" at their end.
class FakeLoader : public Corvath::IMeshLoader, public Corvath::IMaterialLoader
{
public:
    Corvath::CMesh* LoadMesh(const std::string& fileName) override
    {
        return Loads(fileName) ? new TestMesh(m_Journal, fileName) : nullptr;
    }

    Corvath::CMaterial* LoadMaterial(const std::string& fileName) override
    {
        if (!Loads(fileName))
        {
            return nullptr;
        }
        auto* const material = new Corvath::CMaterial();
        material->SetName(fileName);
        material->AddHandler(&JournalMaterialEnd, &m_Journal);
        return material;
    }

    std::vector<std::string> m_Journal;
    std::vector<std::string> m_Loads;
    std::set<std::string> m_Missing;

private:
    bool Loads(const std::string& fileName)
    {
        m_Loads.push_back(fileName);
        return m_Missing.count(fileName) == 0;
    }

    static void JournalMaterialEnd(Corvath::IResource* resource, Corvath::SEvent, void* journal)
    {
        static_cast<std::vector<std::string>*>(journal)->push_back(
            std::string("destroyed ") + static_cast<Corvath::CMaterial*>(resource)->GetName());
    }
};
