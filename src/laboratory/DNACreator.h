#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "foundation/SavableValue.h"
#include "laboratory/DNA.h"
#include "laboratory/DNACalculator.h"
#include "laboratory/DNASaver.h"
#include "monetization/CustomAnalytics.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

class DNAChain;
class EggUI;

// Carries the laboratory from DNA purchases to a new egg: places each bought strand in the
// chain, counts purchases for analytics, keeps an unfinished chain across visits, judges the
// full chain into an egg and opens the egg screen, and answers the egg upgrade. The store
// mirrors the strand list at every change, and the judged egg stays in the hand-over's store
// until it is sent on, so a game killed at any moment comes back with the same chain and the
// same egg on screen.
class DNACreator : public Component {
public:
    // The keys of the purchase counters: all purchases, then one per DNA kind.
    static constexpr const char* kCountWholeKey = "countWhole";
    static constexpr const char* kAtomCountKey = "atCount";
    static constexpr const char* kAgilityCountKey = "agilCount";
    static constexpr const char* kLoveCountKey = "lvCount";
    static constexpr const char* kStrengthCountKey = "strCount";

    Template DNA;                        // the strand placed in the chain
    std::vector<Material> atomMaterial;  // two Atom looks, used in turn
    Material strengthMaterial;
    Material loveMaterial;
    Material agilityMaterial;
    bool isRed = false;  // the next Atom strand takes the second look
    std::string countString = ::Ads::CustomAnalytics::kDnaLevelKey;

    // Purchase handlers: the strand goes into the chain first, then it is counted.
    // ArgumentOutOfRangeException("type") / ("Type") for a kind outside DNAType.
    void CreateDNA(DNAType type);
    void ThrowEvent(DNAType type);
    // The chain is full: judge it and present the egg.
    void CalculateDNA();
    // The upgrade reward: a random egg one rarity up replaces the one on screen.
    void UpgradeDNA(DNAMain::Rare rare);

    const std::vector<Pelotrix::DNA>& Strands() const { return _dnaList; }

protected:
    // Opens the saver (taking the stored count), the calculator and the purchase counters.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Every scene component exists now: find the chain and the screen, put stored strands back
    // and reopen the egg screen with a judged egg that was not sent on.
    void Start() override;

private:
    void AddDNAToList(DNAType type);
    void Clear();
    void ReopenJudgedEgg();
    const Material& MaterialFor(DNAType type);

    Ref<EggUI> _eggUI;
    std::vector<Pelotrix::DNA> _dnaList;
    Ref<DNAChain> _dnaChain;
    std::optional<DNACalculator> _dnaCalculator;
    std::optional<DNASaver> _dnaSaver;
    std::optional<Utils::SavableValue<int32_t>> _count;
    std::optional<Utils::SavableValue<int32_t>> _atomCount;
    std::optional<Utils::SavableValue<int32_t>> _strengthCount;
    std::optional<Utils::SavableValue<int32_t>> _agilityCount;
    std::optional<Utils::SavableValue<int32_t>> _loveCount;
    Subscription _created;
    Subscription _counted;
    Subscription _full;
    Subscription _upgraded;
};

}  // namespace Pelotrix
