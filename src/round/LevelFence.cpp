/*
 * Keeps the level position and location number in Prefs and draws them when the fence starts.
 * OnEnable loads both, and Start relies on those values. An advance event only raises and saves
 * the position; the next Start redraws the markers and moves a finished location on.
 */
#include "round/LevelFence.h"

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

namespace {
constexpr int32_t kLastPosition = 4;
}  // namespace

void LevelFence::OnEnable() {
    _tempLvl = Prefs::Get().GetInt(kFenceKey, 0);
    _tempLocationNum = Prefs::Get().GetInt(kLocationKey, 1);
    _fenceUpdate.Connect(OnLevelFenceUpdateEvent, [this] { LevelFenceUpdate(); });
}

void LevelFence::OnDisable() {
    _fenceUpdate.Reset();
}

// Called for its range check. A view without markerCount counts as having no markers, so any index
// throws.
int LevelFence::Marker(int index) const {
    int count = view.markerCount ? view.markerCount() : 0;
    if (index < 0 || index >= count)
        throw std::out_of_range("Index was out of range: marker " + std::to_string(index) + " of " +
                                std::to_string(count));
    return index;
}

void LevelFence::Start() {
    Debug::Log(std::to_string(_tempLvl));
    // A position past the last one (advances with no fence start between them) still closes
    // the location once; one below 0 starts it afresh.
    if (_tempLvl >= kLastPosition) {
        // With position 4 in location 2, location 3 is saved here and position 0 below, so the
        // next Start does not advance again.
        ++_tempLocationNum;
        Prefs::Get().SetInt(kLocationKey, _tempLocationNum);
    }
    if (_tempLvl >= kLastPosition || _tempLvl <= 0) {
        _tempLvl = 0;
        Prefs::Get().SetInt(kFenceKey, 0);
        int count = view.markerCount ? view.markerCount() : 0;
        Marker(0);
        if (view.setMarker) {
            view.setMarker(0, MarkerLook::Open);
            for (int i = 1; i < count; ++i)
                view.setMarker(i, MarkerLook::Closed);
        }
    } else {
        Marker(_tempLvl);
        if (view.setMarker) {
            for (int i = 0; i <= _tempLvl; ++i)
                view.setMarker(i, MarkerLook::Open);
        }
        StartRoutine(ProgressFill());
    }
    if (view.scaleMarker)
        view.scaleMarker(_tempLvl, 1.3f);
    // Must follow the loops, as it replaces the Open look they gave this marker. At position 2,
    // markers 0 and 1 stay Open.
    if (view.setMarker)
        view.setMarker(_tempLvl, MarkerLook::NextLevel);
    if (view.setCaption)
        view.setCaption("LEVEL " + std::to_string(_tempLocationNum));
}

Routine LevelFence::ProgressFill() {
    float p = 0;
    // The bar gains 2 per second, so position 2 takes about a second. The position is read again
    // each frame, so an advance meanwhile lengthens the fill.
    while (p <= static_cast<float>(_tempLvl)) {
        if (view.setProgress)
            view.setProgress(p);
        p += 2 * Time::deltaTime();
        co_await NextFrame();
    }
}

void LevelFence::LevelFenceUpdate() {
    ++_tempLvl;
    Prefs::Get().SetInt(kFenceKey, _tempLvl);
}

}  // namespace Pelotrix
