#pragma once

#include <string>

#include "monetization/PlacementType.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Button;
class RWButton;
}  // namespace Pelotrix

namespace Pelotrix::Ads {

// The part of a rewarded-video button that starts the video and, when the reward arrives,
// hands it to the RWButton beside it. Only the listener pressed last waits for a reward.
class AdsListener : public Component {
public:
    // Raised with the listener that starts a video, so every other one drops its claim.
    static inline Event<AdsListener*> OnRewardChanged;

    ::Ads::PlacementType placementType = ::Ads::PlacementType::None;  // set by the scene
    Ref<Button> rvButton;
    bool isTrigger = false;
    bool isUsed = false;

    void ShowReward(const std::string& adType);
    void SetTrigger();
    void SetTriggerFalse(AdsListener* listener);
    void SetActive();
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                         const AdInfo& adInfo);

    const std::string& adType() const { return _adType; }

protected:
    void Awake() override;     // finds the button and the RWButton of its object
    void OnEnable() override;  // listens to OnRewardChanged
    void OnDisable() override;
    // Listens for rewards (until destroyed, enabled or not) and binds the button's click.
    void Start() override;

private:
    Ref<RWButton> _rwButton;
    std::string _adType;
    Subscription _rewardChanged;
    Subscription _rewardReceived;
};

}  // namespace Pelotrix::Ads
