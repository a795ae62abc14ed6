#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pelotrix {

// A row of level markers with a progress bar and the caption "LEVEL " and the location
// number. A location has four levels (positions 0 to 3); the fourth advance reaches 4, which
// the next fence start turns into the first level of the next location.
class LevelFence : public Component {
public:
    static constexpr const char* kFenceKey = "LvlForFence";
    static constexpr const char* kLocationKey = "LocationNum";

    static inline Event<> OnLevelFenceUpdateEvent;

    // The marker looks: closedSprite, openSprite and nextLevelSprite of the fence.
    enum class MarkerLook { Closed, Open, NextLevel };

    // The fence's interface elements, set by the scene builder: the markers (levelImages),
    // the bar (levelFenceProgress) and the caption (locationNumText).
    struct View {
        std::function<int()> markerCount;
        std::function<void(int marker, MarkerLook look)> setMarker;
        std::function<void(int marker, float factor)> scaleMarker;
        std::function<void(float value)> setProgress;
        std::function<void(const std::string& text)> setCaption;
    };
    View view;

    int32_t Position() const { return _tempLvl; }
    int32_t LocationNumber() const { return _tempLocationNum; }

    void LevelFenceUpdate();

protected:
    void OnEnable() override;  // reads the position and location number, listens for advances
    void OnDisable() override;
    // Draws the markers. std::out_of_range when the view has fewer markers than the position
    // plus one.
    void Start() override;

private:
    Routine ProgressFill();
    int Marker(int index) const;

    int32_t _tempLvl = 0;
    int32_t _tempLocationNum = 1;
    Subscription _fenceUpdate;
};

}  // namespace Pelotrix
