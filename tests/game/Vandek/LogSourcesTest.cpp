// The game's source files register with the binary log by id; a log line names its file through that id,
// so two files sharing one would put one file's lines under the other's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct SLogSourceDefinition
{
    std::string file; // relative to the game's folder, e.g. "Source/Core/Core.cpp"
    unsigned long id = 0;
    std::string path; // the name the log shows for the file
};

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The definitions of the form "LogSource name{0xID, "path"}" in one file's text.
std::vector<SLogSourceDefinition> FindDefinitions(const std::string& file, const std::string& text)
{
    static const std::regex kDefinition(
        R"re(LogSource\s+\w+\s*\{\s*(0x[0-9A-Fa-f]+)\s*,\s*"([^"]*)"\s*\})re");
    std::vector<SLogSourceDefinition> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kDefinition);
         match != std::sregex_iterator(); ++match)
    {
        found.push_back({file, std::stoul((*match)[1].str(), nullptr, 16), (*match)[2].str()});
    }
    return found;
}

size_t CountMentions(const std::string& text)
{
    static const std::regex kMention(R"(\bLogSource\b)");
    return static_cast<size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), kMention), std::sregex_iterator()));
}

struct SGameSources
{
    std::vector<SLogSourceDefinition> definitions;
    std::vector<std::string> unreadMentions; // files that name LogSource in a form the walk does not read
};

SGameSources WalkGameSources()
{
    SGameSources sources;
    const std::filesystem::path game(QT_GAME_FOLDER);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game / "Source"))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
        {
            continue;
        }
        const std::string file = std::filesystem::relative(entry.path(), game).generic_string();
        const std::string text = ReadText(entry.path());
        const std::vector<SLogSourceDefinition> found = FindDefinitions(file, text);
        if (found.size() != CountMentions(text))
        {
            sources.unreadMentions.push_back(file);
        }
        sources.definitions.insert(sources.definitions.end(), found.begin(), found.end());
    }
    return sources;
}
} // namespace

TEST(GameLogSources, TheWalkReadsEveryDefinitionOfTheGame)
{
    const SGameSources sources = WalkGameSources();
    EXPECT_TRUE(sources.unreadMentions.empty()) << "first: " << sources.unreadMentions.front();
    bool foundApplication = false;
    for (const SLogSourceDefinition& definition : sources.definitions)
    {
        foundApplication = foundApplication || definition.file == "Source/Vandek/Application.cpp";
    }
    EXPECT_TRUE(foundApplication);
    EXPECT_GE(sources.definitions.size(), 20u);
}

TEST(GameLogSources, EachSourceFileHasAnIdOfItsOwn)
{
    std::map<unsigned long, std::vector<std::string>> filesById;
    for (const SLogSourceDefinition& definition : WalkGameSources().definitions)
    {
        filesById[definition.id].push_back(definition.file);
    }
    for (const auto& [id, files] : filesById)
    {
        std::ostringstream list;
        for (const std::string& file : files)
        {
            list << ' ' << file;
        }
        EXPECT_EQ(files.size(), 1u) << "id 0x" << std::hex << id << " is shared by" << list.str();
    }
}

TEST(GameLogSources, EachDefinitionNamesItsOwnFile)
{
    for (const SLogSourceDefinition& definition : WalkGameSources().definitions)
    {
        const std::string withoutExtension =
            std::filesystem::path(definition.file).replace_extension().string();
        EXPECT_EQ(definition.path, withoutExtension) << definition.file;
    }
}

TEST(GameLogSources, DefinitionsAreFoundWhateverTheirSpacing)
{
    const struct
    {
        const char* name;
        const char* text;
        unsigned long id;
        const char* path;
    } cases[] = {
        {"qualified", R"(const Corvath::LogSource kLog{0x112, "Source/Core/Core"};)", 0x112,
         "Source/Core/Core"},
        {"unqualified", R"(const LogSource kLog{0x1A0, "Source/GameRegion/GameRegionRecord"};)", 0x1A0,
         "Source/GameRegion/GameRegionRecord"},
        {"spaced", "const Corvath::LogSource kLog { 0xab ,\n    \"Source/Map/Map\" };", 0xAB,
         "Source/Map/Map"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<SLogSourceDefinition> found = FindDefinitions("file.cpp", c.text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(CountMentions(c.text), 1u);
        EXPECT_EQ(found[0].id, c.id);
        EXPECT_EQ(found[0].path, c.path);
    }
}
