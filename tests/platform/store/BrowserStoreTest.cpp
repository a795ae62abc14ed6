/*
 * Exercises a key-value store that keeps its entries as tagged text under a prefix in a web page's
 * storage. The fixture holds the page's data apart from the stores, so a test can open a second
 * store on it, plant or inspect raw entries, or make the storage refuse writes. Changes go through
 * a store's setters and are then checked twice, in the store and in the raw entries. The Decode
 * tests need no storage and pin down which texts count as entries.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/store/BrowserStore.h"
#include "platform/store/FakeStorage.h"
#include "platform/store/StoreValues.h"

using namespace Pelotrix;

namespace {

class BrowserStoreTest : public testing::Test {
protected:
    // Taking the lines also empties the log, so a test that counts warnings sees only its own.
    void SetUp() override { Debug::TakeLines(); }

    // Each call builds a new store with its own FakeStorage over the same page data, which is how
    // a reload of the page is played.
    std::unique_ptr<BrowserStore> Open(BrowserStore::Access access = BrowserStore::Access::ReadWrite) {
        return std::make_unique<BrowserStore>(std::make_unique<FakeStorage>(page), "pelotrix/", access);
    }

    // Shared, so the entries outlive any store that was opened on them.
    std::shared_ptr<FakeStorageData> page = std::make_shared<FakeStorageData>();
};

}  // namespace

TEST_F(BrowserStoreTest, EveryAssignmentIsInStorageWhenItReturns) {
    // A page closed right after a setter returns keeps that value: a store reopened on the
    // same storage (with nothing written in between) reads back every value bit for bit.
    const std::vector<StoreValue> values = {
        int32_t{0},
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(0x7fc00001u),
        std::bit_cast<float>(0xffa00000u),
        std::string(),
        std::string("nul\0inside", 10),
        std::string("\xce\xa9 \xf0\x9f\x99\x82"),
        std::string("\xff\xfe not UTF-8"),
        std::string("\xed\xa0\x80"),  // an encoded surrogate
        std::string("\xc0\xaf"),      // an overlong slash
        std::string("i:12"),          // text that looks like an entry
    };
    auto store = Open();
    for (size_t i = 0; i < values.size(); ++i) {
        SetValue(*store, "key" + std::to_string(i), values[i]);
        // Exactly one storage write per assignment, already done when the setter returns.
        EXPECT_EQ(page->writes, static_cast<int>(i + 1));
    }
    // The first store is still open here, so nothing can depend on its destructor saving values.
    // The list holds -0.0f and two NaNs, for which a plain == would mislead: -0 equals 0, and a
    // NaN does not equal itself.
    auto reopened = Open();
    for (size_t i = 0; i < values.size(); ++i)
        ExpectHolds(*reopened, "key" + std::to_string(i), values[i]);
    EXPECT_EQ(reopened->Keys(), store->Keys());
}

TEST_F(BrowserStoreTest, EntriesAreReadableTextUnderThePrefix) {
    auto store = Open();
    store->SetInt("Coins", -42);
    store->SetFloat("Volume", 0.5f);
    store->SetString("Name", "Bo \xc3\xa9");
    // The length is passed because the text contains a NUL. Such a string is stored as hex under
    // x: instead of s:, here 61, 00 and 62.
    store->SetString("Blob", std::string("a\0b", 3));
    const std::map<std::string, std::string> expected = {
        {"pelotrix/Coins", "i:-42"},
        {"pelotrix/Volume", "f:0.5"},
        {"pelotrix/Name", "s:Bo \xc3\xa9"},
        {"pelotrix/Blob", "x:610062"},
    };
    // Comparing the whole map also rules out extra entries left by the writes.
    EXPECT_EQ(page->entries, expected);

    store->DeleteKey("Coins");
    EXPECT_FALSE(page->entries.contains("pelotrix/Coins"));
    EXPECT_FALSE(Open()->HasKey("Coins"));
}

TEST_F(BrowserStoreTest, OpeningSkipsOtherPagesDataAndUnreadableEntries) {
    // Five entries, of which one is usable. 7.5 is no integer and q is an unknown tag.
    page->entries = {
        {"other-game/Coins", "i:5"}, {"pelotrix/", "i:1"},  // an empty key
        {"pelotrix/Good", "i:7"},    {"pelotrix/Bad", "i:7.5"}, {"pelotrix/Newer", "q:something"},
    };
    auto store = Open();
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Good"});
    EXPECT_EQ(store->GetInt("Good"), 7);

    auto lines = Debug::TakeLines();
    // Only the two unreadable entries under the prefix are reported; the other game's entry and
    // the empty key are passed over silently.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Bad"), std::string::npos);
    EXPECT_NE(lines[1].find("Newer"), std::string::npos);
    // Unreadable entries are left for whatever wrote them.
    EXPECT_EQ(page->entries.at("pelotrix/Newer"), "q:something");
    // Opening removes nothing, not even the entries it skips.
    EXPECT_EQ(page->entries.size(), 5u);
}

// A refused write throws naming the key, the storage keeps its old text, and the game's value
// waits in memory (reads see it) until the storage takes it again with the next write.
TEST_F(BrowserStoreTest, RefusedWriteThrowsAndWaitsInMemoryForTheNextCommit) {
    auto store = Open();
    store->SetInt("Coins", 10);
    page->refuseWrites = true;

    try {
        store->SetInt("Coins", 99);
        ADD_FAILURE() << "a refused write returned";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("Coins"), std::string::npos) << e.what();
    }
    // A key with no earlier entry, to go with Coins, which has an old text in storage.
    EXPECT_THROW(store->SetFloat("Fresh", 1.0f), StoreError);
    EXPECT_EQ(store->GetInt("Coins"), 99);
    EXPECT_TRUE(store->HasKey("Fresh"));
    EXPECT_FALSE(store->UnsavedReason().empty());
    // False, because the storage still refuses; the values go on waiting.
    EXPECT_FALSE(store->RetryUnsaved());
    EXPECT_EQ(page->entries.at("pelotrix/Coins"), "i:10");
    EXPECT_FALSE(page->entries.count("pelotrix/Fresh"));

    page->refuseWrites = false;
    // Writing an unrelated key carries the two waiting values along.
    store->SetInt("Other", 1);
    EXPECT_TRUE(store->UnsavedReason().empty());
    EXPECT_EQ(page->entries.at("pelotrix/Coins"), "i:99");
    EXPECT_EQ(page->entries.at("pelotrix/Fresh"), "f:1");
    // The record that guards a commit of several entries must be gone once they are all written.
    EXPECT_FALSE(page->entries.count("pelotrix/~frame"));
}

// A page closed after a commit's record was written but before its entries finds the whole
// commit at its next start; an unreadable record is left alone and applies nothing.
TEST_F(BrowserStoreTest, TheRecordOfAnUnfinishedCommitIsAppliedWholeAtTheNextStart) {
    Open()->SetInt("coins_", 10);
    // The record maps each key to its entry text, and null stands for a deletion.
    page->entries["pelotrix/~frame"] = R"({"coins_":"i:5","DNA_0":"s:Atom","sentEgg":null})";
    // Planted so that the null in the record has something to delete.
    page->entries["pelotrix/sentEgg"] = "s:egg";
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("coins_"), 5);
        EXPECT_EQ(store->GetString("DNA_0"), "Atom");
        EXPECT_FALSE(store->HasKey("sentEgg"));
        // Keys come in byte order, which puts the capital D before the small c.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"DNA_0", "coins_"}));
    }
    // Opening has written the entries, removed sentEgg and then dropped the record itself.
    EXPECT_EQ(page->entries,
              (std::map<std::string, std::string>{{"pelotrix/DNA_0", "s:Atom"}, {"pelotrix/coins_", "i:5"}}));
    // The coins_ part is readable on its own, but the unknown tag q spoils the record, so coins_
    // stays 5 and not 7.
    page->entries["pelotrix/~frame"] = R"({"coins_":"i:7","DNA_1":"q:bad"})";
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins_"), 5);
    EXPECT_FALSE(store->HasKey("DNA_1"));
    EXPECT_TRUE(page->entries.count("pelotrix/~frame"));
}

TEST_F(BrowserStoreTest, ReadOnlyStoreReadsButRefusesEveryChange) {
    Open()->SetInt("Coins", 3);
    auto store = Open(BrowserStore::Access::ReadOnly);
    EXPECT_EQ(store->GetInt("Coins"), 3);
    EXPECT_THROW(store->SetInt("Coins", 4), StoreError);
    EXPECT_THROW(store->SetFloat("Coins", 4), StoreError);
    EXPECT_THROW(store->SetString("Coins", "4"), StoreError);
    EXPECT_THROW(store->DeleteKey("Coins"), StoreError);
    // Unlike a write the storage refuses, a change to a read-only store does not stay in memory
    // either.
    EXPECT_EQ(store->GetInt("Coins"), 3);
    EXPECT_EQ(page->entries.at("pelotrix/Coins"), "i:3");
}

TEST(BrowserStoreDecode, RejectsTextItNeverWrites) {
    // The integers 2147483648 and -2147483649 lie one beyond each end of int32. Of the NaN texts,
    // one has no bits, one has seven digits, 3f800000 is the bit pattern of 1.0, and zz is not
    // hex. Hex text needs digit pairs in lower case, so 6, 6g and 6A fail.
    const char* texts[] = {
        "",
        "i",
        "i:",
        "i: 5",
        "i:+5",
        "i:5 ",
        "i:0x10",
        "i:2147483648",
        "i:-2147483649",
        "i:1e3",
        "f:",
        "f: 1",
        "f:1.5x",
        "f:0x1p3",
        "f:nan",
        "f:nan/7f80000",
        "f:nan/3f800000",
        "f:nan/zz000000",
        "x:6",
        "x:6g",
        "x:6A",
        "S:text",
        "itext",
    };
    // The quotes in the message make the empty text and stray blanks visible.
    for (const char* text : texts)
        EXPECT_EQ(BrowserStore::Decode(text), std::nullopt) << '"' << text << '"';
}

TEST(BrowserStoreDecode, ReadsEachKind) {
    struct Case {
        const char* text;
        MemoryStore::Value value;
    };
    // Only the first colon separates the tag, so s:a:b gives a:b. Both s: and x: give an empty
    // string, and 00ff gives two bytes, the first a NUL.
    const Case cases[] = {
        {"i:-7", int32_t{-7}},
        {"i:2147483647", int32_t{2147483647}},
        {"f:inf", std::numeric_limits<float>::infinity()},
        {"f:-1.25", -1.25f},
        {"s:", std::string()},
        {"s:a:b", std::string("a:b")},
        {"x:", std::string()},
        {"x:00ff", std::string("\0\xff", 2)},
    };
    for (const auto& c : cases) {
        auto value = BrowserStore::Decode(c.text);
        // Must stop the test here, since the next line reads the value.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}
