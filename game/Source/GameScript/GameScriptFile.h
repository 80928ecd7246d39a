#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{
class CTagFile;
} // namespace Corvath

// One script of the AI list: its file and the functions it offers the mission editor.
struct SGameScriptDesc
{
    struct SFunction
    {
        int32_t m_Id = -1;
        std::string m_Name = "Error";
        // The global script function enemies call.
        std::string m_Function = "Error";
    };

    std::string m_File;
    std::vector<SFunction> m_Functions;
};

using GameScriptList = std::vector<std::unique_ptr<SGameScriptDesc>>;

// Reads the AI list "Data/AI/ai.txt": an ai section holding script sections (key file, a quoted path),
// each holding function sections (keys id, name, function). A script section without file keeps the path
// of the one before it. The file comes with game data and is read as hostile: at most kMaxScripts scripts
// of at most kMaxFunctions functions each are kept, and the rest is logged and left out.
class CGameScriptFile
{
public:
    static constexpr const char* kPath = "Data/AI/ai.txt";
    static constexpr size_t kMaxScripts = 256;
    static constexpr size_t kMaxFunctions = 1024;

    // Appends one record per script section to the list; false when the file cannot be read, the list
    // then keeping what it had.
    bool Read(GameScriptList& list, const char* path = kPath);
    // The same for text in memory.
    bool ReadText(GameScriptList& list, std::string_view text);

private:
    static int32_t OnScript(std::string_view section, Corvath::CTagFile& reader, void* user);
    static int32_t OnFunction(std::string_view section, Corvath::CTagFile& reader, void* user);
    bool Parse(GameScriptList& list, bool fromFile, const char* path, std::string_view text);

    GameScriptList* m_List = nullptr;
    // The path a script section without its own file takes.
    std::string m_LastFile;
    bool m_ReportedScripts = false;
    bool m_ReportedFunctions = false;
};
