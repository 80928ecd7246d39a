/*
 * Shows how callbacks of nested sections pass objects down through the reader's stack of user
 * objects. A parent pushes the record it has just made, its children fetch it from the top with
 * GetUserObject, and the reader takes it off again when the section ends. The pointers are
 * untyped, so the place where a callback is registered decides which type it may cast to. The last
 * test checks that a failed parse clears the stack as well.
 */
#include "Toolbox/TagFile.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{

using Corvath::CTagFile;

// A definition reader in miniature: a list of groups, each holding items; items directly in the
// list are loose. Each record is pushed by the section that made it.
struct Group
{
    std::string m_Name;
    std::vector<int32_t> m_Items;
};

struct Catalogue
{
    bool m_ListSawAnEmptyStack = false;
    // A std::list never moves its elements, so the address of a pushed group stays valid when more
    // groups are added.
    std::list<Group> m_Groups;
    std::vector<int32_t> m_LooseItems;
};

int32_t ReadList(std::string_view, CTagFile& reader, void* user)
{
    auto* const catalogue = static_cast<Catalogue*>(user);
    // This has to be asked before the push below, after which the catalogue itself would be on
    // top.
    catalogue->m_ListSawAnEmptyStack = reader.GetUserObject() == nullptr;
    reader.PushUserObject(catalogue);
    return Corvath::TAG_CONTINUE;
}

int32_t ReadGroup(std::string_view, CTagFile& reader, void*)
{
    auto* const catalogue = static_cast<Catalogue*>(reader.GetUserObject());
    // The group is created in the list first and filled there, so the pushed address is that of
    // the stored record and not of a local copy.
    Group& group = catalogue->m_Groups.emplace_back();
    reader.GetString("name", group.m_Name);
    reader.PushUserObject(&group);
    return Corvath::TAG_CONTINUE;
}

int32_t ReadGroupItem(std::string_view, CTagFile& reader, void*)
{
    // The cast holds only because this callback is registered under group, whose callback has
    // pushed a Group.
    static_cast<Group*>(reader.GetUserObject())->m_Items.push_back(reader.GetInt("id"));
    return Corvath::TAG_CONTINUE;
}

int32_t ReadLooseItem(std::string_view, CTagFile& reader, void*)
{
    static_cast<Catalogue*>(reader.GetUserObject())->m_LooseItems.push_back(reader.GetInt("id"));
    return Corvath::TAG_CONTINUE;
}

class CatalogueReader
{
public:
    CatalogueReader()
    {
        // Two tags are named item, but under different parents. The enclosing section picks the
        // callback: ReadGroupItem inside a group, ReadLooseItem directly in the list.
        const int32_t list = m_Reader.AddTag(0, "list", &ReadList, &m_Catalogue);
        const int32_t group = m_Reader.AddTag(list, "group", &ReadGroup, nullptr);
        m_Reader.AddTag(group, "item", &ReadGroupItem, nullptr);
        m_Reader.AddTag(list, "item", &ReadLooseItem, nullptr);
    }

    CTagFile m_Reader;
    Catalogue m_Catalogue;
};

// Item 3 stands between the two groups. It lands in m_LooseItems only if the first group has been
// taken off the stack by then, which leaves the catalogue on top.
TEST(TagFileUserObjects, ChildSectionsSeeWhatTheirParentPushed)
{
    CatalogueReader reader;
    ASSERT_TRUE(reader.m_Reader.ParseText("<list>\n"
                                          "\t<group>\n\t\tname = Hulls\n"
                                          "\t\t<item>\n\t\t\tid = 1\n\t\t</item>\n"
                                          "\t\t<item>\n\t\t\tid = 2\n\t\t</item>\n"
                                          "\t</group>\n"
                                          "\t<item>\n\t\tid = 3\n\t</item>\n"
                                          "\t<group>\n\t\tname = Guns\n"
                                          "\t\t<item>\n\t\t\tid = 4\n\t\t</item>\n"
                                          "\t</group>\n"
                                          "</list>\n"));

    const Catalogue& catalogue = reader.m_Catalogue;
    EXPECT_TRUE(catalogue.m_ListSawAnEmptyStack);
    ASSERT_EQ(catalogue.m_Groups.size(), 2u);
    EXPECT_EQ(catalogue.m_Groups.front().m_Name, "Hulls");
    EXPECT_EQ(catalogue.m_Groups.front().m_Items, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(catalogue.m_Groups.back().m_Name, "Guns");
    EXPECT_EQ(catalogue.m_Groups.back().m_Items, (std::vector<int32_t>{4}));
    // Once a group has ended, its record is no longer on top.
    EXPECT_EQ(catalogue.m_LooseItems, (std::vector<int32_t>{3}));
}

// The outer section has pushed the marker when the inner one fails the parse, so the outer section
// never ends normally. The null pointer at the end shows that the push is undone all the same.
TEST(TagFileUserObjects, FailedParseLeavesNothingPushed)
{
    CTagFile reader;
    int marker = 0;
    const int32_t outer = reader.AddTag(
        0, "outer",
        [](std::string_view, CTagFile& r, void* user) -> int32_t
        {
            r.PushUserObject(user);
            return Corvath::TAG_CONTINUE;
        },
        &marker);
    reader.AddTag(
        outer, "inner", [](std::string_view, CTagFile&, void*) -> int32_t { return Corvath::TAG_FAIL; },
        nullptr);
    ASSERT_FALSE(reader.ParseText("<outer>\n<inner>\n</inner>\n</outer>\n"));
    EXPECT_EQ(reader.GetUserObject(), nullptr);
}

} // namespace
