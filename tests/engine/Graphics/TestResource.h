#pragma once

#include "Graphics/Resource.h"

#include <string>
#include <vector>

// A resource that writes into a journal shared by the test when it is destroyed.
class TestResource : public Corvath::IResource
{
public:
    TestResource(std::vector<std::string>& journal, std::string name)
        : m_Journal(journal), m_Name(std::move(name))
    {
    }

    const std::string& Name() const { return m_Name; }

protected:
    ~TestResource() override { m_Journal.push_back("destroyed " + m_Name); }

private:
    std::vector<std::string>& m_Journal;
    const std::string m_Name;
};
