#pragma once

#include "Graphics/VertexBuffer.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Corvath
{

class CWireframePen;

// A radar chart: one value from 0 to 1 per spoke, joined into a polygon over a web of rings. Spokes run
// clockwise, the first straight up for an odd count and along +x for an even one.
class CPolygonGraph : public IControl
{
public:
    // Three values of 0.
    CPolygonGraph(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // Only counts above 3 change the number of values; new values are 0.
    virtual void SetCount(size_t count);
    // Clamped to 0..1; an index out of range is ignored.
    virtual void SetValue(size_t index, float value);

    const std::vector<float>& GetValues() const { return m_Values; }
    // The outer end of spoke i in the graph's own coordinates.
    void GetSpokeEnd(size_t index, float& x, float& y) const;

protected:
    std::vector<float> m_Values = std::vector<float>(3, 0.0f);
};

class CWireframePolygonGraph : public CPolygonGraph
{
public:
    CWireframePolygonGraph(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                           float height);
    ~CWireframePolygonGraph() override;

    void SetCount(size_t count) override;
    void SetValue(size_t index, float value) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Web;
    CountedPtr<IVertexBuffer> m_Polygon;
    size_t m_BufferCount = 0; // the count the buffers were made for
};

// The default creator of the polygon-graph slot.
IFrame* CreateWireframePolygonGraph(CInterface* interface, IFrame* parent, float x, float y, float width,
                                    float height, const SFrameDesc* desc);

} // namespace Corvath
