#include "Enemy/Enemy.h"

namespace
{
// Main thread only, as are the pilots that call it.
IEnemyScriptHost* g_ScriptHost = nullptr;
} // namespace

void SetEnemyScriptHost(IEnemyScriptHost* const host)
{
    g_ScriptHost = host;
}

IEnemyScriptHost* GetEnemyScriptHost()
{
    return g_ScriptHost;
}
