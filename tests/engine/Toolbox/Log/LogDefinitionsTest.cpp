/*
 * Checks the group, set and membership records that a log writes into its stream. The stream tests
 * drive the fixture's log, decode the bytes its sink received and fold the entries into a
 * Definitions, which the expectations then query by name or id. A Definitions is a snapshot, so
 * files and lists have to be registered before Decoded() is called. The last test expects the
 * process to die on a bad list entry and therefore builds a log of its own.
 */
#include "Toolbox/Log2.h"

#include "LogFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{

// The definitions as a viewer reads them: the last record of an id counts, since an extended set is
// written again.
struct Definitions
{
    // The map below sorts by id, so the order of appearance in the stream has to be kept
    // separately.
    std::vector<uint32_t> groupOrder; // ids as first seen
    std::map<uint32_t, klog::Group> groups;
    std::vector<uint32_t> setOrder;
    std::map<uint32_t, klog::Set> sets;
    // Both groups and sets occur as members. A pair written twice collapses into one here, so
    // repeated membership records go unnoticed by these tests.
    std::set<std::pair<uint32_t, uint32_t>> members; // member, set
    std::set<std::pair<uint32_t, uint32_t>> filesInGroups;

    explicit Definitions(const klog::Stream& stream)
    {
        for (const klog::Entry& entry : stream.entries)
        {
            if (const auto* const group = std::get_if<klog::Group>(&entry))
            {
                Keep(groupOrder, groups, *group);
            }
            else if (const auto* const set = std::get_if<klog::Set>(&entry))
            {
                Keep(setOrder, sets, *set);
            }
            else if (const auto* const member = std::get_if<klog::SetMember>(&entry))
            {
                members.emplace(member->memberId, member->setId);
            }
            else if (const auto* const file = std::get_if<klog::FileInGroup>(&entry))
            {
                filesInGroups.emplace(file->fileId, file->groupId);
            }
        }
    }

    // Returns 0 when no group has the name, which callers use as "not found". The comparison is
    // exact, including case.
    uint32_t GroupId(const std::string& name) const
    {
        for (const auto& [id, group] : groups)
        {
            if (group.name == name)
            {
                return id;
            }
        }
        return 0;
    }
    // Gives direct members only: a set inside the set is returned as its own id, not expanded into
    // the groups it holds.
    std::set<uint32_t> MembersOf(uint32_t setId) const
    {
        std::set<uint32_t> found;
        for (const auto& [member, set] : members)
        {
            if (set == setId)
            {
                found.insert(member);
            }
        }
        return found;
    }
    // Returns all groups of the file, so comparing with a one-element set also proves that the
    // file joined no second group.
    std::set<uint32_t> GroupsOf(uint32_t fileId) const
    {
        std::set<uint32_t> found;
        for (const auto& [file, group] : filesInGroups)
        {
            if (file == fileId)
            {
                found.insert(group);
            }
        }
        return found;
    }

private:
    template <typename Record>
    static void Keep(std::vector<uint32_t>& order, std::map<uint32_t, Record>& byId, const Record& record)
    {
        // insert_or_assign reports true only for a new key. Ids arriving as 7, 9, 7 leave the
        // order 7, 9 and keep the later record of 7.
        if (byId.insert_or_assign(record.id, record).second)
        {
            order.push_back(record.id);
        }
    }
};

TEST_F(LogTest, EveryLogStartsWithTheEnginesGroupsAndSets)
{
    const Definitions definitions(Decoded());
    std::vector<std::string> groupNames;
    for (const uint32_t id : definitions.groupOrder)
    {
        groupNames.push_back(definitions.groups.at(id).name);
    }
    EXPECT_EQ(groupNames, (std::vector<std::string>{"Network Low Level", "Network Corvath Upper Layer",
                                                    "Network Services", "File API", "System"}));
    EXPECT_EQ(definitions.groups.at(definitions.GroupId("File API")).colour, 0xD06C6Cu);

    // This must be an ASSERT, since the next lines index the vector and would read past its end if
    // a set were missing.
    ASSERT_EQ(definitions.setOrder.size(), 2u);
    const klog::Set& corvath = definitions.sets.at(definitions.setOrder[0]);
    const klog::Set& network = definitions.sets.at(definitions.setOrder[1]);
    EXPECT_EQ(corvath.name, "Network Corvath");
    EXPECT_EQ(corvath.colour, 0x00B8FFu);
    EXPECT_EQ(network.name, "Network");
    EXPECT_EQ(definitions.MembersOf(corvath.id),
              (std::set<uint32_t>{definitions.GroupId("Network Low Level"),
                                  definitions.GroupId("Network Corvath Upper Layer"),
                                  definitions.GroupId("Network Services")}));
    EXPECT_EQ(definitions.MembersOf(network.id), std::set<uint32_t>{corvath.id}) << "a set within a set";
}

TEST_F(LogTest, AFileJoinsTheFirstGroupWithAnItemItsPathEndsWith)
{
    log.RegisterSourceFile(0xA0A, "Source/File/FSAPI");
    log.RegisterSourceFile(0xA06, "Source/Network/netcore");
    // Contains "netcore" but does not end with it, so this file must end up in no group at all.
    log.RegisterSourceFile(0xA07, "Source/Network/netcore_helper");
    const Definitions definitions(Decoded());

    EXPECT_EQ(definitions.GroupsOf(0xA0A), std::set<uint32_t>{definitions.GroupId("File API")})
        << "the ending is compared without case";
    EXPECT_EQ(definitions.GroupsOf(0xA06),
              std::set<uint32_t>{definitions.GroupId("Network Corvath Upper Layer")});
    EXPECT_TRUE(definitions.GroupsOf(0xA07).empty());
}

TEST_F(LogTest, ALaterListAddsGroupsAndExtendsASetOfTheSameName)
{
    // Registered ahead of the list on purpose: the new group has to pick up files the log already
    // knows.
    log.RegisterSourceFile(0x105, "Source/Network/net");
    // Each entry is a run of zero-terminated fields: kind and name, colour in hexadecimal, then
    // the items. The literal's own terminator follows the last written \0 and so leaves an empty
    // field at the end. The pieces are separate literals because "\0" directly followed by "64"
    // would be read as the single octal escape \064. No count is passed along, so the closing
    // nullptr marks the end of the list.
    const char* const gameList[] = {
        "G:Network App\0"
        "64ADFF\0"
        "net\0netobjsync\0",
        "S:network\0"
        "\0"
        "Network App\0",
        nullptr,
    };
    log.RegisterDefinitions(gameList);
    log.RegisterSourceFile(0x106, "Source/Network/NetObjSync");
    const Definitions definitions(Decoded());

    const uint32_t app = definitions.GroupId("Network App");
    ASSERT_NE(app, 0u);
    EXPECT_EQ(definitions.groups.at(app).colour, 0x64ADFFu);
    EXPECT_EQ(definitions.GroupsOf(0x105), std::set<uint32_t>{app}) << "a file registered before the group";
    EXPECT_EQ(definitions.GroupsOf(0x106), std::set<uint32_t>{app}) << "a file registered after it";

    ASSERT_EQ(definitions.setOrder.size(), 2u) << "no new set";
    // The list said "network", yet the set is found under its first spelling and position: names
    // of sets match without case, and extending one changes neither its name nor its place in the
    // order.
    const klog::Set& corvath = definitions.sets.at(definitions.setOrder[0]);
    const klog::Set& network = definitions.sets.at(definitions.setOrder[1]);
    EXPECT_EQ(network.name, "Network");
    EXPECT_EQ(definitions.MembersOf(network.id), (std::set<uint32_t>{corvath.id, app}));
}

// A function of its own because the comma in the braced list would split the arguments of the
// EXPECT_DEATH macro.
void RegisterAnEntryOfAnotherKind()
{
    FakeTime time;
    Corvath::Log2 log(time);
    const char* const list[] = {"X:Nonsense\0\0", nullptr};
    log.RegisterDefinitions(list);
}

TEST(LogDefinitionsDeathTest, AnEntryOfAnotherKindIsAProgrammingError)
{
    // The pattern is searched for in the standard error of the dying child process, number
    // included, so the test also fails if the panic reports another position.
    EXPECT_DEATH(RegisterAnEntryOfAnotherKind(), "Panic occurred at Source/Toolbox/Log2:343");
}

} // namespace
