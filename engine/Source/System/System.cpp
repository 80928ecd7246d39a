#include "System/System.h"

#include "Math/MatrixCode.h"
#include "System/RenderWindow.h"
#include "Toolbox/RandGen.h"

#include "platform/window/MessageQueue.h"

#include <ctime>

namespace Corvath
{

namespace
{
CSystem* g_Instance = nullptr;
} // namespace

CSystem* CSystem::Instance()
{
    if (g_Instance == nullptr)
    {
        g_Instance = new CSystem();
    }
    return g_Instance;
}

void CSystem::DeleteInstance()
{
    delete g_Instance;
    g_Instance = nullptr;
}

CSystem::CSystem()
{
    SelectMatrixCode();
    // The generator's seed is 32 bits: the calendar time keeps its low half.
    const int64_t now = std::time(nullptr);
    GlobalRandGen().SetSeed(static_cast<uint32_t>(now));
}

bool CSystem::PumpMessages()
{
    platform::Message message;
    while (platform::PeekMessage(message))
    {
        if (!platform::GetMessage(message))
        {
            return false;
        }
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
    }
    return m_Running;
}

CRenderWindow* CSystem::CreateRenderWindow(int width, int height, bool fullscreen)
{
    m_RenderWindow = new CRenderWindow();
    m_RenderWindow->Create(width, height, fullscreen);
    return m_RenderWindow;
}

} // namespace Corvath
