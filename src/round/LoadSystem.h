#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A simple level loader with its own counter, mirrored in the store under "tempLvl". The
// counter is shared by every loader of the run and re-read whenever one is enabled.
class LoadSystem : public Pelotrix::Component {
public:
    static constexpr const char* kTempLvlKey = "tempLvl";

    static inline Pelotrix::Event<> OnLevelChangeEvent;
    static inline Pelotrix::Event<> LoadLevelEvent;

    static int32_t TempLvl() { return _tempLvl; }

    // The counter's scene while the counter names one of the build; otherwise a random scene
    // from 2 to (count - 2).
    void LoadLevel();
    void OnLevelChange();

protected:
    // Listens to both events and reads the counter; an absent counter or one below 1 becomes 1
    // and is stored.
    void OnEnable() override;
    void OnDisable() override;
    // On the loading scene (build index 0) the counter's scene is loaded at once.
    void Start() override;

private:
    static inline int32_t _tempLvl = 1;
    Pelotrix::Subscription _loadLevel;
    Pelotrix::Subscription _levelChange;
};
