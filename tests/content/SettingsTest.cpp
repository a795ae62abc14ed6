/*
 * Plays the settings panel by taps at screen points in the game's locations, then reads the result
 * from the sound manager, the stored keys and the scene. TapOn turns a name into the centre of
 * that object's rectangle, and the tap goes to whatever takes input at that point, which need not
 * be the named object. The tests of the closed panel and of the backdrop rely on that difference.
 * Sounds lists the effects alive at the moment, so tests run 60 frames between cues to let earlier
 * ones end.
 */
#include "content/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/Sound.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "shell/SettingsPanel.h"
#include "shell/SoundManager.h"
#include "shell/VibrationManager.h"
#include "tests/platform/ui/UiFixture.h"

namespace Pelotrix::Content {
namespace {

using Managers::SoundManager;

// The real locations on a 1080x1920 screen, tapped through pointer dispatch as a player taps.
class SettingsTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterScenes(engine);
    }
    void Open(int index) {
        engine.LoadSceneNow(index);
        engine.RunFrames(2);
    }
    GameObject* Named(const std::string& name) { return engine.scene().FindActiveByName(name); }
    Vector2 PointOf(const std::string& name) {
        GameObject* object = Named(name);
        // EXPECT is used because ASSERT cannot return from a function with a result. A missing
        // object is recorded as a failure and the default point is returned, so null is not
        // dereferenced.
        EXPECT_NE(object, nullptr) << name;
        return object == nullptr ? Vector2{} : object->GetComponent<RectTransform>()->ScreenRect().Center();
    }
    void TapOn(const std::string& name) {
        Tap(PointOf(name));
        engine.RunFrame();
    }
    // Needs a loaded location whose panel object is active. A closed panel still is, which is why
    // IsOpen can be asked in both states.
    SettingsPanel& Panel() { return *Named("SettingsPanel")->GetComponent<SettingsPanel>(); }
    // The clips of sound effects (not music) alive now, by clip name.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& [code, data] : SoundManager::Instance()->sourceMedia())
            if (!data.IsMusic)
                names.push_back(data.Source->clip->name);
        return names;
    }

    Testing::FakeStore store;
};

TEST_F(SettingsTest, EveryLocationHasItsMusicAndTheGearAndItsClosedPanelLetsTheBarWork) {
    for (int index = 1; index <= 5; ++index) {
        SCOPED_TRACE(index);
        Open(index);
        // Every location has its music playing.
        int music = 0;
        // Counts entries that are both music and playing, so silence (0) fails as well as a
        // leftover second track (2).
        for (const auto& [code, data] : SoundManager::Instance()->sourceMedia())
            if (data.IsMusic && SoundManager::Instance()->IsClipPlaying(code))
                ++music;
        EXPECT_EQ(music, 1);
        ASSERT_NE(Named("SettingsButton"), nullptr);
        ASSERT_NE(Named("SettingsPanel"), nullptr);
        EXPECT_FALSE(Panel().IsOpen());
        // A tap where the switches sit while closed changes no switch.
        TapOn("SoundButton");
        // The switch is found by name even with the panel closed, so it is the tap that must fail
        // to reach it.
        EXPECT_TRUE(SoundManager::Instance()->SoundEnable());
        EXPECT_FALSE(Panel().IsOpen());
        // The bar behind the closed panel still moves the player.
        const char* away = index == 2 ? "LaboratoryButton" : "IncubatorButton";
        // In location 2 the incubator button belongs to the place itself, so that pass leaves for
        // location 1 instead.
        TapOn(away);
        EXPECT_EQ(engine.scene().buildIndex(), index == 2 ? 1 : 2);
    }
}

TEST_F(SettingsTest, TheGearOpensThePanelAndItsCloseButtonOrBackdropClosesIt) {
    Open(1);
    // Both passes share one loaded scene, so the second also shows that the panel opens again
    // after being closed.
    for (bool byBackdrop : {false, true}) {
        SCOPED_TRACE(byBackdrop);
        TapOn("SettingsButton");
        ASSERT_TRUE(Panel().IsOpen());
        if (byBackdrop) {
            // The open panel takes the tap meant for the bar below it.
            TapOn("IncubatorButton");
            // The index would be 2 if the tap had gone through to the bar.
            EXPECT_EQ(engine.scene().buildIndex(), 1);
        } else {
            TapOn("SettingsClose");
        }
        EXPECT_FALSE(Panel().IsOpen());
    }
}

TEST_F(SettingsTest, TheSwitchesMuteWithoutStoppingAndAreReadBackByTheNextLocation) {
    Open(1);
    TapOn("SettingsButton");
    SoundManager& manager = *SoundManager::Instance();
    // With a single entry, begin() below must be the music; this also shows that opening the panel
    // left no effect behind.
    ASSERT_EQ(manager.sourceMedia().size(), 1u);
    const int32_t music = manager.sourceMedia().begin()->first;
    // This pointer and `manager` belong to location 1. They are used up to Open(3), after which
    // the manager is fetched again through Instance().
    AudioSource* musicSource = manager.sourceMedia().begin()->second.Source.Get();
    TapOn("SoundButton");
    TapOn("MusicButton");
    TapOn("VibrationButton");
    EXPECT_EQ(store.GetString("Sound"), Utils::EncodeBoxed(false));
    EXPECT_EQ(store.GetString("Music"), Utils::EncodeBoxed(false));
    // Vibration is stored as a plain integer, unlike the two boxed strings above.
    EXPECT_EQ(store.GetInt("vibration"), 0);
    // Muted, still playing, at its place.
    double before = musicSource->time();
    // Gives the muted source time to move on: had it been stopped or paused, time() would not pass
    // `before`.
    engine.RunFrames(30);
    EXPECT_TRUE(manager.IsClipPlaying(music));
    EXPECT_FLOAT_EQ(musicSource->volume, 0);
    EXPECT_GT(musicSource->time(), before);

    Open(3);
    EXPECT_FALSE(SoundManager::Instance()->SoundEnable());
    EXPECT_FALSE(SoundManager::Instance()->MusicEnable());
    // The looks are switched by activity, so a prefix search is needed to reach the hidden ones
    // too; front() relies on at least one match.
    for (const char* look : {"SoundOff", "MusicOff", "VibrationOff"})
        EXPECT_TRUE(engine.scene().FindByPrefix(look).front()->activeSelf()) << look;
    for (const char* look : {"SoundOn", "MusicOn", "VibrationOn"})
        EXPECT_FALSE(engine.scene().FindByPrefix(look).front()->activeSelf()) << look;
}

TEST_F(SettingsTest, EveryHapticCueIsHeardWhateverTheVibrationSetting) {
    struct Case {
        HapticKind kind;
        const char* clip;
        int vibration;
    };
    const std::vector<Case> cases{{HapticKind::LightImpact, "Tap", 1},
                                  {HapticKind::SoftImpact, "ButtonClick", 1},
                                  {HapticKind::SoftImpact, "ButtonClick", 0}};
    Open(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        store.SetInt("vibration", c.vibration);
        // The last two cases expect the same clip, so a click left from the second could hide a
        // silent third or show up as an extra entry.
        engine.RunFrames(60);  // earlier clicks have ended
        VibrationManager::PlayIfPresent(c.kind);
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.clip});
    }
}

TEST_F(SettingsTest, TheActionsOfTheLaboratorySoundThroughTheirCues) {
    // Stored before the location opens and ample for the Atom strand bought below, which the
    // first-run hint already treats as affordable at 45 coins.
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{500}));
    Open(1);
    TapOn("TapArea");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Tap"});
    // Lets the tap's clip end, so that the next list holds the purchase's click alone.
    engine.RunFrames(60);
    TapOn("DNAButton_Atom");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"ButtonClick"});
}

TEST_F(SettingsTest, AClickCutShortByALocationChangeIsPlayedInTheNextLocation) {
    Open(2);
    engine.RunFrames(60);
    TapOn("LaboratoryButton");
    ASSERT_EQ(engine.scene().buildIndex(), 1);
    // Sounds asks the manager present after the change, so the clip it finds is alive in location
    // 1 and not in the one just left.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"ButtonClick"});

    // A location opened long after the last cue starts silent but for its music.
    engine.RunFrames(60);
    Open(3);
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace Pelotrix::Content
