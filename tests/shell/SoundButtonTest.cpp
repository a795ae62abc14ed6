/*
 * Checks the sound and music toggles together with the facade that they switch. Build sets up a
 * scene with one toggle and, if wanted, a facade, then runs a frame in which the toggle shows the
 * look for the stored value. The tests compare the visible look, the stored string and the volume
 * of a playing clip. Clear empties the scene between cases, so one engine serves both kinds.
 */
#include "shell/SoundButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/SoundManager.h"

namespace Pelotrix {
namespace {

using Managers::SoundManager;

class SoundButtonTest : public ::testing::Test {
protected:
    // Throws away log lines from earlier tests, so that the warning looked for below must come
    // from this one.
    SoundButtonTest() { Debug::TakeLines(); }

    // A toggle with its two looks, both hidden until the toggle shows one; with the scene's
    // facade unless told otherwise.
    SoundButton& Build(bool isMusic, bool withFacade = true) {
        Scene& scene = engine.scene();
        SoundButton* toggle = nullptr;
        {
            Scene::CreationStep step(scene);
            if (withFacade)
                scene.CreateObject("SoundManager").AddComponent<SoundManager>();
            GameObject& object = scene.CreateObject(isMusic ? "MusicButton" : "SoundButton");
            object.AddComponent<RectTransform>();
            object.AddComponent<UiImage>();
            object.AddComponent<Button>();
            toggle = &object.AddComponent<SoundButton>();
            // Kind and looks are assigned inside the creation step, before the frame in which the
            // toggle chooses between them.
            toggle->isMusic = isMusic;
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
    // Destroys at once rather than at the end of a frame, because a facade still present would
    // make that of the next Build a duplicate.
    void Clear() {
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
    // Taking a bool lets a test name the opposite switch with Key(!isMusic).
    static const char* Key(bool isMusic) { return isMusic ? "Music" : "Sound"; }

    Testing::FakeStore store;
    Engine engine;
    // Valid from Build until Clear.
    GameObject* onLook = nullptr;
    GameObject* offLook = nullptr;
};

TEST_F(SoundButtonTest, ShowsTheStoredSwitch) {
    struct Case {
        std::optional<bool> stored;  // nothing stored: the facade's default, on
        bool on;
    };
    for (bool isMusic : {false, true}) {
        for (const Case& c : std::vector<Case>{{std::nullopt, true}, {false, false}, {true, true}}) {
            // The mixed ternary yields an int, so the trace prints -1 for nothing stored and 0 or
            // 1 otherwise.
            SCOPED_TRACE(testing::Message() << Key(isMusic) << " stored " << (c.stored ? *c.stored : -1));
            // A new facade writes its defaults to the store, so without these deletions the next
            // "nothing stored" case would find a value.
            store.DeleteKey("Sound");
            store.DeleteKey("Music");
            if (c.stored)
                store.SetString(Key(isMusic), Utils::EncodeBoxed(*c.stored));
            Build(isMusic);
            EXPECT_EQ(onLook->activeSelf(), c.on);
            EXPECT_EQ(offLook->activeSelf(), !c.on);
            Clear();
        }
    }
}

TEST_F(SoundButtonTest, ClicksFlipOnlyTheirOwnSwitchAndMuteItsClips) {
    for (bool isMusic : {false, true}) {
        SCOPED_TRACE(Key(isMusic));
        store.DeleteKey("Sound");
        store.DeleteKey("Music");
        SoundButton& toggle = Build(isMusic);
        SoundManager& manager = *SoundManager::Instance();
        auto clip = std::make_shared<AudioClip>();
        clip->name = "Clip";
        // No frame runs after the clip starts, so it cannot end on its own before the checks.
        clip->samples.assign(44100, 0.1f);
        int32_t code = isMusic ? manager.PlayMusic(clip, 0.6f) : manager.PlaySound(clip, 0.6f);
        auto& button = *toggle.GetComponent<Button>();

        button.onClick.Invoke();
        EXPECT_EQ(store.GetString(Key(isMusic)), Utils::EncodeBoxed(false));
        // This value comes from the facade's defaults; the click must leave it as it was.
        EXPECT_EQ(store.GetString(Key(!isMusic)), Utils::EncodeBoxed(true));
        EXPECT_TRUE(offLook->activeSelf());
        EXPECT_FALSE(onLook->activeSelf());
        EXPECT_FLOAT_EQ(manager.sourceMedia().at(code).Source->volume, 0);
        // Muting sets the volume to 0 but does not stop the source, which is what allows the next
        // click to bring the clip back.
        EXPECT_TRUE(manager.IsClipPlaying(code));

        button.onClick.Invoke();
        EXPECT_EQ(store.GetString(Key(isMusic)), Utils::EncodeBoxed(true));
        EXPECT_TRUE(onLook->activeSelf());
        EXPECT_FALSE(offLook->activeSelf());
        // Back to the volume asked for at the start, 0.6, not to full volume.
        EXPECT_FLOAT_EQ(manager.sourceMedia().at(code).Source->volume, 0.6f);
        Clear();
    }
}

TEST_F(SoundButtonTest, WithoutAFacadeTheToggleSaysSoAndLeavesTheStoreAlone) {
    SoundButton& toggle = Build(false, false);
    bool warned = false;
    // Looks just for the class name, so the wording of the warning may change.
    for (const std::string& line : Debug::TakeLines())
        warned = warned || line.find("SoundButton") != std::string::npos;
    EXPECT_TRUE(warned);
    // Called directly, with no facade to ask: no key is written, and neither look appears, since
    // there is no switch state to show.
    toggle.SwitchSound();
    EXPECT_FALSE(store.HasKey("Sound"));
    EXPECT_FALSE(onLook->activeSelf());
    EXPECT_FALSE(offLook->activeSelf());
}

}  // namespace
}  // namespace Pelotrix
