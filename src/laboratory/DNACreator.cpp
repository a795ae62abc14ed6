#include "laboratory/DNACreator.h"

#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "laboratory/DNAButton.h"
#include "laboratory/DNAChain.h"
#include "laboratory/EggUI.h"
#include "monetization/CustomAnalytics.h"
#include "platform/core/Debug.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

namespace {

void HoldJudged(const DNAMain::EggPtr& egg, bool isUpgraded) {
    if (egg == nullptr)
        return;
    if (DNAMain::DataTransferManager* handOver = DNAMain::DataTransferManager::instance())
        handOver->HoldJudgedEgg(egg, isUpgraded);
}

}  // namespace

void DNACreator::Awake() {
    _dnaSaver.emplace();
    _dnaSaver->Init();
    _dnaCalculator.emplace();
    _dnaCalculator->Init();
    _dnaList.clear();
    _agilityCount.emplace(kAgilityCountKey, 0, false, Utils::kDefaultWhenUnreadable);
    _atomCount.emplace(kAtomCountKey, 0, false, Utils::kDefaultWhenUnreadable);
    _loveCount.emplace(kLoveCountKey, 0, false, Utils::kDefaultWhenUnreadable);
    _strengthCount.emplace(kStrengthCountKey, 0, false, Utils::kDefaultWhenUnreadable);
    _count.emplace(kCountWholeKey, 0, false, Utils::kDefaultWhenUnreadable);
}

void DNACreator::OnEnable() {
    _created.Connect(DNAButton::OnDNABought, [this](DNAType type) { CreateDNA(type); });
    _counted.Connect(DNAButton::OnDNABought, [this](DNAType type) { ThrowEvent(type); });
    _full.Connect(DNAChain::OnDNAFull, [this] { CalculateDNA(); });
    _upgraded.Connect(EggUI::OnUpgradeClaimed, [this](DNAMain::Rare rare) { UpgradeDNA(rare); });
}

void DNACreator::OnDisable() {
    _created.Reset();
    _counted.Reset();
    _full.Reset();
    _upgraded.Reset();
}

void DNACreator::Start() {
    _dnaChain = Object::FindObjectOfType<DNAChain>(true);
    _eggUI = Object::FindObjectOfType<EggUI>(true);
    KeyValueStore& store = Prefs::Get();
    if (!store.HasKey(countString))
        store.SetInt(countString, 0);
    // Restored strands are placed as bought ones are, but neither counted nor reported; the
    // store holds them already. All are read first: a chain they fill is judged and cleared
    // on the way. The stored count is only believed as far as stored strands go: a damaged
    // count must not make the laboratory create strands without end.
    std::vector<DNAType> stored;
    for (int32_t i = 0; i < _dnaSaver->Amount; ++i) {
        std::string key = DNASaver::StrandKey(i);
        if (!store.HasKey(key)) {
            Debug::LogWarning("stored value of key \"" + std::string(DNASaver::kAmountFilledKey) +
                              "\" counts " + std::to_string(_dnaSaver->Amount) + " strands, but \"" + key +
                              "\" is absent; " + std::to_string(i) + " restored");
            break;
        }
        stored.push_back(_dnaSaver->GetSavedDNA(i));
    }
    for (DNAType type : stored)
        CreateDNA(type);
    ReopenJudgedEgg();
}

void DNACreator::ReopenJudgedEgg() {
    DNAMain::DataTransferManager* handOver = DNAMain::DataTransferManager::instance();
    if (handOver == nullptr)
        return;
    DNAMain::EggPtr judged = handOver->JudgedEgg();
    if (judged == nullptr)
        return;
    // A game killed while the egg was being sent keeps both copies: it was sent.
    if (const DNAMain::EggPtr& sent = handOver->PeekSavedEgg(); sent && DNAMain::SameEgg(*sent, *judged)) {
        handOver->HoldJudgedEgg(nullptr, false);
        return;
    }
    EggUI* screen = _eggUI.Get();
    if (screen == nullptr)
        return;
    bool upgraded = handOver->IsJudgedEggUpgraded();
    screen->isUpgraded = upgraded;
    screen->Init(judged, EggUILocation::Laboratory, upgraded ? EggAnimations::LevelUp : EggAnimations::Intro);
}

const Material& DNACreator::MaterialFor(DNAType type) {
    switch (type) {
        case DNAType::Atom: {
            const Material& look = atomMaterial.at(isRed ? 1 : 0);
            isRed = !isRed;
            return look;
        }
        case DNAType::Agility:
            return agilityMaterial;
        case DNAType::Strength:
            return strengthMaterial;
        case DNAType::Love:
            return loveMaterial;
    }
    throw ArgumentOutOfRangeException("type");
}

void DNACreator::AddDNAToList(DNAType type) {
    _dnaList.emplace_back(type);
    // The store keeps the list's first Stored() strands; a restored strand is one of them.
    if (static_cast<int32_t>(_dnaList.size()) > _dnaSaver->Stored())
        _dnaSaver->SaveDNA(type);
}

void DNACreator::CreateDNA(DNAType type) {
    // Checked before the strand is listed: an unknown kind must never reach the store.
    if (!IsDefined(type))
        throw ArgumentOutOfRangeException("type");
    AddDNAToList(type);
    const Material& material = MaterialFor(type);
    if (DNAChain* chain = _dnaChain.Get())
        chain->SpawnDNA(DNA, material);
}

void DNACreator::ThrowEvent(DNAType type) {
    _count->SetValue(_count->Value() + 1);
    Utils::SavableValue<int32_t>* own = nullptr;
    switch (type) {
        case DNAType::Atom:
            own = &*_atomCount;
            break;
        case DNAType::Agility:
            own = &*_agilityCount;
            break;
        case DNAType::Strength:
            own = &*_strengthCount;
            break;
        case DNAType::Love:
            own = &*_loveCount;
            break;
    }
    if (own == nullptr)
        throw ArgumentOutOfRangeException("Type");
    own->SetValue(own->Value() + 1);
    if (::Ads::CustomAnalytics* analytics = ::Ads::CustomAnalytics::Analytics.Get())
        analytics->UpgradeDone(_count->Value(), own->Value(), type);
}

void DNACreator::Clear() {
    _dnaList = {};
    _dnaSaver->Clear();
}

void DNACreator::CalculateDNA() {
    // The count, the kept egg and the emptied chain are one group: a chain is judged, and
    // counted, exactly once whenever the game is killed.
    DNAMain::EggPtr egg = Prefs::Batch([this] {
        KeyValueStore& store = Prefs::Get();
        store.SetInt(countString, store.GetInt(countString, 0) + 1);
        std::vector<DNAType> kinds;
        kinds.reserve(_dnaList.size());
        for (const Pelotrix::DNA& strand : _dnaList)
            kinds.push_back(strand.Type());
        DNAMain::EggPtr judged = _dnaCalculator->CalculateDNA(kinds);
        HoldJudged(judged, false);
        Clear();
        return judged;
    });
    // Only a chain without slots is judged empty; there is no egg to present then.
    if (egg == nullptr) {
        Debug::LogWarning("A full chain without strands makes no egg");
    } else if (EggUI* screen = _eggUI.Get()) {
        screen->Init(egg, EggUILocation::Laboratory, EggAnimations::Intro);
    }
    for (auto* counter : {&_count, &_atomCount, &_strengthCount, &_agilityCount, &_loveCount})
        (*counter)->SetValue(0);
}

void DNACreator::UpgradeDNA(DNAMain::Rare rare) {
    DNAMain::EggPtr egg = Prefs::Batch([this, rare] {
        DNAMain::EggPtr upgraded = _dnaCalculator->EggUpgradeEgg(rare);
        HoldJudged(upgraded, true);
        Clear();
        return upgraded;
    });
    if (EggUI* screen = _eggUI.Get())
        screen->Init(egg, EggUILocation::Laboratory, EggAnimations::LevelUp);
}

}  // namespace Pelotrix
