#include "shell/VibrationButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {
namespace {

class VibrationButtonTest : public ::testing::Test {
protected:
    // The toggle with its two looks, both hidden until the toggle shows one.
    VibrationButton& Build() {
        Scene& scene = engine.scene();
        VibrationButton* toggle = nullptr;
        {
            // The step's scope ends before the frame runs, so the components, both looks and the
            // on/off references are in place by then.
            Scene::CreationStep step(scene);
            scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
            GameObject& object = scene.CreateObject("VibrationButton");
            object.AddComponent<RectTransform>();
            object.AddComponent<UiImage>();
            object.AddComponent<Button>();
            toggle = &object.AddComponent<VibrationButton>();
            onLook = &scene.CreateObject("On", &object.transform());
            offLook = &scene.CreateObject("Off", &object.transform());
            onLook->SetActive(false);
            offLook->SetActive(false);
            toggle->on = &onLook->transform();
            toggle->off = &offLook->transform();
        }
        engine.RunFrame();
        return *toggle;
    }

    // Declared before the engine, so it is constructed first and destroyed last, outliving the
    // objects in the scene.
    Testing::FakeStore store;
    Engine engine;
    GameObject* onLook = nullptr;
    GameObject* offLook = nullptr;
};

TEST_F(VibrationButtonTest, FirstToggleSwitchesVibrationOn) {
    Build();
    // Nothing was stored, so building the toggle must itself write the default, as an Int, without
    // playing a haptic.
    EXPECT_EQ(store.TypeOf("vibration"), StoreValueType::Int);
    EXPECT_EQ(store.GetInt("vibration"), 1);
    EXPECT_TRUE(onLook->activeSelf());
    EXPECT_FALSE(offLook->activeSelf());
    EXPECT_TRUE(Haptics::TakePlayed().empty());
}

TEST_F(VibrationButtonTest, StoredSettingPicksTheLook) {
    struct Case {
        int32_t stored;
        bool on;
    };
    // The 5 shows that a nonzero value other than 1 also selects the on look, and that building
    // leaves it as 5 rather than rewriting it to 1.
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {5, true}}) {
        SCOPED_TRACE(c.stored);
        store.SetInt("vibration", c.stored);
        Build();
        EXPECT_EQ(store.GetInt("vibration"), c.stored);
        EXPECT_EQ(onLook->activeSelf(), c.on);
        EXPECT_EQ(offLook->activeSelf(), !c.on);
        // The passes share one engine, so the old manager and toggle must go before the next
        // Build(). That call also points onLook and offLook at new objects.
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

TEST_F(VibrationButtonTest, SwitchingOffIsSilentAndSwitchingOnPlaysOneSoftImpact) {
    VibrationButton& toggle = Build();
    auto& button = *toggle.GetComponent<Button>();

    button.onClick.Invoke();
    EXPECT_EQ(store.GetInt("vibration"), 0);
    EXPECT_TRUE(offLook->activeSelf());
    EXPECT_FALSE(onLook->activeSelf());
    EXPECT_TRUE(Haptics::TakePlayed().empty());

    button.onClick.Invoke();
    EXPECT_EQ(store.GetInt("vibration"), 1);
    EXPECT_TRUE(onLook->activeSelf());
    EXPECT_FALSE(offLook->activeSelf());
    // TakePlayed() hands over the record and empties it, so this list covers the second click
    // alone: exactly one impact.
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
}

TEST_F(VibrationButtonTest, SettingStoredAsTextCountsAsOffAndIsReplacedByTheSwitch) {
    // Text is not read as a number: the toggle starts as off, so the switch turns it on and
    // overwrites the text with Int 1.
    store.SetString("vibration", "on");
    VibrationButton& toggle = Build();
    EXPECT_TRUE(offLook->activeSelf());
    EXPECT_FALSE(onLook->activeSelf());
    toggle.SwitchVibro();
    EXPECT_EQ(store.TypeOf("vibration"), StoreValueType::Int);
    EXPECT_EQ(store.GetInt("vibration"), 1);
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
}

}  // namespace
}  // namespace Pelotrix
