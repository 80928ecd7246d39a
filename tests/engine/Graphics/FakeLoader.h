#pragma once

#include "Graphics/MaterialLoader.h"
#include "Graphics/MeshLoader.h"

#include "TestResource.h"

#include <set>
#include <string>
#include <vector>

// Loads a TestResource named after the file, unless the file is marked missing; counts the loads.
class FakeLoader : public Corvath::IMeshLoader, public Corvath::IMaterialLoader
{
public:
    Corvath::IResource* LoadMesh(const std::string& fileName) override { return Load(fileName); }
    Corvath::IResource* LoadMaterial(const std::string& fileName) override { return Load(fileName); }

    std::vector<std::string> m_Journal;
    std::vector<std::string> m_Loads;
    std::set<std::string> m_Missing;

private:
    Corvath::IResource* Load(const std::string& fileName)
    {
        m_Loads.push_back(fileName);
        if (m_Missing.count(fileName) != 0)
        {
            return nullptr;
        }
        return new TestResource(m_Journal, fileName);
    }
};
