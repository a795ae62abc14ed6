#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pelotrix {

// A sound in memory: mono samples in [-1, 1] at a sample rate. Clips are shared read-only
// between the sources that play them and the device that holds their buffers.
//
// A clip can also be made later: its length is known at once, its samples are made the first
// time a device asks for them, or ahead on a worker thread. A run with no sound device (tests,
// automation, a machine without a sound card) then never spends time making them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // a clip made at once; see Samples() for any clip

    // A clip of `sampleCount` samples that `make` returns when first needed; `make` runs once,
    // on whichever thread first needs them, and must not touch the game.
    static std::shared_ptr<const AudioClip> MadeLater(std::string name, int sampleRate, int sampleCount,
                                                      std::function<std::vector<float>()> make);
    // Starts making a later clip's samples on a worker thread (made at once where there is no
    // thread to be had, as in the browser). Nothing for a clip made at once or being made.
    static void MakeInBackground(const std::shared_ptr<const AudioClip>& clip);

    int sampleCount() const;
    // Seconds of one play-through.
    double length() const { return sampleRate > 0 ? static_cast<double>(sampleCount()) / sampleRate : 0.0; }
    // Whether the samples are there (always for a clip made at once).
    bool Ready() const;
    // The samples. A later clip's are made now on this thread, or waited for if a worker is
    // making them.
    const std::vector<float>& Samples() const;

private:
    struct Later;
    std::shared_ptr<Later> _later;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Pelotrix
