#include "Graphics/DXGraphics.h"

#include "Graphics/MaterialFile.h"
#include "Toolbox/Log.h"

#include <mutex>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA3A, "Source/Graphics/DXGraphicsLoaders"};
} // namespace

IResource* CDXGraphics::LoadMesh(const std::string& fileName)
{
    // Mesh files have no reader yet; saying so once keeps a scene full of models from flooding the log.
    static std::once_flag told;
    std::call_once(told,
                   [&fileName]
                   {
                       Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                                 "Mesh files cannot be read yet; '%s' and every later mesh load nothing",
                                 fileName.c_str());
                   });
    return nullptr;
}

CMaterial* CDXGraphics::LoadMaterial(const std::string& fileName)
{
    return CMaterialFile(fileName).Load();
}

} // namespace Corvath
