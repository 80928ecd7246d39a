#pragma once

#include "Graphics/Resource.h"
#include "Toolbox/PtrArray.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Corvath
{

class CPass;
class CTechnique;

// The material of models: a named list of techniques, each a list of passes whose render options are applied
// before the pass is drawn. Read from material files; shared through the material manager.
class CMaterial : public IResource
{
public:
    CMaterial() = default;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Takes ownership of the technique and appends it; a null technique is ignored.
    void AppendTechnique(CTechnique* technique);
    uint32_t GetTechniqueCount() const { return m_Techniques.Count(); }
    // Null when the index is negative or not below the technique count.
    CTechnique* GetTechnique(int32_t index) const;
    // Null when the material has no technique.
    CTechnique* GetFirstTechnique() const { return GetTechnique(0); }

    // Null for a null technique, so that GetPass(material->GetFirstTechnique(), 0) needs no check between.
    static CPass* GetPass(const CTechnique* technique, int32_t index);

protected:
    // Deletes its techniques; released, never deleted directly.
    ~CMaterial() override;

private:
    std::string m_Name;
    PtrArray<CTechnique> m_Techniques;
};

} // namespace Corvath
