#pragma once

#include "platform/audio/AudioClip.h"

namespace Pelotrix {

// The game's sounds, made by code. Every clip is mono at `sampleRate`, peaks below 1 and is the
// same on every call (noise comes from a fixed seed).
namespace AudioSynth {

inline constexpr int sampleRate = 44100;

AudioClip Tap();          // a short soft knock
AudioClip Coin();         // a bright two-note chime
AudioClip Purchase();     // a quick rising arpeggio
AudioClip Hatch();        // shell cracks and a soft thump
AudioClip Merge();        // a rising puff
AudioClip Whoosh();       // air sweeping past
AudioClip Hit();          // a dull punch
AudioClip Victory();      // a short fanfare
AudioClip Defeat();       // a falling, sighing phrase
AudioClip ButtonClick();  // a tiny click
// Four bars of a calm tune; its end runs straight into its beginning, so it loops seamlessly.
AudioClip MusicLoop();

// One of the clips above, made later (AudioClip::MadeLater): the same samples, made only when a
// sound device needs them. Any other function is called at once.
AudioClipPtr MadeLater(AudioClip (*make)());

}  // namespace AudioSynth

}  // namespace Pelotrix
