// Any bytes as the AI list: the list never holds more scripts, or a script more functions, than the reader
// keeps; and a script section without its own file takes the previous one's.

#include "FuzzMemoryBound.h"
#include "GameScript/GameScriptFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "game_script_file_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameScriptList list;
    CGameScriptFile().ReadText(list, text);
    if (list.size() > CGameScriptFile::kMaxScripts)
    {
        Fail("more scripts than the reader keeps");
    }
    for (const auto& script : list)
    {
        if (script->m_Functions.size() > CGameScriptFile::kMaxFunctions)
        {
            Fail("more functions than the reader keeps");
        }
        if (script->m_File.size() > size)
        {
            Fail("a path longer than the text");
        }
    }
    return 0;
}
