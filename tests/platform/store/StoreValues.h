/*
 * Lets store tests handle int, float and string values through one type: one helper writes a value
 * with the setter of its kind, the other reads the key back and checks kind, presence and
 * contents. Both choose their branch from the variant's active alternative, so a caller never
 * names the type.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

#include "platform/store/KeyValueStore.h"

// A value of any kind the store holds; the alternative index matches StoreValueType.
using StoreValue = std::variant<int32_t, float, std::string>;

// Casts by position: a float is alternative 1, so it becomes the enum's value 1. Reorder both
// lists together.
inline Pelotrix::StoreValueType KindOf(const StoreValue& value) {
    return static_cast<Pelotrix::StoreValueType>(value.index());
}

inline void SetValue(Pelotrix::KeyValueStore& store, const std::string& key, const StoreValue& value) {
    switch (KindOf(value)) {
        case Pelotrix::StoreValueType::Int:
            store.SetInt(key, std::get<int32_t>(value));
            break;
        case Pelotrix::StoreValueType::Float:
            store.SetFloat(key, std::get<float>(value));
            break;
        case Pelotrix::StoreValueType::String:
            store.SetString(key, std::get<std::string>(value));
            break;
    }
}

// Reads the key with the getter of the value's kind and compares bit for bit (NaN, -0).
inline void ExpectHolds(const Pelotrix::KeyValueStore& store, const std::string& key,
                        const StoreValue& value) {
    // A wrong kind ends only this helper; the calling test runs on.
    ASSERT_EQ(store.TypeOf(key), KindOf(value)) << key;
    EXPECT_TRUE(store.HasKey(key)) << key;
    switch (KindOf(value)) {
        case Pelotrix::StoreValueType::Int:
            // The fallback differs from likely values, so a getter that misses the key fails here
            // unless 12345 itself is expected.
            EXPECT_EQ(store.GetInt(key, 12345), std::get<int32_t>(value)) << key;
            break;
        case Pelotrix::StoreValueType::Float:
            EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, 1.5f)),
                      std::bit_cast<uint32_t>(std::get<float>(value)))
                << key;
            break;
        case Pelotrix::StoreValueType::String:
            EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value)) << key;
            break;
    }
}
