#include "Graphics/GraphicsFactory.h"

namespace Corvath
{

namespace
{
IGraphicsFactory* g_Factory = nullptr;
} // namespace

IGraphicsFactory* IGraphicsFactory::Instance()
{
    return g_Factory;
}

void IGraphicsFactory::SetInstance(IGraphicsFactory* const factory)
{
    g_Factory = factory;
}

} // namespace Corvath
