#pragma once

#include <cstdint>

#include "monetization/RWType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Ads {
class AdsListener;
}

namespace Pelotrix::Incubator {

class Incubator;

// The repair popup a tap on a broken incubator opens: repairs that incubator for coins from
// the location's coin counter, or when the rewarded video of its FixIncubator button pays out.
class FixPopup : public Component {
public:
    // Object names of the repair popup (the automation contract's names).
    static constexpr const char* kPopupName = "FixPopup";
    static constexpr const char* kBuyButtonName = "FixBuyButton";
    static constexpr const char* kRewardButtonName = "FixRewardButton";
    static constexpr const char* kCloseButtonName = "FixCloseButton";

    Ref<Button> closeButton;
    Ref<Button> buyFixButton;
    Ref<Button> panelButton;  // the dimmed backdrop
    Ref<Text> costTextMesh;
    Ref<GameObject> popup;
    // The ad listener of the popup's rewarded-video button. Closing the popup withdraws a
    // video request still waiting there (one that could not be shown), so that the hidden
    // button does not take a share of a later video's reward.
    Ref<Ads::AdsListener> rewardListener;

    void OpenPopup(Incubator& incubator);
    void ClosePopup();
    void Buy();
    void FixIncubator();
    // A rewarded video paid out; only the FixIncubator kind is this popup's.
    void RWButtonOnOnRWPressed(RWType obj);

    int32_t CostForFix() const { return _costForFix; }
    void SetCostForFix(int32_t cost);
    bool IsOpen() const { return popup && popup->activeSelf(); }

protected:
    void Awake() override;     // finds the group, shows the price
    void OnEnable() override;  // listens for rewarded-video rewards
    void OnDisable() override;
    void Start() override;  // binds the buttons, then starts closed

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Incubator> _incubator;
    int32_t _costForFix = 1000;
    Subscription _rewarded;
};

}  // namespace Pelotrix::Incubator
