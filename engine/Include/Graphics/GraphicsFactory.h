#pragma once

namespace Corvath
{

class IGraphics;

// Creates the device-independent drawables for callers that know only the factory. The graphics device
// makes it and keeps it in the factory global; the drawables' operations join it as they are built.
class IGraphicsFactory
{
public:
    IGraphicsFactory() = default;
    IGraphicsFactory(const IGraphicsFactory&) = delete;
    IGraphicsFactory& operator=(const IGraphicsFactory&) = delete;
    virtual ~IGraphicsFactory() = default;

    // The factory that exists, or null.
    static IGraphicsFactory* Instance();
    static void SetInstance(IGraphicsFactory* factory);
};

class CDXGraphicsFactory : public IGraphicsFactory
{
public:
    explicit CDXGraphicsFactory(IGraphics& graphics) : m_Graphics(graphics) {}

    IGraphics& GetGraphics() const { return m_Graphics; }

private:
    IGraphics& m_Graphics;
};

} // namespace Corvath
