#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Catalogue.h"
#include "monetization/AdsType.h"
#include "monetization/PlacementType.h"
#include "platform/ads/ServiceSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Ads {

// The one place the game reports from: design and ad events to the analytics service, named
// events with text parameters to the attribution service. Every operation reads the coins
// and the stored DNA level at the moment it sends. One instance lives for the whole run.
class CustomAnalytics : public Pelotrix::Component {
public:
    // The key of the count of strands bought, which the laboratory keeps and events report.
    static constexpr const char* kDnaLevelKey = "dnaLevel";

    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static inline Pelotrix::Ref<CustomAnalytics> Analytics;

    // Settings of the build; no logic reads the app id.
    std::string devKey = Pelotrix::ServiceSettings::Current().attributionDevKey;
    std::string appId = Pelotrix::ServiceSettings::Current().attributionAppId;

    void AdsAvailable(AdsType type, PlacementType placementType, bool IsSuccess);
    void AdsStarted(AdsType type, PlacementType placementType);
    void AdsWatched(AdsType type, PlacementType placementType);
    void ShowInter();

    void ReduceTimeBonusEvent();
    void EggBonusEvent();
    void MultiplyBonusEvent();
    void MultiplyMahjongEvent();
    void FixIncubatorEvent();
    void EggUpgradeEvent();

    void UpgradeDone(int32_t countWhole, int32_t countCurrent, Pelotrix::DNAType type);
    void EggReceived(Pelotrix::MobType type, bool isUpgraded);
    // `result` is the round's final state name: "Victory" or "Defeat".
    void FightResult(const std::string& result);

    // "dd.MM.yyyy HH:mm:ss".
    static std::string FormatEventTime(Pelotrix::LocalDateTime moment);
    // The stored number of eggs made ("dnaLevel"), 0 when absent, as decimal text.
    static std::string DnaLevel();
    // The player's coin balance as decimal text.
    static std::string CurrencyBalance();

protected:
    // The first instance becomes Analytics, starts both services and stays across location
    // changes; a later one removes its own object.
    void Awake() override;
    void OnDestroy() override;

private:
    void AdWatchedEvent(const std::string& adType);
    static std::string EventTime();
};

}  // namespace Ads
