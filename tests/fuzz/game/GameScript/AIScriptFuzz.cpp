// Any bytes as an AI script: it is loaded, and every function it declares runs twice for an enemy. Whatever
// the script does, the host ends every call (its budget stops endless ones) and the process goes on; the
// enemy's only possible target is itself, the one character there is.

#include "FuzzMemoryBound.h"
#include "GameScript/GameScript.h"
#include "TestMatterObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "ai_script_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CGameScript host;
    ObjectHolder<CTestMatterObject> object = MakeTestObject({1, 2, 0});
    CEnemy enemy(*object);
    host.LoadScriptText(text, "fuzz");
    for (const std::string& name : std::vector<std::string>(host.GetFunctionList()))
    {
        for (int call = 0; call < 2; ++call)
        {
            host.CallEnemyFunction(name, enemy);
        }
    }
    const ICharacter* const target = enemy.GetCharacterTarget();
    if (target != nullptr && target != &enemy)
    {
        Fail("a target that is no character");
    }
    return 0;
}
