/*
 * Checks how the save schema treats incubator keys, from two sides. The first test puts one value
 * at a time into a fake store and reads the verdict of SaveSchema::Check, covering good values, a
 * wrong store type, a wrong stream class and names close to a real key. The second looks at the
 * rules themselves and compares key lists, store type and stream class. A change to the number of
 * incubators or to a stored type has to be made in both tables.
 */
#include "app/SaveSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/IncubatorStates.h"

namespace Pelotrix::App {
namespace {

using Incubator::IncubatorStates;

// The incubators' keys: each incubator's state, egg and countdown, and nothing beside them.
TEST(SaveSchemaIncubatorKeys, EachIncubatorKeyHoldsItsValueAndOtherNamesAreUnknown) {
    struct Case {
        const char* key;
        std::function<void(KeyValueStore&, const std::string&)> put;
        std::optional<std::string> problem;  // the start of the problem reported
    };
    // Returns a function that owns a copy of the text, since it is called later, from the loop
    // over the cases.
    auto text = [](std::string value) {
        return [value](KeyValueStore& store, const std::string& key) { store.SetString(key, value); };
    };
    // An int tells known keys from unknown ones: Incubator2_state must hold a string and reports
    // it, while Incubator0_state has no rule and passes.
    auto integer = [](KeyValueStore& store, const std::string& key) { store.SetInt(key, 7); };
    const std::string stateStream = Utils::EncodeStored(IncubatorStates::Ready);
    // This stream decodes, so it is right for a timer, a failed cast for Incubator3_state, and no
    // problem for the unknown Incubator5_state.
    const std::string floatStream = Utils::EncodeBoxed(2.5f);
    const std::string boolStream = Utils::EncodeBoxed(true);
    const std::string cast = "stored value of key \"";
    const Case cases[] = {
        {"Incubator1_state", text(stateStream), std::nullopt},
        {"Incubator4_state", text(stateStream), std::nullopt},
        {"Incubator2_state", integer, "holds an int where a string belongs"},
        {"Incubator3_state", text(floatStream), cast + "Incubator3_state\": Unable to cast"},
        {"Incubator1_egg", text(""), std::nullopt},
        {"Incubator4_egg", text(stateStream), cast + "Incubator4_egg\": Unable to cast"},
        {"Incubator2_timer", text(floatStream), std::nullopt},
        {"Incubator3_timer", text(boolStream), cast + "Incubator3_timer\": Unable to cast"},
        {"Incubator4_timer", integer, "holds an int where a string belongs"},
        // Not an incubator's key: no rule, so only a stream that does not decode is a problem.
        {"Incubator0_state", integer, std::nullopt},
        {"Incubator5_egg", integer, std::nullopt},
        {"Incubator12_timer", integer, std::nullopt},
        {"incubator1_state", integer, std::nullopt},
        {"Incubator1_State", integer, std::nullopt},
        {"Incubator1_state_", integer, std::nullopt},
        {"Incubator_state", integer, std::nullopt},
        {"Incubator1", integer, std::nullopt},
        {"Incubator5_state", text(floatStream), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new store for each case keeps earlier values out of the check.
        Testing::FakeStore store;
        c.put(store, c.key);
        std::optional<std::string> problem = SaveSchema::Check(store, c.key);
        if (!c.problem) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        // Must be an ASSERT, because the next line dereferences the optional. A failure here also
        // skips the remaining cases.
        ASSERT_TRUE(problem.has_value());
        // Only the beginning is compared, so the cast message may go on to name the types
        // involved.
        EXPECT_EQ(problem->substr(0, c.problem->size()), *c.problem) << *problem;
    }
}

// The rules as `Rules()` describes them: each incubator value's family is its fixed keys, with
// the class of the stream stored under them.
TEST(SaveSchemaIncubatorKeys, RulesListTheIncubatorKeysWithTheirStreamClasses) {
    struct Family {
        const char* suffix;
        std::string streamClass;
    };
    // Class names come from the stream traits and not from literals, so the test follows a renamed
    // class.
    const Family families[] = {
        {"_state", std::string(EnumTraits<IncubatorStates>::className)},
        {"_egg", std::string(Utils::StreamTraits<DNAMain::EggPtr>::className)},
        {"_timer", std::string(Utils::StreamTraits<float>::className)},
    };
    const std::vector<SaveSchema::KeyRule> rules = SaveSchema::Rules();
    for (const Family& family : families) {
        SCOPED_TRACE(family.suffix);
        // Vectors compare element by element, so a rule matches only if it lists exactly these
        // four keys in order from 1 to 4.
        const std::vector<std::string> expected = {
            std::string("Incubator1") + family.suffix, std::string("Incubator2") + family.suffix,
            std::string("Incubator3") + family.suffix, std::string("Incubator4") + family.suffix};
        auto rule = std::find_if(rules.begin(), rules.end(),
                                 [&](const SaveSchema::KeyRule& r) { return r.keys == expected; });
        // Stops before the iterator is dereferenced if no rule has this key list.
        ASSERT_NE(rule, rules.end());
        EXPECT_EQ(rule->pattern, "");
        EXPECT_EQ(rule->storeType, StoreValueType::String);
        EXPECT_EQ(rule->streamClass, family.streamClass);
    }
}

}  // namespace
}  // namespace Pelotrix::App
