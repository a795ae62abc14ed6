#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/EnabledSet.h"

namespace Pelotrix {
namespace {

class Member : public Component {};

class EnabledSetTest : public ::testing::Test {
protected:
    Member& Make(const std::string& name) {
        GameObject& object = engine.scene().CreateObject(name);
        return object.AddComponent<Member>();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& member : set.Snapshot())
            names.push_back(member.component->gameObject().name);
        return names;
    }
    Engine engine;
    Detail::EnabledSet<Member> set;
};

TEST_F(EnabledSetTest, KeepsEnableOrderThroughLeavingAndJoiningAgain) {
    Member& a = Make("a");
    Member& b = Make("b");
    Member& c = Make("c");
    for (Member* m : {&a, &b, &c})
        set.Add(*m);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));

    set.Add(a);  // joining again moves it to the end, with a later serial
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a"}));
    std::vector<Detail::EnabledSet<Member>::Member> members = set.Snapshot();
    EXPECT_LT(members[1].serial, members[2].serial);

    set.Remove(b);
    set.Remove(b);  // not a member any more: nothing
    set.Remove(Make("never added"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(set.First(), &c);
    EXPECT_EQ(set.Size(), 2u);
    set.Add(b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a", "b"}));
}

// Leaving members leave holes that are closed from time to time; whatever the moment, the order,
// the size and the next leave stay right.
TEST_F(EnabledSetTest, ManyLeavingKeepsTheRestInOrder) {
    std::vector<Member*> all;
    for (int i = 0; i < 40; ++i) {
        all.push_back(&Make(std::to_string(i)));
        set.Add(*all.back());
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        if (i % 4 != 3) {
            set.Remove(*all[static_cast<size_t>(i)]);
        } else {
            expected.push_back(std::to_string(i));
        }
        // Those not reached yet, and those kept.
        ASSERT_EQ(set.Size(), static_cast<size_t>(39 - i) + expected.size()) << i;
    }
    EXPECT_EQ(Names(), expected);
    set.Remove(*all[3]);
    set.Add(*all[0]);
    expected.erase(expected.begin());
    expected.push_back("0");
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(set.First(), all[7]);
}

// A member freed without leaving (an engine killed, no callbacks) is passed over and forgotten.
TEST_F(EnabledSetTest, AMemberFreedWithoutLeavingIsPassedOver) {
    Member& a = Make("a");
    Member& b = Make("b");
    set.Add(a);
    set.Add(b);
    Object::DestroyImmediate(&a.gameObject());
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(set.First(), &b);
    EXPECT_EQ(set.Size(), 1u);
    Member& c = Make("c");  // may be given the freed member's address
    set.Add(c);
    set.Prune();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
    set.Remove(c);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace Pelotrix
