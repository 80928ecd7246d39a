// The game's source files register with the binary log by id; a log line names its file through that id,
// so two files sharing one would put one file's lines under the other's name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One definition as the walk reads it: file comes from the caller, while id and path are parsed
// from the file's text.
struct SLogSourceDefinition
{
    std::string file; // relative to the game's folder, e.g. "Source/Core/Core.cpp"
    unsigned long id = 0;
    std::string path; // the name the log shows for the file
};

// Reads the whole file through its stream buffer; a file that cannot be opened gives an empty
// text.
std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool IsWordCharacter(const char c)
{
    // The cast matters: isalnum is undefined for a negative char, which bytes outside ASCII can
    // be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The offsets at which the word LogSource starts in the text.
std::vector<size_t> FindMentions(const std::string& text)
{
    static const std::string kWord = "LogSource";
    std::vector<size_t> mentions;
    // The search goes on behind the whole word, which loses nothing, since the word cannot overlap
    // itself.
    for (size_t at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at + kWord.size()))
    {
        // Only whole words count: "Corvath::LogSource" passes because ':' is no word character,
        // while "CLogSource" and "LogSources" do not. The tests for the start and the end of the
        // text come first and keep the indexing in range.
        const bool wordStarts = at == 0 || !IsWordCharacter(text[at - 1]);
        const size_t end = at + kWord.size();
        const bool wordEnds = end == text.size() || !IsWordCharacter(text[end]);
        if (wordStarts && wordEnds)
        {
            mentions.push_back(at);
        }
    }
    return mentions;
}

// Reads the text from a position on, one expected piece at a time; any mismatch makes it fail for good.
class CDefinitionReader
{
public:
    // The text is held by reference, so it must outlive the reader.
    CDefinitionReader(const std::string& text, const size_t at) : m_Text(text), m_At(at) {}

    // Passes over a name of letters, digits and underscores; an empty one is a mismatch.
    bool Word()
    {
        SkipSpace();
        const size_t start = m_At;
        while (m_At < m_Text.size() && IsWordCharacter(m_Text[m_At]))
        {
            ++m_At;
        }
        return Holds(m_At > start);
    }
    bool Character(const char c)
    {
        SkipSpace();
        // The position moves on even when the character is the wrong one; the failure is kept in
        // m_Good, so no later step can succeed.
        return Holds(m_At < m_Text.size() && m_Text[m_At++] == c);
    }
    // Reads a number such as 0x112: the digits start two characters on, stoul uses three of them
    // and the position moves by five to the comma.
    bool Hex(unsigned long& value)
    {
        SkipSpace();
        // A hexadecimal digit must follow "0x" before stoul is called, because stoul throws when
        // it finds no digits and would also accept leading spaces or a sign.
        if (m_Text.compare(m_At, 2, "0x") != 0 || m_At + 2 >= m_Text.size() ||
            std::isxdigit(static_cast<unsigned char>(m_Text[m_At + 2])) == 0)
        {
            return Holds(false);
        }
        size_t used = 0;
        // At most 16 characters are handed over, which is what a 64-bit value can hold in
        // hexadecimal, so a longer run of digits does not make stoul throw there.
        value = std::stoul(m_Text.substr(m_At + 2, 16), &used, 16);
        m_At += 2 + used;
        return Holds(used > 0);
    }
    // Takes everything up to the next quote as it stands; a backslash has no special meaning, so
    // an escaped quote would end the value.
    bool Quoted(std::string& value)
    {
        if (!Character('"'))
        {
            return false;
        }
        const size_t end = m_Text.find('"', m_At);
        if (end == std::string::npos)
        {
            return Holds(false);
        }
        value = m_Text.substr(m_At, end - m_At);
        m_At = end + 1;
        return m_Good;
    }

private:
    void SkipSpace()
    {
        while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At])) != 0)
        {
            ++m_At;
        }
    }
    // Joins a step's result to those before it: once one has failed, this returns false for all
    // later ones.
    bool Holds(const bool step)
    {
        m_Good = m_Good && step;
        return m_Good;
    }

    const std::string& m_Text;
    // Never passes the end of the text: each step checks the bounds before it moves, so compare
    // and substr get a valid start.
    size_t m_At;
    bool m_Good = true;
};

// The definitions of the form "LogSource name{0xID, "path"}" in one file's text.
std::vector<SLogSourceDefinition> FindDefinitions(const std::string& file, const std::string& text)
{
    std::vector<SLogSourceDefinition> found;
    // Each mention gets a reader of its own, so a failed one does not affect the next. Mentions in
    // another form, such as a parameter "LogSource& log" or a word in a comment, are skipped here
    // and show up only as a difference from CountMentions.
    for (const size_t at : FindMentions(text))
    {
        CDefinitionReader reader(text, at + std::string("LogSource").size());
        // The id and path may be half filled when a later piece does not match; the definition is
        // then dropped.
        SLogSourceDefinition definition{file, 0, {}};
        if (reader.Word() && reader.Character('{') && reader.Hex(definition.id) && reader.Character(',') &&
            reader.Quoted(definition.path) && reader.Character('}'))
        {
            found.push_back(definition);
        }
    }
    return found;
}

// Uses the same search as FindDefinitions, so the two results differ by exactly the mentions that
// could not be read.
size_t CountMentions(const std::string& text)
{
    return FindMentions(text).size();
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
    // The iterator throws when the Source folder does not exist, so a wrong QT_GAME_FOLDER fails
    // the tests instead of giving an empty walk.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game / "Source"))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
        {
            continue;
        }
        // The generic form has forward slashes on every platform, as the names in the definitions
        // do.
        const std::string file = std::filesystem::relative(entry.path(), game).generic_string();
        const std::string text = ReadText(entry.path());
        const std::vector<SLogSourceDefinition> found = FindDefinitions(file, text);
        // There can be no more definitions than mentions, so unequal counts mean that at least one
        // mention was not read.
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
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(sources.unreadMentions.empty()) << "first: " << sources.unreadMentions.front();
    bool foundApplication = false;
    for (const SLogSourceDefinition& definition : sources.definitions)
    {
        foundApplication = foundApplication || definition.file == "Source/Vandek/Application.cpp";
    }
    EXPECT_TRUE(foundApplication);
    // A lower bound guards the other tests: with no definitions found, their loops would have
    // nothing to check and would pass.
    EXPECT_GE(sources.definitions.size(), 20u);
}

TEST(GameLogSources, EachSourceFileHasAnIdOfItsOwn)
{
    std::map<unsigned long, std::vector<std::string>> filesById;
    for (const SLogSourceDefinition& definition : WalkGameSources().definitions)
    {
        // One entry is added per definition, so a file that defines the same id twice is reported
        // too.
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
        // For "Source/Core/Core.cpp" the logged name has to be "Source/Core/Core";
        // replace_extension without an argument removes the extension.
        const std::string withoutExtension =
            std::filesystem::path(definition.file).replace_extension().string();
        EXPECT_EQ(definition.path, withoutExtension) << definition.file;
    }
}

TEST(GameLogSources, DefinitionsAreFoundWhateverTheirSpacing)
{
    // The cases cover a name with and without its namespace, hexadecimal digits in both cases, and
    // spaces and a line break between the pieces.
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
        // Has to stop the test on failure, because found[0] is read below.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(CountMentions(c.text), 1u);
        EXPECT_EQ(found[0].id, c.id);
        EXPECT_EQ(found[0].path, c.path);
    }
}
