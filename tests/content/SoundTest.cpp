/*
 * Checks the game's sounds at two levels. The SoundClip tests ask for clips directly, with no
 * engine or scene: each listed sound gives a named, shared clip, and values outside the list
 * throw. The scene tests load a small scene into an engine over a fake store, then follow a stored
 * switch through the SoundManager to the volume of the music's AudioSource. The toggle test goes
 * the other way, from a button click to the manager's switch and the value written to the store.
 */
#include "content/Sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundButton.h"
#include "shell/SoundManager.h"

namespace Pelotrix::Content {
namespace {

using Managers::SoundManager;

TEST(SoundClip, EveryGameSoundHasItsOwnSynthesisedClip) {
    struct Case {
        GameSound sound;
        const char* clip;
    };
    // Each clip bears its sound's name except Music, whose clip is called "MusicLoop".
    const std::vector<Case> cases{{GameSound::Tap, "Tap"},           {GameSound::Coin, "Coin"},
                                  {GameSound::Purchase, "Purchase"}, {GameSound::Hatch, "Hatch"},
                                  {GameSound::Merge, "Merge"},       {GameSound::Whoosh, "Whoosh"},
                                  {GameSound::Hit, "Hit"},           {GameSound::Victory, "Victory"},
                                  {GameSound::Defeat, "Defeat"},     {GameSound::ButtonClick, "ButtonClick"},
                                  {GameSound::Music, "MusicLoop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        AudioClipPtr clip = SoundClip(c.sound);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.clip);
        EXPECT_GT(clip->sampleCount(), 0);
        // Compares the pointers, so an equal copy of the clip would not pass.
        EXPECT_EQ(SoundClip(c.sound), clip) << "made once, then shared";
    }
}

TEST(SoundClip, AValueOutsideTheCatalogueIsAnError) {
    for (int value : {-1, 11, 200}) {
        try {
            SoundClip(static_cast<GameSound>(value));
            // Reached only when the call did not throw; it records a failure without ending the
            // loop, so the remaining values are still tried.
            ADD_FAILURE() << value << " was accepted";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "sound");
        }
    }
}

// The store is declared before the engine, so it is constructed first and still exists while the
// engine is destroyed.
class SoundSceneTest : public ::testing::Test {
protected:
    void Open(const std::function<void(Scene&)>& build) {
        engine.RegisterScene(1, build);
        engine.LoadSceneNow(1);
        engine.RunFrame();
    }
    GameObject* Named(const std::string& name) { return engine.scene().FindActiveByName(name); }

    Testing::FakeStore store;
    Engine engine;
};

TEST_F(SoundSceneTest, TheLocationMusicLoopsThroughTheFacadeAtItsSwitch) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        // Written before Open so that the newly loaded scene finds it. The second pass loads scene
        // 1 again in the same engine, now with the switch off.
        store.SetString("Music", Utils::EncodeBoxed(musicOn));
        Open([](Scene& scene) { AddSound(scene); });
        SoundManager* manager = SoundManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(&manager->gameObject(), Named("SoundManager"));
        ASSERT_EQ(manager->sourceMedia().size(), 1u);
        // Safe to dereference because the size was asserted to be one just above.
        const auto& [code, data] = *manager->sourceMedia().begin();
        EXPECT_TRUE(data.IsMusic);
        EXPECT_TRUE(manager->IsClipPlaying(code));
        AudioSource& source = *data.Source;
        EXPECT_EQ(source.clip, SoundClip(GameSound::Music));
        EXPECT_FALSE(source.clip->Ready()) << "played into the silent device: never synthesised";
        EXPECT_TRUE(source.loop);
        // The switch acts on volume alone: with music off the clip still counts as playing and
        // loops at volume 0, and with it on the source takes the volume set on LocationMusic.
        EXPECT_FLOAT_EQ(source.volume,
                        musicOn ? Named("LocationMusic")->GetComponent<LocationMusic>()->volume : 0);
    }
}

TEST_F(SoundSceneTest, TheTogglesSwitchTheScenesFacade) {
    Open([](Scene& scene) {
        AddSound(scene);
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        BuildSoundToggles(scene, canvas.transform());
    });
    SoundManager& manager = *SoundManager::Instance();
    ASSERT_NE(Named("SoundToggles"), nullptr);

    struct Case {
        const char* button;
        const char* key;
        bool isMusic;
    };
    // The store starts without either key, so a single click ending in false also shows that both
    // switches begin on.
    for (const Case& c : std::vector<Case>{{"SoundButton", "Sound", false}, {"MusicButton", "Music", true}}) {
        SCOPED_TRACE(c.button);
        GameObject* object = Named(c.button);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<SoundButton>()->isMusic, c.isMusic);
        object->GetComponent<Button>()->onClick.Invoke();
        EXPECT_FALSE(c.isMusic ? manager.MusicEnable() : manager.SoundEnable());
        EXPECT_EQ(store.GetString(c.key), Utils::EncodeBoxed(false));
    }
    // The music that was playing is muted, not stopped.
    const auto& [code, data] = *manager.sourceMedia().begin();
    EXPECT_FLOAT_EQ(data.Source->volume, 0);
    EXPECT_TRUE(manager.IsClipPlaying(code));
}

}  // namespace
}  // namespace Pelotrix::Content
