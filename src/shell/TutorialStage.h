#pragma once

#include <cstdint>

namespace Pelotrix {

// The first-time hints, in the order a first play-through meets them.
enum class TutorialStage : int32_t {
    TapTutorial,
    DNABuyTutorial,
    IncubatorTutorial,
    MergeTutorial,
    LibraryTutorial,
    MahjongTutorial,
    Done,  // past the last hint; no overlay or flag belongs to it
};

}  // namespace Pelotrix
