/*
 * Checks that the type name "int" parses to StoreValueType::Int.
 */
#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"

TEST(StoreValueType, NameRoundTrip) {
    EXPECT_EQ(Pelotrix::ParseStoreValueType("int"), Pelotrix::StoreValueType::Int);
}
