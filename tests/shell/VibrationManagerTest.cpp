#include "shell/VibrationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"

namespace Pelotrix {
namespace {

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &engine.scene().CreateObject("VibrationManager").AddComponent<VibrationManager>();
    }

    Testing::FakeStore store;
    Engine engine;
    VibrationManager* manager = nullptr;
};

TEST_F(VibrationManagerTest, CreationMakesItTheInstance) {
    EXPECT_EQ(VibrationManager::instance.Get(), manager);
    // The newest manager takes over the instance even while the first one still exists.
    auto& second = engine.scene().CreateObject("Second").AddComponent<VibrationManager>();
    EXPECT_EQ(VibrationManager::instance.Get(), &second);
}

TEST_F(VibrationManagerTest, PlaysOnlyWhileTheSettingIsExactlyOne) {
    struct Case {
        std::string label;
        bool present;
        int32_t value;
        bool plays;
    };
    // The values 2 and -1 tell a test for exactly 1 apart from a test for nonzero or positive. An
    // absent key keeps the manager silent too, and its value of 0 is never stored.
    const std::vector<Case> cases{
        {"absent", false, 0, false}, {"on", true, 1, true},      {"off", true, 0, false},
        {"two", true, 2, false},     {"minus", true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the value left by the previous case, so that "absent" holds wherever it stands in
        // the list.
        store.DeleteKey("vibration");
        if (c.present)
            store.SetInt("vibration", c.value);
        manager->PlayVibration(HapticKind::SoftImpact);
        std::vector<HapticPattern> expected;
        if (c.plays)
            expected.push_back(HapticPattern::SoftImpact);
        EXPECT_EQ(Haptics::TakePlayed(), expected);
    }
}

TEST_F(VibrationManagerTest, SettingStoredAsTextKeepsItSilent) {
    // The text "1" would pass if the manager converted strings, so silence here shows that only an
    // integer setting counts.
    store.SetString("vibration", "1");
    manager->PlayVibration(HapticKind::LightImpact);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
}

TEST_F(VibrationManagerTest, SettingIsReadOnEveryCall) {
    store.SetInt("vibration", 1);
    manager->PlayVibration(HapticKind::LightImpact);
    store.SetInt("vibration", 0);
    manager->PlayVibration(HapticKind::LightImpact);
    store.SetInt("vibration", 1);
    manager->PlayVibration(HapticKind::SoftImpact);
    // The middle request is dropped, not queued: setting the value back to 1 does not replay it.
    std::vector<HapticPattern> expected{HapticPattern::LightImpact, HapticPattern::SoftImpact};
    EXPECT_EQ(Haptics::TakePlayed(), expected);
}

TEST_F(VibrationManagerTest, EveryKindPlaysItsPattern) {
    store.SetInt("vibration", 1);
    // HapticKind::None is not skipped: it is recorded as one HapticPattern::None, which differs
    // from an empty list.
    const std::vector<std::pair<HapticKind, HapticPattern>> kinds{
        {HapticKind::Selection, HapticPattern::Selection},
        {HapticKind::Success, HapticPattern::Success},
        {HapticKind::Warning, HapticPattern::Warning},
        {HapticKind::Failure, HapticPattern::Failure},
        {HapticKind::LightImpact, HapticPattern::LightImpact},
        {HapticKind::MediumImpact, HapticPattern::MediumImpact},
        {HapticKind::HeavyImpact, HapticPattern::HeavyImpact},
        {HapticKind::RigidImpact, HapticPattern::RigidImpact},
        {HapticKind::SoftImpact, HapticPattern::SoftImpact},
        {HapticKind::None, HapticPattern::None},
    };
    for (const auto& [kind, pattern] : kinds) {
        manager->PlayVibration(kind);
        EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{pattern}) << HapticPatternName(pattern);
    }
}

TEST_F(VibrationManagerTest, WithoutAnInstanceNothingPlays) {
    // With the setting on, the silence below can only come from the lack of an instance.
    store.SetInt("vibration", 1);
    // Destruction is immediate, so the instance must read as null on the next line. The manager
    // pointer dangles from here on, hence the static call.
    Object::DestroyImmediate(&manager->gameObject());
    ASSERT_EQ(VibrationManager::instance.Get(), nullptr);
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
}

}  // namespace
}  // namespace Pelotrix
