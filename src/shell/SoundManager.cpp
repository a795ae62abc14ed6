/*
 * Starts each clip on a child object with an audio source of its own and tracks it in
 * `_sourceMedia` under a rising code. The stop, pause and query calls look that code up. A clip
 * that ends by itself keeps its entry and object until the next play call sweeps them. The two
 * stored switches act through volume alone: Play reads the matching one when a clip starts, and
 * SetSwitch rewrites the volume of the clips already in the table.
 */
#include "shell/SoundManager.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Pelotrix::Managers {

namespace {
// Every clip the facade starts has the highest priority, so a device short of voices drops
// other sources first.
constexpr int kClipPriority = 0;

// Destroys the whole child object, not just its audio source; a source that is already gone is
// skipped.
void DestroySourceObject(const AudioSourceData& data) {
    if (AudioSource* source = data.Source.Get())
        Object::Destroy(&source->gameObject());
}

}  // namespace

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    // A copy that is not the instance binds nothing here; its pointers stay null until a call
    // needs them.
    if (!IsInstance())
        return;
    Switch(false);
    Switch(true);
}

// Const because the getters use it; the pointers are mutable so that the first call can fill them.
Utils::SavableValue<bool>& SoundManager::Switch(bool isMusic) const {
    auto& value = isMusic ? isMusicEnable : isSoundEnable;
    if (!value)
        value = std::make_unique<Utils::SavableValue<bool>>(isMusic ? kMusicKey : kSoundKey, true, false,
                                                            Utils::kDefaultWhenUnreadable);
    return *value;
}

bool SoundManager::SoundEnable() const {
    return Switch(false).Value();
}

void SoundManager::SoundEnable(bool value) {
    SetSwitch(false, value);
}

bool SoundManager::MusicEnable() const {
    return Switch(true).Value();
}

void SoundManager::MusicEnable(bool value) {
    SetSwitch(true, value);
}

void SoundManager::SetSwitch(bool isMusic, bool value) {
    Utils::SavableValue<bool>& stored = Switch(isMusic);
    // Setting the value already held neither touches a source nor writes to the store.
    if (stored.Value() == value)
        return;
    for (auto& [code, data] : _sourceMedia) {
        if (data.IsMusic != isMusic)
            continue;
        if (AudioSource* source = data.Source.Get())
            source->volume = value ? data.RequestedVolume : 0.0f;
    }
    stored.SetValue(value);
}

int32_t SoundManager::PlayMusic(const AudioClipPtr& clip, float volume) {
    return Play(clip, volume, true);
}

int32_t SoundManager::PlaySound(const AudioClipPtr& clip, float volume) {
    return Play(clip, volume, false);
}

int32_t SoundManager::Play(const AudioClipPtr& clip, float volume, bool isMusic) {
    SweepEndedClips();
    // Incremented before use, so the first code handed out is 1.
    int32_t code = ++audioCodeIndex;

    GameObject& object = gameObject().scene().CreateObject(clip ? clip->name : "AudioSource", &transform());
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = isMusic;
    source.priority = kClipPriority;

    AudioSourceData data;
    data.Source = &source;
    data.AudioCode = code;
    // Also maps NaN to 0.
    data.RequestedVolume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    data.IsMusic = isMusic;
    data.IsOnPause = false;

    // The requested volume is kept even when muted: music asked for at 0.6 while its switch is off
    // starts at 0, and SetSwitch later raises it to 0.6.
    bool audible = isMusic ? MusicEnable() : SoundEnable();
    source.volume = audible ? data.RequestedVolume : 0.0f;
    source.Play();
    _sourceMedia[code] = data;
    return code;
}

void SoundManager::SweepEndedClips() {
    // Collect first, then remove: the table is not edited while it is walked.
    std::vector<int32_t> ended;
    for (const auto& [code, data] : _sourceMedia) {
        // A paused source does not count as playing, so without this check the sweep would destroy
        // clips that are still to be resumed.
        if (data.IsOnPause)
            continue;
        const AudioSource* source = data.Source.Get();
        if (source == nullptr || !source->isPlaying())
            ended.push_back(code);
    }
    for (int32_t code : ended) {
        auto it = _sourceMedia.find(code);
        DestroySourceObject(it->second);
        _sourceMedia.erase(it);
    }
}

void SoundManager::StopPlayingClip(int32_t audioCode) {
    auto it = _sourceMedia.find(audioCode);
    if (it == _sourceMedia.end())
        return;
    // Copied because erasing the entry invalidates `it`, while the source is still needed below.
    AudioSourceData data = it->second;
    _sourceMedia.erase(it);
    if (AudioSource* source = data.Source.Get())
        source->Stop();
    DestroySourceObject(data);
}

void SoundManager::PausePlayingClip(int32_t audioCode) {
    auto it = _sourceMedia.find(audioCode);
    if (it == _sourceMedia.end())
        return;
    if (AudioSource* source = it->second.Source.Get())
        source->Pause();
    it->second.IsOnPause = true;
}

void SoundManager::UnpausePlayingClip(int32_t audioCode) {
    auto it = _sourceMedia.find(audioCode);
    if (it == _sourceMedia.end())
        return;
    if (AudioSource* source = it->second.Source.Get())
        source->UnPause();
    // From here on the sweep may remove the clip again once it ends.
    it->second.IsOnPause = false;
}

bool SoundManager::IsClipPlaying(int32_t audioCode) const {
    auto it = _sourceMedia.find(audioCode);
    if (it == _sourceMedia.end())
        return false;
    const AudioSource* source = it->second.Source.Get();
    return source != nullptr && source->isPlaying();
}

}  // namespace Pelotrix::Managers
