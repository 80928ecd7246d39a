#pragma once

#include "Graphics/OldRenderable.h"
#include "Graphics/Resource.h"

#include <cstdint>
#include <vector>

namespace Corvath
{

class COldMaterial;
class IVertexBuffer;

// A simple drawable over a list of parts, each a simple material, a vertex buffer and a primitive count,
// drawn as triangle lists from vertex 0 without a vertex type of their own. The program keeps one; its parts
// stay empty until something adds them, so it draws nothing.
class CText2 : public IResource, public IOldRenderable
{
public:
    struct SPart
    {
        COldMaterial* m_Material = nullptr;
        IVertexBuffer* m_VertexBuffer = nullptr;
        int32_t m_PrimitiveCount = 0;
    };

    CText2() = default;

    // The parts are the caller's; the drawable only lists them.
    void AddPart(const SPart& part) { m_Parts.push_back(part); }

    int32_t GetPartCount() const override { return static_cast<int32_t>(m_Parts.size()); }
    COldMaterial* GetPartMaterial(int32_t part) const override { return m_Parts.at(Index(part)).m_Material; }
    IVertexType* GetPartVertexType(int32_t) const override { return nullptr; }
    IVertexBuffer* GetPartVertexBuffer(int32_t part) const override
    {
        return m_Parts.at(Index(part)).m_VertexBuffer;
    }
    int32_t GetPartPrimitiveType(int32_t) const override;
    int32_t GetPartStartVertex(int32_t) const override { return 0; }
    int32_t GetPartPrimitiveCount(int32_t part) const override
    {
        return m_Parts.at(Index(part)).m_PrimitiveCount;
    }

protected:
    ~CText2() override = default;

private:
    static size_t Index(int32_t part) { return static_cast<size_t>(part); }

    std::vector<SPart> m_Parts;
};

// The program's one instance, made on first use and kept for the whole run.
CText2& GlobalText2();

} // namespace Corvath
