#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Pelotrix {

// A sound in memory: mono samples in [-1, 1] at a sample rate. Clips are shared read-only
// between the sources that play them and the device that holds their buffers.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    int sampleCount() const { return static_cast<int>(samples.size()); }
    // Seconds of one play-through.
    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Pelotrix
