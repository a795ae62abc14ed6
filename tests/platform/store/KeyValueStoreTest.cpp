/*
 * Runs one set of tests against the memory, SQLite and browser stores, so that the three behave
 * alike behind the KeyValueStore interface. MakeStore has a specialisation per backend, and the
 * typed fixture calls it to give each test an empty store. The tests cover defaults, exact round
 * trips, changes of kind, deletion and key order. Several also read the debug log, which is shared
 * by the whole process and is emptied each time it is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/BrowserStore.h"
#include "platform/store/FakeStorage.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreValues.h"
#include "platform/store/TempFolder.h"

using namespace Pelotrix;

namespace {

// Searching for the key with its quotes keeps a key from matching inside a longer one or in
// ordinary message text.
size_t LinesMentioning(const std::vector<std::string>& lines, const std::string& key) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("\"" + key + "\"") != std::string::npos;
    });
}

// The general template has no body, so a backend added to the list without its own specialisation
// fails to link.
template <typename Store>
std::unique_ptr<KeyValueStore> MakeStore(const TempFolder& folder);
template <>
std::unique_ptr<KeyValueStore> MakeStore<MemoryStore>(const TempFolder&) {
    return std::make_unique<MemoryStore>();
}
// The one backend here that uses the folder; the other two ignore it.
template <>
std::unique_ptr<KeyValueStore> MakeStore<SqliteStore>(const TempFolder& folder) {
    return std::make_unique<SqliteStore>(folder.Path());
}

template <>
std::unique_ptr<KeyValueStore> MakeStore<BrowserStore>(const TempFolder&) {
    return std::make_unique<BrowserStore>(std::make_unique<FakeStorage>(std::make_shared<FakeStorageData>()),
                                          "pelotrix/");
}

template <typename Store>
class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }

    // Declared before the store because the store's initialiser uses it, and so that the store is
    // destroyed, and its file closed, before the folder goes.
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store = MakeStore<Store>(folder);
};

using Backends = testing::Types<MemoryStore, SqliteStore, BrowserStore>;
// Each TYPED_TEST below is instantiated once per backend, so a new backend needs an entry in this
// list and a MakeStore specialisation.
TYPED_TEST_SUITE(KeyValueStoreTest, Backends);

const std::string kBase64Int = "AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAUAAAAL";

}  // namespace

TYPED_TEST(KeyValueStoreTest, MissingKeyReadsAsTheGivenDefaults) {
    // The fixture is a template base here, so its members have to be reached through this.
    KeyValueStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("coins_"));
    EXPECT_EQ(store.TypeOf("coins_"), std::nullopt);
    EXPECT_EQ(store.GetInt("coins_", 7), 7);
    EXPECT_EQ(store.GetFloat("coins_", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("coins_", "none"), "none");
    EXPECT_EQ(store.GetInt("coins_"), 0);
    EXPECT_EQ(store.GetString("coins_"), "");
    EXPECT_TRUE(store.Keys().empty());
    // An absent key is an ordinary case and logs nothing, unlike a key holding another kind.
    EXPECT_TRUE(Debug::TakeLines().empty());
}

TYPED_TEST(KeyValueStoreTest, ValuesRoundTripExactly) {
    ASSERT_EQ(kBase64Int.size(), 72u);
    const std::vector<StoreValue> values = {
        int32_t{0},
        int32_t{-1},
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(0x7fc00001u),  // a NaN with a payload
        std::bit_cast<float>(0xffa00000u),  // a negative signalling NaN
        std::string(),
        kBase64Int,
        std::string("nul\0inside", 10),
        std::string("\xce\xa9 \xc3\xa9 \xf0\x9f\x99\x82"),
        std::string(200000, 'x'),
    };
    KeyValueStore& store = *this->store;
    // All values are written before the first is read back, so a write that disturbs a
    // neighbouring key is caught too.
    for (size_t i = 0; i < values.size(); ++i)
        SetValue(store, "key" + std::to_string(i), values[i]);
    for (size_t i = 0; i < values.size(); ++i)
        ExpectHolds(store, "key" + std::to_string(i), values[i]);
    EXPECT_EQ(store.Keys().size(), values.size());
}

TYPED_TEST(KeyValueStoreTest, SettingAnotherKindReplacesTheValue) {
    const StoreValue samples[] = {int32_t{42}, 4.25f, std::string("text")};
    KeyValueStore& store = *this->store;
    // Covers the nine ordered pairs of three kinds, including a kind followed by itself.
    for (const StoreValue& first : samples) {
        for (const StoreValue& second : samples) {
            // Starts each pair from an absent key, so that the previous pair's value plays no
            // part.
            store.DeleteKey("switch");
            SetValue(store, "switch", first);
            SetValue(store, "switch", second);
            SCOPED_TRACE(std::string(StoreValueTypeName(KindOf(first))) + " then " +
                         StoreValueTypeName(KindOf(second)));
            ExpectHolds(store, "switch", second);
            // A single key in the list shows the old value was replaced, not kept beside the new
            // one under its former kind.
            EXPECT_EQ(store.Keys(), std::vector<std::string>{"switch"});
        }
    }
}

TYPED_TEST(KeyValueStoreTest, WrongKindGetterReturnsDefaultAndLogsTheKeyOnce) {
    KeyValueStore& store = *this->store;
    store.SetInt("Level", 3);
    store.SetFloat("Sound", 0.5f);
    store.SetString("Date", "2024-01-01");

    // Three passes of six mismatched reads make 18, yet one line per key is expected, so the
    // warning is tied to the key and not to the getter used.
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(store.GetString("Level", "d"), "d");
        EXPECT_EQ(store.GetFloat("Level", -1.0f), -1.0f);
        EXPECT_EQ(store.GetInt("Sound", 9), 9);
        EXPECT_EQ(store.GetString("Sound"), "");
        EXPECT_EQ(store.GetInt("Date", 4), 4);
        EXPECT_EQ(store.GetFloat("Date", 0.25f), 0.25f);
    }
    // Replacing the value does not make the key warn again within this store.
    store.SetString("Level", "three");
    // Level now holds a string, so this int read is a mismatch again and has to stay silent.
    EXPECT_EQ(store.GetInt("Level", 1), 1);

    std::vector<std::string> lines = Debug::TakeLines();
    EXPECT_EQ(lines.size(), 3u);
    for (const char* key : {"Level", "Sound", "Date"})
        EXPECT_EQ(LinesMentioning(lines, key), 1u) << key;

    // Wrong-kind reads change nothing.
    EXPECT_EQ(store.GetString("Level"), "three");
    EXPECT_EQ(store.GetFloat("Sound"), 0.5f);
    EXPECT_EQ(store.GetString("Date"), "2024-01-01");
    // The log was emptied above, so this covers just the three matching reads.
    EXPECT_TRUE(Debug::TakeLines().empty());
}

TYPED_TEST(KeyValueStoreTest, DeleteRemovesOnlyThatKey) {
    KeyValueStore& store = *this->store;
    store.SetInt("eggCount", 2);
    // An empty string is a stored value, so this key must still be listed after the deletion
    // below.
    store.SetString("monsterSave", "");
    store.DeleteKey("eggCount");
    // Deleting a key that was never set does nothing and does not throw.
    store.DeleteKey("neverSet");
    EXPECT_FALSE(store.HasKey("eggCount"));
    EXPECT_EQ(store.GetInt("eggCount", -5), -5);
    EXPECT_TRUE(Debug::TakeLines().empty());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"monsterSave"});
    // The key held an int before; it returns as a float to show that deletion leaves no trace of
    // the old kind.
    store.SetFloat("eggCount", 1.0f);
    ExpectHolds(store, "eggCount", 1.0f);
}

TYPED_TEST(KeyValueStoreTest, KeysAreSortedByteWise) {
    std::vector<std::string> keys = {"monsterSave",       "Total Coins", "DNA_10", "DNA_2",
                                     "\xc3\xa9t\xc3\xa9", "Coins",       "coins_", "",
                                     "Incubator1_egg",    "DNA_"};
    KeyValueStore& store = *this->store;
    for (size_t i = 0; i < keys.size(); ++i)
        store.SetInt(keys[i], static_cast<int32_t>(i));
    store.SetInt("Coins", 100);  // an overwrite keeps one entry
    // std::string compares characters as unsigned bytes, the order expected of Keys. Thus "DNA_10"
    // comes before "DNA_2", since '1' is less than '2', and "Coins" before "coins_".
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(store.Keys(), keys);
    EXPECT_EQ(keys.front(), "");
    EXPECT_EQ(keys.back(), "\xc3\xa9t\xc3\xa9");  // bytes compare unsigned
}
