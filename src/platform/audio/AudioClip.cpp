#include "platform/audio/AudioClip.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace Pelotrix {

struct AudioClip::Later {
    int sampleCount = 0;
    std::function<std::vector<float>()> make;
    std::once_flag made;
    std::atomic<bool> ready{false};
    std::atomic<bool> started{false};
    std::vector<float> samples;
};

std::shared_ptr<const AudioClip> AudioClip::MadeLater(std::string name, int sampleRate, int sampleCount,
                                                      std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->_later = std::make_shared<Later>();
    clip->_later->sampleCount = sampleCount;
    clip->_later->make = std::move(make);
    return clip;
}

void AudioClip::MakeInBackground(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !clip->_later || clip->_later->started.exchange(true))
        return;
#ifdef __EMSCRIPTEN__
    clip->Samples();  // the page has no worker threads
#else
    // The thread holds the clip, so it outlives every other holder if need be; at the end of
    // the process an unfinished one simply ends with it.
    try {
        std::thread([clip] { clip->Samples(); }).detach();
    } catch (const std::system_error&) {
        clip->Samples();  // no thread to be had: made here
    }
#endif
}

int AudioClip::sampleCount() const {
    return _later ? _later->sampleCount : static_cast<int>(samples.size());
}

bool AudioClip::Ready() const {
    return !_later || _later->ready.load(std::memory_order_acquire);
}

const std::vector<float>& AudioClip::Samples() const {
    if (!_later)
        return samples;
    Later& later = *_later;
    std::call_once(later.made, [&later] {
        later.started = true;
        std::vector<float> made = later.make();
        made.resize(static_cast<size_t>(later.sampleCount), 0.0f);
        later.samples = std::move(made);
        later.ready.store(true, std::memory_order_release);
    });
    return later.samples;
}

}  // namespace Pelotrix
