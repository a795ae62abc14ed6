#include "platform/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

#include "platform/core/Debug.h"

namespace Pelotrix {

namespace {

constexpr const char* kNoSoundLine = "Sound is off: no sound device was found, the game runs silent";

#ifndef __EMSCRIPTEN__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// OpenAL and the ALSA library it loads write their own lines to stderr when a device cannot
// be opened (on a machine without a sound card, about ten of them); the game says it once in
// its own words instead. OpenAL reads its log level at its first call; ALSA's messages go
// through a handler of the library instance that OpenAL later loads again, which is the one
// opened here and never closed. A log level the user set is kept.
void QuietSoundLibraries() {
    static bool done = false;
    if (done)
        return;
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
    // The browser's OpenAL is the page's Web Audio: no ALSA, and no dlopen (it aborts there).
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(IgnoreAlsaMessage);
    }
#endif
}

}  // namespace

struct OpenAlDevice::Impl {
    using Clock = std::chrono::steady_clock;
    struct Voice {
        ALuint source = 0;  // 0 until the voice first plays
        AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        int priority = 128;
        // Asked to play a clip still being made: it starts once the clip is there, at
        // waitingOffset plus the time since waitingSince (not counting a pause).
        bool waiting = false;
        bool waitingPaused = false;
        double waitingOffset = 0;
        Clock::time_point waitingSince;
    };
    struct Buffer {
        AudioClipPtr clip;  // keeps the clip alive as long as its buffer
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<VoiceId, Voice> voices;
    // Keyed by address, which is sound because each entry holds its clip: the address cannot be
    // reused by another clip while the entry exists.
    std::map<const AudioClip*, Buffer> buffers;
    VoiceId nextId = 1;

    Voice* Find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    ALint State(ALuint source) const {
        // A voice without a source reads as stopped, so callers need no separate check.
        ALint state = AL_STOPPED;
        if (source != 0)
            alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    ALuint BufferOf(const AudioClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end())
            return it->second.buffer;
        const std::vector<float>& samples = clip->Samples();
        std::vector<int16_t> pcm(samples.size());
        for (size_t i = 0; i < pcm.size(); ++i) {
            float s = std::clamp(samples[i], -1.0f, 1.0f);
            pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
        }
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip.get()] = {clip, buffer};
        return buffer;
    }

    // A source for the voice: a new one, else one taken from a stopped voice, else from the
    // least important playing voice if it matters less than this one.
    ALuint SourceFor(VoiceId id, Voice& voice) {
        if (voice.source != 0)
            return voice.source;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR && source != 0)
            return voice.source = source;
        Voice* victim = nullptr;
        // A higher number means less important. For a voice of priority 128, with others playing
        // at 200 and 255, the one at 255 gives way; another at 128 would not, since equal priority
        // is not enough. The first voice found neither playing nor paused ends the search at once,
        // even if a playing candidate was already chosen.
        for (auto& [otherId, other] : voices) {
            if (otherId == id || other.source == 0)
                continue;
            ALint state = State(other.source);
            if (state != AL_PLAYING && state != AL_PAUSED) {
                victim = &other;
                break;
            }
            if (other.priority > voice.priority && (!victim || other.priority > victim->priority))
                victim = &other;
        }
        if (!victim)
            return 0;
        // The source is stopped and its buffer detached before it changes hands. The victim stays
        // a valid voice with its settings, but Pause, Resume and Stop do nothing on it until
        // Play() finds it a source again.
        alSourceStop(victim->source);
        alSourcei(victim->source, AL_BUFFER, 0);
        voice.source = victim->source;
        victim->source = 0;
        return voice.source;
    }

    void Start(VoiceId id, Voice& voice, const AudioClipPtr& clip, double offsetSeconds) {
        ALuint buffer = BufferOf(clip);
        ALuint source = SourceFor(id, voice);
        if (buffer == 0 || source == 0)
            return;
        voice.clip = clip;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, voice.volume);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, offsetSeconds)));
        alSourcePlay(source);
    }
};

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

OpenAlDevice::~OpenAlDevice() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context, so it is released last, and made non-current before it is
    // destroyed.
    for (auto& [id, voice] : _impl->voices) {
        if (voice.source != 0) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
    }
    for (auto& [clip, buffer] : _impl->buffers)
        alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_impl->context);
    alcCloseDevice(_impl->device);
}

VoiceId OpenAlDevice::CreateVoice() {
    // Ids count up from 1 and are not handed out again after DestroyVoice, so a stale id finds
    // nothing.
    VoiceId id = _impl->nextId++;
    _impl->voices[id] = {};
    return id;
}

void OpenAlDevice::DestroyVoice(VoiceId id) {
    auto it = _impl->voices.find(id);
    if (it == _impl->voices.end())
        return;
    if (it->second.source != 0) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    _impl->voices.erase(it);
}

void OpenAlDevice::Play(VoiceId id, const AudioClipPtr& clip, double offsetSeconds) {
    Impl::Voice* voice = _impl->Find(id);
    if (voice == nullptr || !clip || clip->sampleCount() == 0)
        return;
    voice->waiting = false;
    if (!clip->Ready())
        AudioClip::MakeInBackground(clip);
    if (!clip->Ready()) {
        // Being made on a worker, not here: the voice waits for it (see Update).
        if (voice->source != 0)
            alSourceStop(voice->source);
        voice->clip = clip;
        voice->waiting = true;
        voice->waitingPaused = false;
        voice->waitingOffset = std::max(0.0, offsetSeconds);
        voice->waitingSince = Impl::Clock::now();
        return;
    }
    _impl->Start(id, *voice, clip, offsetSeconds);
}

void OpenAlDevice::Update() {
    for (auto& [id, voice] : _impl->voices) {
        if (!voice.waiting || !voice.clip->Ready())
            continue;
        voice.waiting = false;
        double offset = voice.waitingOffset;
        if (!voice.waitingPaused)
            offset += std::chrono::duration<double>(Impl::Clock::now() - voice.waitingSince).count();
        double length = voice.clip->length();
        if (voice.loop && length > 0)
            offset = std::fmod(offset, length);
        else if (offset >= length)
            continue;  // it would have ended already
        _impl->Start(id, voice, voice.clip, offset);
        if (voice.waitingPaused && voice.source != 0)
            alSourcePause(voice.source);
    }
}

void OpenAlDevice::Pause(VoiceId id) {
    Impl::Voice* voice = _impl->Find(id);
    if (voice && voice->waiting && !voice->waitingPaused) {
        voice->waitingOffset +=
            std::chrono::duration<double>(Impl::Clock::now() - voice->waitingSince).count();
        voice->waitingPaused = true;
    } else if (voice && voice->source != 0) {
        alSourcePause(voice->source);
    }
}

void OpenAlDevice::Resume(VoiceId id) {
    Impl::Voice* voice = _impl->Find(id);
    if (voice && voice->waiting && voice->waitingPaused) {
        voice->waitingPaused = false;
        voice->waitingSince = Impl::Clock::now();
    } else if (voice && voice->source != 0 && _impl->State(voice->source) == AL_PAUSED) {
        alSourcePlay(voice->source);
    }
}

void OpenAlDevice::Stop(VoiceId id) {
    if (Impl::Voice* voice = _impl->Find(id)) {
        voice->waiting = false;
        if (voice->source != 0)
            alSourceStop(voice->source);
    }
}

void OpenAlDevice::SetLooping(VoiceId id, bool loop) {
    if (Impl::Voice* voice = _impl->Find(id)) {
        voice->loop = loop;
        if (voice->source != 0)
            alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlDevice::SetVolume(VoiceId id, float volume) {
    if (Impl::Voice* voice = _impl->Find(id)) {
        voice->volume = std::clamp(volume, 0.0f, 1.0f);
        if (voice->source != 0)
            alSourcef(voice->source, AL_GAIN, voice->volume);
    }
}

// Takes effect at the next search for a source; no source changes hands here.
void OpenAlDevice::SetPriority(VoiceId id, int priority) {
    if (Impl::Voice* voice = _impl->Find(id))
        voice->priority = priority;
}

int OpenAlDevice::sourceCount() const {
    // Counts sources held, not heard: a stopped voice keeps its source until it is destroyed or
    // another voice takes it.
    return static_cast<int>(std::count_if(_impl->voices.begin(), _impl->voices.end(),
                                          [](const auto& entry) { return entry.second.source != 0; }));
}

bool OpenAlDevice::IsWaiting(VoiceId id) const {
    Impl::Voice* voice = _impl->Find(id);
    return voice != nullptr && voice->waiting;
}

bool OpenAlDevice::IsSourcePlaying(VoiceId id) const {
    Impl::Voice* voice = _impl->Find(id);
    return voice != nullptr && _impl->State(voice->source) == AL_PLAYING;
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    if (std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open())
        return device;
    // Said on stderr too, where the sound libraries' own lines would have been.
    Debug::Log(kNoSoundLine);
    if (!Debug::Echoing())
        std::cerr << kNoSoundLine << '\n';
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace Pelotrix
