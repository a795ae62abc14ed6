/*
 * Exercises the facade that plays clips and hands out an integer code for each. A play creates a
 * child source and files it under its code; an ended clip stays filed until the next play sweeps
 * it, while a stop removes it at once. The sound and music switches act through volumes and are
 * saved in the store. The fixture pairs a silent device with an engine stepped by hand, so time
 * passes through RunFrames and clip ends can be predicted to the frame.
 */
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Managers {
namespace {

// At 60 frames a second a clip of 0.5 s lasts 30 frames.
AudioClipPtr ClipOfSeconds(double seconds, const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // At 1200 samples a second one frame covers 20 samples, so 0.5 s gives 600 samples or exactly
    // 30 frames, and the tests can count to a clip's last frame.
    clip->sampleRate = 1200;
    clip->samples.assign(static_cast<size_t>(seconds * 1200), 0.25f);
    return clip;
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves to Audio, and the tests use it to inspect
    // voices. This body runs after the members are built, so engine and manager already exist, but
    // nothing has been played yet.
    SoundManagerTest() {
        auto owned = std::make_unique<SilentAudioDevice>();
        device = owned.get();
        Audio::SetDevice(std::move(owned));
    }
    // Runs before the members are destroyed: the device goes first, and the pointer to it is dead
    // from here on.
    ~SoundManagerTest() override { Audio::SetDevice(nullptr); }

    SoundManager& NewManager() { return GameObject::Create("SoundManager").AddComponent<SoundManager>(); }
    // Null for a code that is not filed. It looks in the fixture's own manager, so tests that
    // create another one read that one's map themselves.
    AudioSource* Source(int32_t code) const {
        auto it = manager.sourceMedia().find(code);
        return it == manager.sourceMedia().end() ? nullptr : it->second.Source.Get();
    }
    bool Known(int32_t code) const { return manager.sourceMedia().count(code) != 0; }

    Testing::FakeStore store;
    SilentAudioDevice* device = nullptr;
    Engine engine;
    // Must come after the store and the engine: creating the facade needs a scene and reads and
    // writes the saved switches.
    SoundManager& manager = NewManager();
    AudioClipPtr blip = ClipOfSeconds(0.5, "Blip");
    AudioClipPtr tune = ClipOfSeconds(0.5, "Tune");
};

// Codes start at 1 and are shared by both kinds, so the music that follows the first sound gets 2.
TEST_F(SoundManagerTest, EachPlayFilesAFreshSourceUnderTheNextCode) {
    int32_t sound = manager.PlaySound(blip, 0.8f);
    int32_t music = manager.PlayMusic(tune, 0.4f);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(music, 2);

    struct Case {
        int32_t code;
        const char* name;
        bool isMusic;
        float volume;
    };
    for (const Case& c : std::vector<Case>{{sound, "Blip", false, 0.8f}, {music, "Tune", true, 0.4f}}) {
        SCOPED_TRACE(c.name);
        const AudioSourceData& data = manager.sourceMedia().at(c.code);
        EXPECT_EQ(data.AudioCode, c.code);
        EXPECT_EQ(data.IsMusic, c.isMusic);
        EXPECT_FALSE(data.IsOnPause);
        EXPECT_FLOAT_EQ(data.RequestedVolume, c.volume);
        AudioSource* source = data.Source.Get();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->gameObject().name, c.name);
        // Sources hang below the facade's own object, which the sweep test uses to count them.
        EXPECT_EQ(source->transform().parent(), &manager.transform());
        EXPECT_EQ(source->clip->name, c.name);
        EXPECT_EQ(source->loop, c.isMusic);
        EXPECT_EQ(source->priority, 0);
        EXPECT_FLOAT_EQ(source->volume, c.volume);
        EXPECT_TRUE(manager.IsClipPlaying(c.code));
    }
    EXPECT_NE(Source(sound), Source(music));

    // The device hears the highest priority and the looping of each kind (voices in play order).
    engine.RunFrame();
    // Asked after a frame has run, so that the device has received the sources' settings.
    ASSERT_NE(device->Find(1), nullptr);
    ASSERT_NE(device->Find(2), nullptr);
    EXPECT_EQ(device->Find(1)->priority, 0);
    EXPECT_FALSE(device->Find(1)->loop);
    EXPECT_TRUE(device->Find(2)->loop);
    EXPECT_TRUE(device->Find(2)->playing);
}

// The map is empty again before each later play, first through the stop and then through the
// sweep, yet the codes run on to 2 and 3. A code derived from the map's size would give 1 again,
// and an old code could then reach a new clip.
TEST_F(SoundManagerTest, CodesAreNeverReusedAfterStopsAndSweeps) {
    int32_t first = manager.PlaySound(blip, 1);
    manager.StopPlayingClip(first);
    int32_t second = manager.PlaySound(blip, 1);
    engine.RunFrames(31);  // the second one ends
    int32_t third = manager.PlayMusic(tune, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_FALSE(Known(second));
    EXPECT_EQ(manager.sourceMedia().size(), 1u);
}

// Both the remembered and the audible volume are checked, since a switch later restores from the
// remembered one. The last row matters because NaN compares false with both bounds and can slip
// through a clamp made of plain comparisons.
TEST_F(SoundManagerTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float asked;
        float kept;
    };
    const std::vector<Case> cases{{-0.5f, 0}, {0, 0},    {0.25f, 0.25f},
                                  {1, 1},     {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (bool music : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "music " << music << ", asked " << c.asked);
            int32_t code = music ? manager.PlayMusic(tune, c.asked) : manager.PlaySound(blip, c.asked);
            EXPECT_FLOAT_EQ(manager.sourceMedia().at(code).RequestedVolume, c.kept);
            EXPECT_FLOAT_EQ(Source(code)->volume, c.kept);
        }
    }
}

// After 31 frames the 30-frame sound is over, the 2 s sound has 89 frames left and the music has
// looped. The next play may therefore remove just the first.
TEST_F(SoundManagerTest, EndedClipsAreSweptBeforeTheNextOneStarts) {
    int32_t shortSound = manager.PlaySound(blip, 1);
    int32_t longSound = manager.PlaySound(ClipOfSeconds(2, "Long"), 1);
    int32_t music = manager.PlayMusic(tune, 1);
    engine.RunFrames(31);

    // Ended but not yet swept: still filed, no longer playing.
    EXPECT_TRUE(Known(shortSound));
    EXPECT_FALSE(manager.IsClipPlaying(shortSound));
    // Fetched while the code is still filed; after the sweep the map no longer leads to this
    // object.
    GameObject* endedObject = &Source(shortSound)->gameObject();
    Ref<GameObject> ended(endedObject);

    int32_t next = manager.PlaySound(blip, 1);
    EXPECT_FALSE(Known(shortSound));
    // The object is marked at once but goes away with the next frame, which is why the reference
    // can still be followed here.
    EXPECT_TRUE(ended->destroyPending());
    for (int32_t code : {longSound, music, next})
        EXPECT_TRUE(manager.IsClipPlaying(code)) << code;
    engine.RunFrame();
    EXPECT_FALSE(ended);
    // Three children remain: the long sound, the music and the new sound.
    EXPECT_EQ(manager.transform().childCount(), 3);
}

// The clip has 30 frames. At 20 a sweep must keep it despite volume 0; at 30 it has ended, and the
// next sweep takes it. Muted and ended are thus told apart by the source, not by what can be
// heard.
TEST_F(SoundManagerTest, AMutedClipCountsAsPlayingUntilItsEnd) {
    manager.SoundEnable(false);
    int32_t code = manager.PlaySound(blip, 0.9f);
    EXPECT_FLOAT_EQ(Source(code)->volume, 0);
    EXPECT_FLOAT_EQ(manager.sourceMedia().at(code).RequestedVolume, 0.9f);
    engine.RunFrames(20);
    EXPECT_TRUE(manager.IsClipPlaying(code));
    manager.PlaySound(blip, 1);  // sweeps, but the muted clip has not ended
    EXPECT_TRUE(Known(code));
    engine.RunFrames(10);
    EXPECT_FALSE(manager.IsClipPlaying(code));
    manager.PlaySound(blip, 1);
    EXPECT_FALSE(Known(code));
}

// IsClipPlaying is false for a paused clip just as for an ended one, so the sweep has to respect
// the pause as well or it would discard a clip that is still to be resumed.
TEST_F(SoundManagerTest, APausedClipOutlivesSweepsAndIsSweptOnceItEndsAfterResuming) {
    int32_t code = manager.PlaySound(blip, 1);
    engine.RunFrames(10);
    manager.PausePlayingClip(code);
    EXPECT_TRUE(manager.sourceMedia().at(code).IsOnPause);
    EXPECT_FALSE(manager.IsClipPlaying(code));
    EXPECT_TRUE(Source(code)->isPaused());

    for (int i = 0; i < 3; ++i) {
        // Sixty frames are twice the clip's length, so the sounds started by earlier sweeps end
        // while the paused one waits.
        engine.RunFrames(60);
        manager.PlaySound(blip, 1);
        ASSERT_TRUE(Known(code)) << "sweep " << i;
    }
    // Still 10 frames in after 180 frames of pause: the position stands still.
    EXPECT_NEAR(Source(code)->time(), 10 / 60.0, 1e-9);

    manager.UnpausePlayingClip(code);
    EXPECT_FALSE(manager.sourceMedia().at(code).IsOnPause);
    EXPECT_TRUE(manager.IsClipPlaying(code));
    // 10 frames before the pause and 18 after it make 28 of 30; the 3 further on pass the end.
    engine.RunFrames(18);
    manager.PlaySound(blip, 1);
    EXPECT_TRUE(Known(code)) << "two frames of the clip are left";
    engine.RunFrames(3);
    EXPECT_FALSE(manager.IsClipPlaying(code));
    manager.PlaySound(blip, 1);
    EXPECT_FALSE(Known(code));
}

TEST_F(SoundManagerTest, IsClipPlayingOnlyForAKnownCodeWhoseSourcePlays) {
    int32_t paused = manager.PlaySound(blip, 1);
    // Lasts 6 frames, so the 10 below end it. No play follows that would sweep it, so this row
    // covers a code still filed, unlike the stopped one.
    int32_t ended = manager.PlaySound(ClipOfSeconds(0.1, "Short"), 1);
    int32_t stopped = manager.PlaySound(blip, 1);
    // Volume 0 still counts as playing; the answer depends on the source's state, not its
    // loudness.
    int32_t playing = manager.PlayMusic(tune, 0);
    manager.PausePlayingClip(paused);
    manager.StopPlayingClip(stopped);
    engine.RunFrames(10);

    struct Case {
        const char* what;
        int32_t code;
        bool playing;
    };
    for (const Case& c : std::vector<Case>{{"paused", paused, false},
                                           {"ended", ended, false},
                                           {"stopped", stopped, false},
                                           {"playing at volume 0", playing, true},
                                           {"never handed out", 99, false},
                                           {"zero", 0, false},
                                           {"negative", -1, false}}) {
        EXPECT_EQ(manager.IsClipPlaying(c.code), c.playing) << c.what;
    }
}

TEST_F(SoundManagerTest, StopDiscardsTheClipAndUnknownCodesChangeNothing) {
    int32_t sound = manager.PlaySound(blip, 1);
    int32_t music = manager.PlayMusic(tune, 1);
    // Kept to look at the source after its code is gone. It stays valid until the next frame
    // destroys the object and must not be used after that.
    AudioSource* source = Source(sound);
    Ref<GameObject> object(&source->gameObject());

    manager.StopPlayingClip(sound);
    EXPECT_FALSE(Known(sound));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(object->destroyPending());
    engine.RunFrame();
    EXPECT_FALSE(object);

    // The list includes the code just stopped, so a second stop has to be harmless too.
    for (int32_t unknown : {sound, 0, 42}) {
        manager.StopPlayingClip(unknown);
        manager.PausePlayingClip(unknown);
        manager.UnpausePlayingClip(unknown);
    }
    EXPECT_EQ(manager.sourceMedia().size(), 1u);
    EXPECT_TRUE(manager.IsClipPlaying(music));
    EXPECT_FALSE(manager.sourceMedia().at(music).IsOnPause);
    // Catches a lookup that inserts, as operator[] on a map would, and so files an empty entry for
    // an unknown code.
    EXPECT_FALSE(Known(0));
    EXPECT_FALSE(Known(42));
}

TEST_F(SoundManagerTest, MusicLoopsUntilStopped) {
    int32_t music = manager.PlayMusic(tune, 1);
    // 75 frames are two passes of 30 plus 15, hence the position expected below.
    engine.RunFrames(75);  // two and a half passes
    EXPECT_TRUE(manager.IsClipPlaying(music));
    EXPECT_NEAR(Source(music)->time(), 15 / 60.0, 1e-9);
    // Forces a sweep after the music has played for longer than its clip; a looping source does
    // not count as ended.
    manager.PlaySound(blip, 1);
    EXPECT_TRUE(Known(music));
    manager.StopPlayingClip(music);
    EXPECT_FALSE(manager.IsClipPlaying(music));
}

// Each switch mutes and restores only its own kind, paused clips included, and never stops,
// restarts or moves a clip.
TEST_F(SoundManagerTest, SwitchesMuteAndRestoreTheirOwnKindInPlace) {
    // Clips of 5 s last 300 frames, far beyond the 24 used here, so none of them ends or loops and
    // the positions grow steadily.
    int32_t sound = manager.PlaySound(ClipOfSeconds(5, "Long"), 0.8f);
    int32_t pausedSound = manager.PlaySound(ClipOfSeconds(5, "Long"), 0.3f);
    int32_t music = manager.PlayMusic(ClipOfSeconds(5, "Tune"), 0.6f);
    manager.PausePlayingClip(pausedSound);

    // The volumes expected after the step. Steps build on each other, so the order matters: sound
    // off, music off as well, sound back while music is still off, then both on.
    struct Step {
        bool isMusic;
        bool value;
        float sound, pausedSound, music;
    };
    const std::vector<Step> steps{{false, false, 0, 0, 0.6f},
                                  {true, false, 0, 0, 0},
                                  {false, true, 0.8f, 0.3f, 0},
                                  {true, true, 0.8f, 0.3f, 0.6f}};
    // Frames since the clips started. A clip that was restarted or moved by a switch would no
    // longer match this total.
    int frames = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.isMusic ? "music " : "sound ") << s.value);
        if (s.isMusic)
            manager.MusicEnable(s.value);
        else
            manager.SoundEnable(s.value);
        // Without an argument the same name reads the switch.
        EXPECT_EQ(s.isMusic ? manager.MusicEnable() : manager.SoundEnable(), s.value);
        engine.RunFrames(6);
        frames += 6;
        EXPECT_FLOAT_EQ(Source(sound)->volume, s.sound);
        EXPECT_FLOAT_EQ(Source(pausedSound)->volume, s.pausedSound);
        EXPECT_FLOAT_EQ(Source(music)->volume, s.music);
        // The device hears the change (voices in play order).
        EXPECT_FLOAT_EQ(device->Find(1)->volume, s.sound);
        // Voice 3 is the music; the paused sound, played second, comes before it.
        EXPECT_FLOAT_EQ(device->Find(3)->volume, s.music);
        EXPECT_TRUE(manager.IsClipPlaying(sound));
        EXPECT_TRUE(manager.IsClipPlaying(music));
        EXPECT_TRUE(Source(pausedSound)->isPaused());
        EXPECT_NEAR(Source(music)->time(), frames / 60.0, 1e-9);
        EXPECT_NEAR(Source(sound)->time(), frames / 60.0, 1e-9);
    }
}

// Music asked for while switched off starts at once at volume 0 and keeps its requested 0.7. It is
// not held back until the switch returns, which is why it is found in the middle of a pass. The
// sound started beside it shows that the other kind is unaffected.
TEST_F(SoundManagerTest, MusicStartedWhileSwitchedOffIsRaisedMidPlay) {
    manager.MusicEnable(false);
    int32_t music = manager.PlayMusic(tune, 0.7f);
    int32_t sound = manager.PlaySound(ClipOfSeconds(2, "Long"), 0.5f);
    EXPECT_FLOAT_EQ(Source(music)->volume, 0);
    EXPECT_FLOAT_EQ(Source(sound)->volume, 0.5f);
    engine.RunFrames(40);
    manager.MusicEnable(true);
    EXPECT_FLOAT_EQ(Source(music)->volume, 0.7f);
    EXPECT_NEAR(Source(music)->time(), 10 / 60.0, 1e-9);  // 40 frames into a 30-frame loop
    EXPECT_TRUE(manager.IsClipPlaying(music));
}

TEST_F(SoundManagerTest, SettingASwitchToItsValueTouchesNoSourceAndWritesNothing) {
    int32_t sound = manager.PlaySound(blip, 0.8f);
    int32_t music = manager.PlayMusic(tune, 0.6f);
    // Volumes that a switch would overwrite if it touched the sources.
    Source(sound)->volume = 0.25f;
    Source(music)->volume = 0.25f;
    // Read after the setup, because the facade's start has already written the defaults.
    int writes = store.stringWrites;

    manager.SoundEnable(true);
    manager.MusicEnable(true);
    EXPECT_EQ(store.stringWrites, writes);
    EXPECT_FLOAT_EQ(Source(sound)->volume, 0.25f);
    EXPECT_FLOAT_EQ(Source(music)->volume, 0.25f);

    manager.SoundEnable(false);
    manager.MusicEnable(false);
    // Read again, since the two real changes just above do write.
    writes = store.stringWrites;
    // A muted source would be at 0. If the repeated call touched it, this value would be
    // overwritten and the check below would fail.
    Source(sound)->volume = 0.25f;
    manager.SoundEnable(false);
    manager.MusicEnable(false);
    EXPECT_EQ(store.stringWrites, writes);
    EXPECT_FLOAT_EQ(Source(sound)->volume, 0.25f);
}

TEST_F(SoundManagerTest, SwitchesPersistUnderTheirKeys) {
    // A first facade writes both defaults.
    EXPECT_EQ(store.GetString("Sound"), Utils::EncodeBoxed(true));
    EXPECT_EQ(store.GetString("Music"), Utils::EncodeBoxed(true));

    // Each change must write its own key and leave the other alone. Turning the sound off, the
    // music off and the sound on again has to end with sound true and music false.
    manager.SoundEnable(false);
    EXPECT_EQ(store.GetString("Sound"), Utils::EncodeBoxed(false));
    EXPECT_EQ(store.GetString("Music"), Utils::EncodeBoxed(true));
    manager.MusicEnable(false);
    manager.SoundEnable(true);
    EXPECT_EQ(store.GetString("Sound"), Utils::EncodeBoxed(true));
    EXPECT_EQ(store.GetString("Music"), Utils::EncodeBoxed(false));
}

TEST_F(SoundManagerTest, AFacadeStartsFromTheStoredSwitches) {
    struct Case {
        bool sound, music;
    };
    // The fixture's facade has to go first, or each new one would be a duplicate. From here on
    // manager, Source and Known must not be used, so the rows read the new facade's own map.
    Object::DestroyImmediate(&manager.gameObject());
    for (const Case& c : std::vector<Case>{{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
        store.SetString("Sound", Utils::EncodeBoxed(c.sound));
        store.SetString("Music", Utils::EncodeBoxed(c.music));
        SoundManager& fresh = NewManager();
        EXPECT_EQ(fresh.SoundEnable(), c.sound);
        EXPECT_EQ(fresh.MusicEnable(), c.music);
        int32_t sound = fresh.PlaySound(blip, 0.5f);
        int32_t music = fresh.PlayMusic(tune, 0.5f);
        // A clip started under a stored "off" begins at volume 0 but still plays, as the check on
        // the sound below confirms.
        EXPECT_FLOAT_EQ(fresh.sourceMedia().at(sound).Source->volume, c.sound ? 0.5f : 0);
        EXPECT_FLOAT_EQ(fresh.sourceMedia().at(music).Source->volume, c.music ? 0.5f : 0);
        EXPECT_TRUE(fresh.IsClipPlaying(sound));
        // Frees the place for the next row's facade at once, without waiting for a frame.
        Object::DestroyImmediate(&fresh.gameObject());
    }
}

TEST_F(SoundManagerTest, OneFacadePerSceneAndNoneAfterALoad) {
    SoundManager& duplicate = NewManager();
    // The plain reference dangles once the duplicate is destroyed; this one can be asked whether
    // its object still exists.
    Ref<GameObject> duplicateObject(&duplicate.gameObject());
    engine.RunFrame();
    EXPECT_FALSE(duplicateObject);
    EXPECT_EQ(SoundManager::Instance(), &manager);

    // Music loops and would not end by itself, so a voice count of 0 after the load means that
    // unloading the scene released it.
    manager.PlayMusic(tune, 1);
    engine.RegisterScene(1, [](Scene&) {});
    engine.LoadSceneNow(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(device->voiceCount(), 0);
}

}  // namespace
}  // namespace Pelotrix::Managers
