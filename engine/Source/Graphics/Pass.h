#pragma once

#include "Graphics/RenderOptionSet.h"

#include <string>
#include <utility>

namespace Corvath
{

// One drawing pass of a technique: the render options applied before the pass is drawn.
class CPass
{
public:
    CPass() = default;
    CPass(const CPass&) = delete;
    CPass& operator=(const CPass&) = delete;
    // Its options go back to their pools; a texture option releases its texture.
    virtual ~CPass() = default;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    CRenderOptionSet& GetOptions() { return m_Options; }
    const CRenderOptionSet& GetOptions() const { return m_Options; }

private:
    std::string m_Name;
    CRenderOptionSet m_Options;
};

} // namespace Corvath
