#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Incubator {

class Incubator;

// The repair popup a tap on a broken incubator opens: repairs that incubator for coins or for
// a rewarded video.
class FixPopup : public Component {
public:
    Ref<Button> closeButton;
    Ref<Button> buyFixButton;
    Ref<Button> panelButton;  // the dimmed backdrop
    Ref<Text> costTextMesh;
    Ref<GameObject> popup;
    // Offers the repair for a video.
    Ref<Button> rewardButton;

    // The player's coins and the way to spend them.
    std::function<int32_t()> coins;
    std::function<void(int32_t)> removeCoins;
    // Shows a rewarded video and calls the given action when it has paid out.
    std::function<void(std::function<void()>)> requestRewardedVideo;

    void OpenPopup(Incubator& incubator);
    void ClosePopup();
    void Buy();
    void FixIncubator();
    // The reward of this popup's video was granted.
    void RWButtonOnOnRWPressed();

    int32_t CostForFix() const { return _costForFix; }
    void SetCostForFix(int32_t cost);
    bool IsOpen() const { return popup && popup->activeSelf(); }

protected:
    void Awake() override;  // finds the group, shows the price
    void Start() override;  // binds the buttons, then starts closed

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Incubator> _incubator;
    int32_t _costForFix = 1000;
};

}  // namespace Pelotrix::Incubator
