// Destination ids and names.
#include "RegistryDest.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks that the table of destination names matches the ids.
TEST(RegistryDest, NamesCoverEveryIdButTheReservedOne)
{
    const auto& names = DestinationNames();
    // Ids 0 to 67 without 43 make 67 names.
    EXPECT_EQ(names.size(), 67u);
    EXPECT_EQ(names.count(static_cast<eRegistryDest>(43)), 0u);
    EXPECT_STREQ(names.at(DEST_REGISTRY), "DEST_REGISTRY");
    EXPECT_STREQ(names.at(DEST_NETWORK), "DEST_NETWORK");
    EXPECT_STREQ(names.at(DEST_EVALSCREEN), "DEST_EVALSCREEN");
    EXPECT_EQ(DEST_EVALSCREEN, 67);
    EXPECT_EQ(DEST_KXCONTROL_SETUP, 52);
    // Every name must start with the five characters of the prefix.
    for (const auto& [id, name] : names)
        EXPECT_EQ(std::strncmp(name, "DEST_", 5), 0) << int(id);
}
