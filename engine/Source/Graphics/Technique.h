#pragma once

#include "Toolbox/PtrArray.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Corvath
{

class CPass;

// One way of drawing a material: its passes, drawn in order.
class CTechnique
{
public:
    CTechnique() = default;
    CTechnique(const CTechnique&) = delete;
    CTechnique& operator=(const CTechnique&) = delete;
    // Deletes its passes.
    virtual ~CTechnique();

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Takes ownership of the pass and appends it; a null pass is ignored.
    void AppendPass(CPass* pass);
    uint32_t GetPassCount() const { return m_Passes.Count(); }
    uint32_t GetPassCapacity() const { return m_Passes.Capacity(); }
    // Null when the index is negative or not below the pass count.
    CPass* GetPass(int32_t index) const;

private:
    std::string m_Name;
    PtrArray<CPass> m_Passes;
};

} // namespace Corvath
