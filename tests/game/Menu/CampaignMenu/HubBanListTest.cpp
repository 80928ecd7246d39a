/*
 * Checks that adding an address to a comma-separated ban list appends it once, without doubling a
 * trailing comma and without altering the entries already there.
 */
#include "Menu/CampaignMenu/HubBanList.h"

#include <gtest/gtest.h>

namespace
{

TEST(HubBanList, TheAddressJoinsTheListOnceAndWhole)
{
    constexpr uint32_t kFar = 0x0A000002u;
    const struct
    {
        const char* name;
        const char* list;
        const char* expected;
    } rows[] = {
        {"an empty list", "", "10.0.0.2"},
        {"after another entry", "1.2.3.4", "1.2.3.4,10.0.0.2"},
        {"after a trailing comma", "1.2.3.4,", "1.2.3.4,10.0.0.2"},
        {"already banned", "1.2.3.4,10.0.0.2", "1.2.3.4,10.0.0.2"},
        {"a mask of its network is not the whole address", "10.0.0/24", "10.0.0/24,10.0.0.2"},
        {"an entry that does not parse stays as it was", "bad", "bad,10.0.0.2"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BanListWith(row.list, kFar), row.expected);
    }
}

} // namespace
