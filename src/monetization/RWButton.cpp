/*
 * Runs the payout of a rewarded button: a haptic tap, then the announcement of the button's kind
 * to all listeners, then the matching analytics report. The kind set on the button alone decides
 * which report is sent.
 */
#include "monetization/RWButton.h"

#include "foundation/Exceptions.h"
#include "monetization/CustomAnalytics.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

namespace {

// The player's vibration setting: a plain integer, on exactly when it is 1.
void PlaySoftImpact() {
    // A setting that was never stored reads as 0, so vibration stays off until it is switched on.
    if (Prefs::Get().GetInt(VibrationManager::kVibrationKey, 0) == 1)
        Haptics::Play(HapticPattern::SoftImpact);
}

}  // namespace

void RWButton::Awake() {
    _button = GetComponent<Button>();
}

void RWButton::GetReward() {
    PlaySoftImpact();
    OnRWPressed.Raise(type);
    // Analytics may be absent; then only the report is skipped, as the reward has already been
    // announced.
    Ads::CustomAnalytics* analytics = Ads::CustomAnalytics::Analytics.Get();
    switch (type) {
        case RWType::SubtractTime:
            if (analytics)
                analytics->ReduceTimeBonusEvent();
            break;
        case RWType::EggBonus:
            if (analytics)
                analytics->EggBonusEvent();
            break;
        case RWType::TapIncomeBonus:
            if (analytics)
                analytics->MultiplyBonusEvent();
            break;
        case RWType::MahjongMultiply:
            if (analytics)
                analytics->MultiplyMahjongEvent();
            break;
        case RWType::FixIncubator:
            if (analytics)
                analytics->FixIncubatorEvent();
            break;
        case RWType::EggUpgrade:
            if (analytics)
                analytics->EggUpgradeEvent();
            break;
        // A new RWType member needs a case above, or its reward is announced and the call then
        // throws.
        default:
            throw ArgumentOutOfRangeException("type");
    }
}

}  // namespace Pelotrix
