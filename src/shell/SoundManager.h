#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "foundation/SavableValue.h"
#include "foundation/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class AudioSource;
}

namespace Pelotrix::Managers {

// One clip started by the facade.
struct AudioSourceData {
    Ref<AudioSource> Source;  // on an object of its own, a child of the facade
    int32_t AudioCode = 0;
    float RequestedVolume = 1;  // 0..1, used while the clip's kind is switched on
    bool IsMusic = false;
    bool IsOnPause = false;
};

// The scene's door for sound effects and music. Every play call starts a fresh source on a
// child object and hands back a code for stopping, pausing or asking about that clip. The
// sound and music switches persist ("Sound", "Music") and mute their kind of clip without
// stopping it: a muted clip plays on silently, music keeps its place.
class SoundManager : public Utils::Singleton<SoundManager> {
public:
    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kMusicKey = "Music";

    // Play calls are made once the scene runs (from Start on): a source created while the
    // scene is still being built is not yet enabled and cannot start.
    int32_t PlayMusic(const AudioClipPtr& clip, float volume);  // loops
    int32_t PlaySound(const AudioClipPtr& clip, float volume);  // one shot

    // Codes not in the table are ignored.
    void StopPlayingClip(int32_t audioCode);
    void PausePlayingClip(int32_t audioCode);
    void UnpausePlayingClip(int32_t audioCode);
    // True only for a known code whose source is playing (not paused, not ended).
    bool IsClipPlaying(int32_t audioCode) const;

    bool SoundEnable() const;
    void SoundEnable(bool value);
    bool MusicEnable() const;
    void MusicEnable(bool value);

    // The clips alive now, by code.
    const std::map<int32_t, AudioSourceData>& sourceMedia() const { return _sourceMedia; }

protected:
    void Awake() override;  // the instance reads both switches from the store

private:
    int32_t Play(const AudioClipPtr& clip, float volume, bool isMusic);
    void SweepEndedClips();
    // Bound to its key on first use (the instance binds both at creation).
    Utils::SavableValue<bool>& Switch(bool isMusic) const;
    void SetSwitch(bool isMusic, bool value);

    mutable std::unique_ptr<Utils::SavableValue<bool>> isSoundEnable;
    mutable std::unique_ptr<Utils::SavableValue<bool>> isMusicEnable;
    std::map<int32_t, AudioSourceData> _sourceMedia;
    int32_t audioCodeIndex = 0;
};

}  // namespace Pelotrix::Managers
