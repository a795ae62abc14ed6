/*
 * Checks a typed holder that keeps one value per key in a text store: what it loads, when it
 * saves, when it raises its event and how it fails. A typed suite runs the same cases over
 * booleans, integers, floats, an enumeration, eggs and monster lists, taking inputs from Sample
 * and comparing results with Same. The holders receive no store argument, so the fixture's
 * FakeStore has to exist before a holder is built. Separate tests cover null handling, sharing,
 * type mismatches and the exact bytes of the encoded text.
 */
#include "foundation/SavableValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Egg.h"
#include "foundation/FakeStore.h"
#include "foundation/MonsterList.h"
#include "incubation/IncubatorStates.h"
#include "platform/core/Debug.h"

namespace Pelotrix::Utils {
namespace {

using DNAMain::Egg;
using DNAMain::EggPtr;
using DNAMain::EggType;
using DNAMain::Monster;
using DNAMain::MonsterList;
using DNAMain::Rare;
using Incubator::IncubatorStates;
using MonsterListPtr = std::shared_ptr<MonsterList>;

// Without a monster the egg carries a null reference inside a non-null record. A call makes a new
// object, so two results differ as pointers and have to be compared through Same.
EggPtr MakeEgg(bool withMonster = true) {
    return std::make_shared<Egg>(
        EggType::WolfEgg, Rare::Epic,
        withMonster ? std::make_shared<Monster>(MobType::Wolf, DNAType::Agility, Stars::Two) : nullptr);
}

// Five adds push the capacity to 8 and the removal leaves four spare slots; those six changes
// account for the version. A list with spare slots and a counter unlike its size shows whether a
// round trip keeps more than the elements.
MonsterListPtr MakeList() {
    auto list = std::make_shared<MonsterList>();
    list->Add(std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::One));
    list->Add(std::make_shared<Monster>(MobType::Bomb, DNAType::Atom, Stars::Three));
    list->Add(std::make_shared<Monster>(MobType::Ghost, DNAType::Love, Stars::Two));
    list->Add(std::make_shared<Monster>(MobType::Snake, DNAType::Strength, Stars::One));
    list->Add(std::make_shared<Monster>(MobType::Worm, DNAType::Agility, Stars::One));
    list->RemoveAt(1);  // capacity 8, 4 elements, version 6
    return list;
}

// Equality of held values: records by their fields, lists by capacity, counter and elements.
bool Same(bool a, bool b) {
    return a == b;
}
bool Same(int32_t a, int32_t b) {
    return a == b;
}
// Exact comparison is intended: a stored float must come back with the same value, not a near one.
// NaN would compare unequal here, so the NaN case uses std::isnan instead.
bool Same(float a, float b) {
    return a == b;
}
bool Same(IncubatorStates a, IncubatorStates b) {
    return a == b;
}
// Two nulls match and a null never matches a monster; the pointers are dereferenced only when both
// are set.
bool Same(const DNAMain::MonsterPtr& a, const DNAMain::MonsterPtr& b) {
    return (!a && !b) || (a && b && *a == *b);
}
// Pointer identity is ignored, because a reloaded egg is a new object. Past the null check both
// sides are set, so the field comparison may dereference them.
bool Same(const EggPtr& a, const EggPtr& b) {
    if (!a || !b)
        return !a && !b;
    return a->EggType() == b->EggType() && a->Rare() == b->Rare() && Same(a->Monster(), b->Monster());
}
// The capacities are compared before the slots are walked, so one index range fits both lists.
bool Same(const MonsterListPtr& a, const MonsterListPtr& b) {
    if (!a || !b)
        return !a && !b;
    if (a->Count() != b->Count() || a->Capacity() != b->Capacity() || a->Version() != b->Version())
        return false;
    // The loop runs to the capacity, not the count: with 4 elements and capacity 8 it also
    // compares slots 4 to 7, which must match too.
    for (int32_t i = 0; i < a->Capacity(); ++i) {
        if (!Same(a->Items()[static_cast<size_t>(i)], b->Items()[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}

// Per type: a default for construction, another value to assign, the zero an empty text reads as.
template <typename T>
struct Sample;
// For a boolean the assigned value and the zero are both false, so the default has to be true to
// be told apart from them.
template <>
struct Sample<bool> {
    static bool Default() { return true; }
    static bool Other() { return false; }
    static bool Zero() { return false; }
};
template <>
struct Sample<int32_t> {
    // The default is non-zero so that a holder falling back to it is distinguishable from one that
    // read an empty text as 0.
    static int32_t Default() { return 5; }
    // A negative number of several bytes makes a lost sign or a dropped high byte visible after
    // reloading.
    static int32_t Other() { return -123456; }
    static int32_t Zero() { return 0; }
};
template <>
struct Sample<float> {
    static float Default() { return 2.5f; }
    // -0.1 has no exact binary form, so a detour through rounded decimal text could change it.
    static float Other() { return -0.1f; }
    static float Zero() { return 0.0f; }
};
template <>
struct Sample<IncubatorStates> {
    static IncubatorStates Default() { return IncubatorStates::Ready; }
    static IncubatorStates Other() { return IncubatorStates::Broken; }
    static IncubatorStates Zero() { return IncubatorStates::Empty; }
};
template <>
struct Sample<EggPtr> {
    // The default egg differs from the assigned one just in its missing monster, so the nested
    // record has to be stored and compared for the tests to tell them apart.
    static EggPtr Default() { return MakeEgg(false); }
    static EggPtr Other() { return MakeEgg(true); }
    static EggPtr Zero() { return nullptr; }
};
template <>
struct Sample<MonsterListPtr> {
    // The default is an empty list rather than null, which keeps it distinct from the zero value.
    static MonsterListPtr Default() { return std::make_shared<MonsterList>(); }
    static MonsterListPtr Other() { return MakeList(); }
    static MonsterListPtr Zero() { return nullptr; }
};

// GoogleTest builds a new fixture for each test and type, so no key written by one test is seen by
// the next.
template <typename T>
class SavableValueOf : public ::testing::Test {
protected:
    Testing::FakeStore store;
};

using StoredTypes = ::testing::Types<bool, int32_t, float, IncubatorStates, EggPtr, MonsterListPtr>;
TYPED_TEST_SUITE(SavableValueOf, StoredTypes);

// A missing key makes the constructor write the default straight away, without a SetValue call.
// For the pointer types Default() returns a new object on each call, hence the comparison by
// content and by encoded text.
TYPED_TEST(SavableValueOf, NewKeyHoldsTheDefaultAndStoresItAtOnce) {
    SavableValue<TypeParam> holder("key", Sample<TypeParam>::Default(), true);
    EXPECT_TRUE(Same(holder.Value(), Sample<TypeParam>::Default()));
    EXPECT_TRUE(Same(holder.PrevValue(), Sample<TypeParam>::Default()));
    EXPECT_EQ(this->store.GetString("key"), EncodeStored(Sample<TypeParam>::Default()));
    EXPECT_EQ(this->store.TypeOf("key"), StoreValueType::String);
}

TYPED_TEST(SavableValueOf, AssignmentSurvivesIntoTheNextHolder) {
    {
        // The inner scope destroys the first holder, so the value found below can come only from
        // the store.
        SavableValue<TypeParam> holder("key", Sample<TypeParam>::Default(), true);
        holder.SetValue(Sample<TypeParam>::Other());
    }
    SavableValue<TypeParam> reloaded("key", Sample<TypeParam>::Default(), true);
    EXPECT_TRUE(Same(reloaded.Value(), Sample<TypeParam>::Other()));
    // Loading is not an assignment: the previous value is still the default.
    EXPECT_TRUE(Same(reloaded.PrevValue(), Sample<TypeParam>::Default()));
    // Loading leaves the event with its one built-in handler.
    EXPECT_EQ(reloaded.OnChanged.HandlerCount(), 1u);
}

// A key that exists with an empty text is not treated as a missing key: the default is ignored,
// and the previous value becomes zero as well, unlike after loading a readable stream. The text is
// not replaced by the encoded default.
TYPED_TEST(SavableValueOf, EmptyStoredTextReadsAsZeroWhateverTheDefault) {
    this->store.SetString("key", "");
    SavableValue<TypeParam> holder("key", Sample<TypeParam>::Default(), true);
    EXPECT_TRUE(Same(holder.Value(), Sample<TypeParam>::Zero()));
    EXPECT_TRUE(Same(holder.PrevValue(), Sample<TypeParam>::Zero()));
    EXPECT_EQ(this->store.GetString("key"), "");
}

TYPED_TEST(SavableValueOf, EveryAssignmentSavesAndRaisesEvenWhenUnchanged) {
    SavableValue<TypeParam> holder("key", Sample<TypeParam>::Default(), true);
    int raised = 0;
    std::string storedWhenRaised;
    // The handler copies the stored text at the moment of the event, which is what lets the test
    // prove that saving comes first.
    holder.OnChanged.Add([&] {
        ++raised;
        storedWhenRaised = this->store.GetString("key");
    });
    // Taken after construction, so the write of the default is left out of the count.
    int writesBefore = this->store.stringWrites;
    TypeParam other = Sample<TypeParam>::Other();
    // The first assignment moves the default to PrevValue; the second moves the first assigned
    // value there, so both properties then agree. Passing the same variable twice hands over the
    // same pointer for eggs and lists, and still a second save and event are expected.
    holder.SetValue(other);
    EXPECT_TRUE(Same(holder.PrevValue(), Sample<TypeParam>::Default()));
    holder.SetValue(other);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(this->store.stringWrites - writesBefore, 2);
    EXPECT_EQ(storedWhenRaised, EncodeStored(other));  // saved before the event
    EXPECT_TRUE(Same(holder.PrevValue(), holder.Value()));
}

// The key is checked before the store is used, so a failed construction leaves no entry behind,
// not even under the empty key.
TYPED_TEST(SavableValueOf, EmptyKeyFailsWithoutTouchingTheStore) {
    try {
        SavableValue<TypeParam> holder("", Sample<TypeParam>::Default(), true);
        ADD_FAILURE() << "constructed with an empty key";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Empty playerPrefsPath in SavableValue");
    }
    EXPECT_TRUE(this->store.Keys().empty());
}

TYPED_TEST(SavableValueOf, UnreadableStoredTextFailsAndStaysUntouched) {
    const std::string notBase64 = "not base64!";
    const std::string notAStream = "AAECAwQFBgcICQ==";
    // A stored value of some other type than the one read.
    const std::string otherType = std::is_same_v<TypeParam, int32_t> ? EncodeBoxed(1.5f) : EncodeBoxed(7);
    // The texts fail at successive stages: one is not Base64, one is Base64 without a valid
    // stream, and one is a valid stream holding the wrong type. For int32_t the wrong type must be
    // a float, since a boxed 7 would be readable.
    for (const std::string& text : {notBase64, notAStream, otherType}) {
        SCOPED_TRACE(text);
        this->store.SetString("saved", text);
        try {
            SavableValue<TypeParam> holder("saved", Sample<TypeParam>::Default(), true);
            ADD_FAILURE() << "read an unreadable value";
        } catch (const Nrbf::DecodeError& e) {
            // The first two texts must end in DecodeError and the third in InvalidCastException;
            // comparing against otherType ties the kind of exception to the text. Both messages
            // have to name the key.
            EXPECT_NE(text, otherType);
            EXPECT_NE(std::string(e.what()).find("\"saved\""), std::string::npos) << e.what();
        } catch (const InvalidCastException& e) {
            EXPECT_EQ(text, otherType);
            EXPECT_NE(std::string(e.what()).find("\"saved\""), std::string::npos) << e.what();
        }
        // A failed load must not overwrite the entry with the default.
        EXPECT_EQ(this->store.GetString("saved"), text);
    }
}

// Owners with no use of their own for a damaged save ask for the default instead: one warning
// names the key, and the stored value is left for whoever can still read it.
TYPED_TEST(SavableValueOf, UnreadableStoredValueCanKeepTheDefault) {
    // Forty characters are a whole number of Base64 groups, so they decode to 30 bytes without a
    // padding error. The full stream has 54 bytes, so the failure arises in the stream reader,
    // inside the class name.
    const std::string cutStream = EncodeBoxed(7).substr(0, 40);
    const std::string otherType = std::is_same_v<TypeParam, int32_t> ? EncodeBoxed(1.5f) : EncodeBoxed(7);
    for (const std::string& text :
         {std::string("not base64!"), std::string("AAECAwQFBgcICQ=="), cutStream, otherType}) {
        SCOPED_TRACE(text);
        this->store.SetString("saved", text);
        (void)Debug::TakeLines();
        // The log was drained just before, so the lines taken afterwards stem from this
        // construction alone.
        SavableValue<TypeParam> holder("saved", Sample<TypeParam>::Default(), true, kDefaultWhenUnreadable);
        EXPECT_TRUE(Same(holder.Value(), Sample<TypeParam>::Default()));
        std::vector<std::string> log = Debug::TakeLines();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("\"saved\""), std::string::npos) << log[0];
        // Keeping the default in memory does not store it; the damaged text stays until a later
        // assignment.
        EXPECT_EQ(this->store.GetString("saved"), text);
    }
    // Here the entry has the wrong store type, not merely a bad text, and the same rule applies:
    // default held, one warning, number kept.
    this->store.SetInt("saved", 1);  // a number where a stream belongs
    (void)Debug::TakeLines();
    SavableValue<TypeParam> holder("saved", Sample<TypeParam>::Default(), true, kDefaultWhenUnreadable);
    EXPECT_TRUE(Same(holder.Value(), Sample<TypeParam>::Default()));
    std::vector<std::string> log = Debug::TakeLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"saved\""), std::string::npos) << log[0];
    EXPECT_EQ(this->store.GetInt("saved"), 1);

    // A readable value is read as by the plain constructor.
    this->store.SetString("saved", EncodeStored(Sample<TypeParam>::Other()));
    // The option must not hide good data: the held value has to be the stored one, not the
    // default.
    SavableValue<TypeParam> readable("saved", Sample<TypeParam>::Default(), true, kDefaultWhenUnreadable);
    EXPECT_TRUE(Same(readable.Value(), Sample<TypeParam>::Other()));
}

class SavableValueTest : public ::testing::Test {
protected:
    Testing::FakeStore store;
};

// The third constructor argument decides whether a null default is accepted. Refusal comes before
// any write, so the key is still absent and can be used by the accepted case below.
TEST_F(SavableValueTest, NullDefaultNeedsAllowNull) {
    try {
        SavableValue<EggPtr> egg("egg", nullptr, false);
        ADD_FAILURE() << "null default accepted";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "defaultValue");
    }
    EXPECT_FALSE(store.HasKey("egg"));
    // The same rule holds for lists, so it does not depend on the egg type.
    EXPECT_THROW(SavableValue<MonsterListPtr>("list", nullptr, false), ArgumentNullException);

    SavableValue<EggPtr> allowed("egg", nullptr, true);
    EXPECT_EQ(allowed.Value(), nullptr);
    EXPECT_EQ(store.GetString("egg"), "");  // a null reference is the empty stream
}

TEST_F(SavableValueTest, AssignedNullEggStoresEmptyTextAndReadsBackNull) {
    {
        SavableValue<EggPtr> egg("Incubator1_egg", nullptr, true);
        egg.SetValue(MakeEgg());
        // Makes sure a real stream was stored first; otherwise the empty text below could be left
        // over from the null default.
        ASSERT_NE(store.GetString("Incubator1_egg"), "");
        egg.SetValue(nullptr);
    }
    EXPECT_EQ(store.GetString("Incubator1_egg"), "");
    // A non-null default is passed on purpose: reading null then proves that the stored empty text
    // was used.
    SavableValue<EggPtr> again("Incubator1_egg", MakeEgg(), true);
    EXPECT_EQ(again.Value(), nullptr);
}

TEST_F(SavableValueTest, AssignedRecordIsSharedNotCopied) {
    SavableValue<EggPtr> egg("egg", nullptr, true);
    EggPtr held = MakeEgg();
    egg.SetValue(held);
    // Comparing shared_ptr objects compares addresses, so this demands the very same egg and not
    // an equal one.
    EXPECT_EQ(egg.Value(), held);
}

// The second holder finds the key already present. Its assignment reaches the store but not the
// first holder, which goes on returning 3 while the store holds 4.
TEST_F(SavableValueTest, HoldersOnOneKeyKeepOwnCopiesAndTheLastAssignmentWins) {
    SavableValue<int32_t> first("count", 0, false);
    SavableValue<int32_t> second("count", 0, false);
    first.SetValue(3);
    second.SetValue(4);
    EXPECT_EQ(first.Value(), 3);
    EXPECT_EQ(store.GetString("count"), EncodeBoxed(4));
}

TEST_F(SavableValueTest, EnumerationOfAnotherClassIsACastError) {
    store.SetString("state", EncodeStored(Rare::Epic));  // same number, other enumeration
    // The class name in the stream decides, not the number, so an enumeration of another class is
    // refused even if its number would fit.
    EXPECT_THROW(SavableValue<IncubatorStates>("state", IncubatorStates::Empty, false), InvalidCastException);
    store.SetString("state", EncodeStored(IncubatorStates::Filled));
    // An enumeration is not read as a plain integer either, although its value is stored as one.
    EXPECT_THROW(SavableValue<int32_t>("state", 0, false), InvalidCastException);
    EXPECT_THROW(SavableValue<EggPtr>("state", nullptr, true), InvalidCastException);
}

TEST_F(SavableValueTest, EveryHolderStartsWithTheSameBuiltInHandler) {
    SavableValue<int32_t> a("a", 0, false);
    SavableValue<int32_t> b("b", 0, false);
    EXPECT_EQ(a.OnChanged.HandlerCount(), 1u);
    EXPECT_EQ(b.OnChanged.HandlerCount(), 1u);
    // Raising with no added handler must neither throw nor disturb the value.
    a.SetValue(1);  // raising through the built-in handler alone is harmless
    EXPECT_EQ(a.Value(), 1);
}

TEST_F(SavableValueTest, DecodedListKeepsCapacityCounterAndSpareSlots) {
    MonsterListPtr list = MakeList();
    // These preconditions keep the test meaningful: had capacity and count been equal, lost spare
    // slots would go unnoticed.
    ASSERT_EQ(list->Capacity(), 8);
    ASSERT_EQ(list->Version(), 6);
    {
        SavableValue<MonsterListPtr> saved("monsterSave", nullptr, true);
        saved.SetValue(list);
    }
    SavableValue<MonsterListPtr> loaded("monsterSave", nullptr, true);
    ASSERT_NE(loaded.Value(), nullptr);
    EXPECT_TRUE(Same(loaded.Value(), list));
    // Encoding the loaded list again must give the identical text, so loading and saving
    // repeatedly does not change the save.
    EXPECT_EQ(EncodeStored(loaded.Value()), store.GetString("monsterSave"));

    // Looks at the stored form directly: the item array has the length of the capacity, 8, while
    // _size holds the 4 elements in use.
    Graph graph = Nrbf::Decode(Base64::Decode(store.GetString("monsterSave")));
    EXPECT_EQ(graph["$class"], MonsterListClassName());
    EXPECT_EQ(graph["_items"].size(), 8u);
    EXPECT_EQ(graph["_size"], 4);
    EXPECT_EQ(graph["_version"], 6);
}

TEST_F(SavableValueTest, StoredEggGraphCarriesTheRecordFields) {
    SavableValue<EggPtr> egg("egg", nullptr, true);
    egg.SetValue(MakeEgg());
    Graph graph = Nrbf::Decode(Base64::Decode(store.GetString("egg")));
    EXPECT_EQ(graph["$class"], "Pelotrix.DNAMain.Egg");
    // Enumerations are stored as small objects with a class name and a number. The extra
    // parentheses keep the commas of the initializer from splitting the macro arguments.
    EXPECT_EQ(graph["_eggType"], (Graph{{"$class", "Pelotrix.DNAMain.EggType"}, {"value__", 22}}));
    EXPECT_EQ(graph["_rare"], (Graph{{"$class", "Pelotrix.DNAMain.Rare"}, {"value__", 3}}));
    EXPECT_EQ(graph["_monster"]["$class"], "Pelotrix.DNAMain.Monster");
    EXPECT_EQ(graph["_monster"]["_type"], (Graph{{"$class", "Pelotrix.MobType"}, {"value__", 23}}));
    EXPECT_EQ(graph["_monster"]["_dnaType"], (Graph{{"$class", "Pelotrix.DNAType"}, {"value__", 1}}));
    // Stars::Two is stored as 1, the enumerator's number, so renumbering the enumeration would
    // change what existing saves mean.
    EXPECT_EQ(graph["_monster"]["_stars"], (Graph{{"$class", "Pelotrix.Stars"}, {"value__", 1}}));
}

TEST_F(SavableValueTest, NonFiniteFloatsSurviveTheStore) {
    const float values[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        // Both holders are temporaries, so the second one must fetch the value from the store. The
        // key is reused, and each pass overwrites the previous value.
        SavableValue<float>("float", 0.0f, false).SetValue(value);
        float loaded = SavableValue<float>("float", 0.0f, false).Value();
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(loaded));
        } else {
            EXPECT_EQ(loaded, value);
        }
    }
}

TEST(EncodeBoxed, IntStreamIsTheBoxedInt32Record) {
    std::string text = EncodeBoxed(5);
    // 54 bytes make 18 groups of three and thus 72 characters, with no padding.
    EXPECT_EQ(text.size(), 72u);
    std::vector<uint8_t> bytes = Base64::Decode(text);
    // Header, system class "System.Int32" with one Int32 member "m_value", the value, end.
    const std::vector<uint8_t> expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00,
                                           0x0C, 'S',  'y',  's',  't',  'e',  'm',  '.',  'I',  'n',  't',
                                           '3',  '2',  0x01, 0x00, 0x00, 0x00, 0x07, 'm',  '_',  'v',  'a',
                                           'l',  'u',  'e',  0x00, 0x08, 0x05, 0x00, 0x00, 0x00, 0x0B};
    // Comparing bytes fixes the stored format, which a round trip alone would not do. The value 5
    // appears as 05 00 00 00, lowest byte first, just before the closing 0B.
    EXPECT_EQ(bytes, expected);
    // "System.Boolean" is two characters longer than "System.Int32" and its value three bytes
    // shorter: 54 + 2 - 3 = 53. "System.Single" adds one character and keeps four value bytes,
    // giving 55.
    EXPECT_EQ(Base64::Decode(EncodeBoxed(true)).size(), 53u);
    EXPECT_EQ(Base64::Decode(EncodeBoxed(1.0f)).size(), 55u);
}

TEST(EncodeBoxed, DecodesToTheBoxedValue) {
    EXPECT_EQ(Nrbf::Decode(Base64::Decode(EncodeBoxed(-7))),
              (Graph{{"$class", "System.Int32"}, {"m_value", -7}}));
    EXPECT_EQ(Nrbf::Decode(Base64::Decode(EncodeBoxed(true))),
              (Graph{{"$class", "System.Boolean"}, {"m_value", true}}));
    Graph single = Nrbf::Decode(Base64::Decode(EncodeBoxed(0.25f)));
    EXPECT_EQ(single["$class"], "System.Single");
    // 0.25 is exact in binary, so the comparison holds after the value has passed through JSON.
    EXPECT_EQ(single["m_value"].get<float>(), 0.25f);
}

}  // namespace
}  // namespace Pelotrix::Utils
