/*
 * Pins down how CTagFile walks nested sections: which callbacks run, in what order, with which
 * keys, and how a verdict steers the walk. SectionLog registers a chain of three tags and turns
 * each callback into a line of text, so a case is just an input, optional verdicts and the
 * expected lines. The tests after the table cover tag ids, text lengths and the exact range of
 * text a callback receives.
 */
#include "Toolbox/TagFile.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Corvath::CTagFile;

// Registers a with b under it and c under b. Every callback logs "name:x" with the section's x and
// answers with the verdict the case gives its section (continue by default).
class SectionLog
{
public:
    // Each tag needs the id of the one above it, so the order of registration is fixed. The probes
    // hold the address of this object and the reader holds the addresses of the probes, so a copy
    // would still report to the original.
    explicit SectionLog(std::map<std::string, int32_t> verdicts) : m_Verdicts(std::move(verdicts))
    {
        const int32_t a = m_Reader.AddTag(0, "a", &Record, &m_Probes[0]);
        const int32_t b = m_Reader.AddTag(a, "b", &Record, &m_Probes[1]);
        m_Reader.AddTag(b, "c", &Record, &m_Probes[2]);
    }

    bool Parse(std::string_view text) { return m_Reader.ParseText(text); }
    const std::vector<std::string>& Calls() const { return m_Calls; }

private:
    struct Probe
    {
        SectionLog* m_Log;
        std::string m_Name;
    };

    // Being static, it reaches its object through the probe. A section without x logs 0, as in
    // "a:0", because GetInt gives 0 for a missing key.
    static int32_t Record(std::string_view, CTagFile& reader, void* user)
    {
        const Probe& probe = *static_cast<Probe*>(user);
        probe.m_Log->m_Calls.push_back(probe.m_Name + ":" + std::to_string(reader.GetInt("x")));
        const auto verdict = probe.m_Log->m_Verdicts.find(probe.m_Name);
        // A name that the case does not list gets TAG_CONTINUE, so an empty map means a walk
        // without interference.
        return verdict != probe.m_Log->m_Verdicts.end() ? verdict->second : Corvath::TAG_CONTINUE;
    }

    CTagFile m_Reader;
    Probe m_Probes[3] = {{this, "a"}, {this, "b"}, {this, "c"}};
    std::map<std::string, int32_t> m_Verdicts;
    std::vector<std::string> m_Calls;
};

struct WalkCase
{
    const char* m_Title;
    std::string m_Text;
    std::map<std::string, int32_t> m_Verdicts;
    std::vector<std::string> m_Calls;
    bool m_Parsed;
};

// GoogleTest calls this to show the parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const WalkCase& example, std::ostream* out)
{
    *out << example.m_Title;
}

class SectionWalk : public testing::TestWithParam<WalkCase>
{
};

// The calls are compared even when the parse is expected to fail, as those made before the failure
// stay in the log.
TEST_P(SectionWalk, CallsTheRegisteredSectionsInTextOrder)
{
    const WalkCase& example = GetParam();
    SectionLog log(example.m_Verdicts);
    EXPECT_EQ(log.Parse(example.m_Text), example.m_Parsed);
    EXPECT_EQ(log.Calls(), example.m_Calls);
}

// In the zero verdict case, a logs "a:1", then b logs "b:2" and answers TAG_FAIL. Neither c, the
// second b nor the second a is called, and the parse returns false. In the closing name case, </a>
// ends b, so the x = 1 after it belongs to a, and </b> then ends a.
const WalkCase kWalks[] = {
    {"EachSectionReadsItsOwnKeys", "<a>\nx = 1\n<b>\nx = 2\n</b>\n</a>\n", {}, {"a:1", "b:2"}, true},
    {"OwnKeysAfterAChildAreFound", "<a>\n<b>\nx = 2\n</b>\nx = 1\n</a>\n", {}, {"a:1", "b:2"}, true},
    {"KeysOfAChildAreNotTheParents", "<a>\n<b>\nx = 2\n</b>\n</a>\n", {}, {"a:0", "b:2"}, true},
    {"UnregisteredChildIsSkippedWithItsContent",
     "<a>\n<q>\n<b>\nx = 2\n</b>\n</q>\n<b>\nx = 3\n</b>\n</a>\n",
     {},
     {"a:0", "b:3"},
     true},
    {"AnyClosingNameClosesTheInnermostSection",
     "<a>\n<b>\nx = 2\n</a>\nx = 1\n</b>\n",
     {},
     {"a:1", "b:2"},
     true},
    {"NegativeVerdictSkipsTheChildren",
     "<a>\nx = 1\n<b>\nx = 2\n</b>\n</a>\n<a>\nx = 5\n</a>\n",
     {{"a", Corvath::TAG_SKIP_CHILDREN}},
     {"a:1", "a:5"},
     true},
    {"ZeroVerdictFailsTheParseAndStopsEveryCallback",
     "<a>\nx = 1\n<b>\nx = 2\n<c>\n</c>\n</b>\n<b>\nx = 3\n</b>\n</a>\n<a>\nx = 4\n</a>\n",
     {{"b", Corvath::TAG_FAIL}},
     {"a:1", "b:2"},
     false},
    {"ChildTagIsNotRecognisedOutsideItsParent", "<b>\nx = 2\n</b>\n<a>\nx = 1\n</a>\n", {}, {"a:1"}, true},
    {"NamesMatchWithCase", "<A>\nx = 1\n</A>\n<a>\nx = 2\n</a>\n", {}, {"a:2"}, true},
    {"LessThanWithoutGreaterThanEndsTheChildSearch",
     "<a>\nx = 1 < 2\n<b>\nx = 2\n</b>\n</a>\n",
     {},
     {"a:1"},
     true},
    {"StrayClosingTagIsSteppedOver", "</z>\n<a>\nx = 1\n</a>\n", {}, {"a:1"}, true},
    {"UnclosedSectionRunsToTheEnd", "<a>\nx = 1\n<b>\nx = 2\n", {}, {"a:1", "b:2"}, true},
    {"KeyOnTheTagsLineIsNotAKey", "<a> x = 1\n</a>\n", {}, {"a:0"}, true},
    {"TextWithoutSectionsCallsNothing", "x = 1\n", {}, {}, true},
};

// The titles become part of the test names, so they must be unique and hold only characters that
// GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(TagFile, SectionWalk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.m_Title; });

// Parent 0 is the top level. The refused calls return 0 and use up no id: after two of them the
// next tag still gets 5.
TEST(TagFileTags, IdsCountUpInRegistrationOrderAndNeedAKnownParent)
{
    CTagFile reader;
    EXPECT_EQ(reader.AddTag(0, "objects", nullptr, nullptr), 1);
    EXPECT_EQ(reader.AddTag(1, "ship", nullptr, nullptr), 2);
    EXPECT_EQ(reader.AddTag(2, "turret", nullptr, nullptr), 3);
    EXPECT_EQ(reader.AddTag(1, "item", nullptr, nullptr), 4);
    EXPECT_EQ(reader.AddTag(5, "cannon", nullptr, nullptr), 0);
    EXPECT_EQ(reader.AddTag(-1, "cannon", nullptr, nullptr), 0);
    EXPECT_EQ(reader.AddTag(3, "cannon", nullptr, nullptr), 5);
}

TEST(TagFileText, LengthCutsTheTextAndNegativeMeansItsStringLength)
{
    // The first nine characters are "<a>", a line feed and "x = 1", so the cut falls inside the
    // number 12 and leaves the section unclosed. It is read all the same, and gives 1.
    const char* const text = "<a>\nx = 12\n</a>";
    std::vector<int32_t> seen;
    CTagFile reader;
    reader.AddTag(
        0, "a",
        [](std::string_view, CTagFile& r, void* user) -> int32_t
        {
            static_cast<std::vector<int32_t>*>(user)->push_back(r.GetInt("x"));
            return Corvath::TAG_CONTINUE;
        },
        &seen);

    EXPECT_TRUE(reader.ParseText(9, text)); // up to "x = 1"
    EXPECT_TRUE(reader.ParseText(-1, text));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 12}));
}

// The callback sees its section from its '<' up to its closing tag.
TEST(TagFileText, CallbackGetsItsSectionText)
{
    std::vector<std::string> sections;
    CTagFile reader;
    const auto keep = [](std::string_view section, CTagFile&, void* user) -> int32_t
    {
        static_cast<std::vector<std::string>*>(user)->emplace_back(section);
        return Corvath::TAG_CONTINUE;
    };
    const int32_t a = reader.AddTag(0, "a", keep, &sections);
    reader.AddTag(a, "b", keep, &sections);

    EXPECT_TRUE(reader.ParseText("<a>x\n<b>y</b>\n</a>"));
    // The parent's text includes its child together with </b>, but not its own </a>. The child's
    // text stops before </b>. The parent comes first because its callback runs before the child's.
    EXPECT_EQ(sections, (std::vector<std::string>{"<a>x\n<b>y</b>\n", "<b>y"}));
}

} // namespace
