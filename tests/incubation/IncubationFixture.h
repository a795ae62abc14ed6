#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "foundation/AFKTimer.h"
#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/Egg.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/CrashIncubators.h"
#include "incubation/FixPopup.h"
#include "incubation/Incubator.h"
#include "incubation/IncubatorParticlesPool.h"
#include "incubation/IncubatorsController.h"
#include "monetization/AdsListener.h"
#include "monetization/AdsManager.h"
#include "monetization/RWButton.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Testing {

// A bare incubator location (build index 2) beside an empty one (index 1): the surviving
// services (ads manager included, on the scripted ad network), an idle timer, the haptics
// door, the coin counter, four incubators under their controller, the repair popup with its
// rewarded-video button, the speed-up button and the label pool. Vibration is on.
class IncubationTest : public ::testing::Test {
public:
    static constexpr int kLocation = 2;
    static constexpr int kElsewhere = 1;

    void SetUp() override {
        store.SetInt(VibrationManager::kVibrationKey, 1);
        StartEngine();
    }
    void TearDown() override { engine.reset(); }

    void StartEngine() {
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        clock->SetNow(*ParseLocalDateTime("2026-03-14 12:00:00"));
        engine = std::make_unique<Engine>(std::move(manual));
        Prefs::Bind(&store);  // the store outlives each run, as a disk outlives a process
        network = dynamic_cast<ScriptedAdNetwork*>(&AdMediation::network());
        AdMediation::Attach(*engine);
        engine->RegisterScene(kElsewhere, [this](Scene& scene) { BuildServices(scene); });
        engine->RegisterScene(kLocation, [this](Scene& scene) { BuildLocation(scene); });
        Debug::TakeLines();
        Haptics::TakePlayed();
    }
    // Ends the run as the application ends (values written on destruction are saved) and
    // starts a new one on the same store.
    void Restart() {
        engine->Quit();
        engine.reset();
        StartEngine();
    }

    // Ends the run as a killed process ends and starts a new one `awaySeconds` later: the next
    // run finds the store as it was at this moment. The old run's objects still go through
    // their teardown when its engine is dropped, but whatever they write then is discarded.
    void KillAndRestart(double awaySeconds) {
        FakeStore::Contents kept = store.Snapshot();
        LocalDateTime killedAt = clock->LocalNow();
        engine->Kill();
        engine.reset();
        store.Replace(std::move(kept));
        StartEngine();
        clock->SetNow(killedAt + std::chrono::microseconds(std::llround(awaySeconds * 1e6)));
    }

    // Opens the location and runs its first frame (the Start callbacks).
    void OpenLocation() {
        engine->LoadSceneNow(kLocation);
        engine->RunFrame();
    }
    void LeaveLocation() {
        engine->LoadSceneNow(kElsewhere);
        engine->RunFrame();
    }
    void Run(double seconds) { engine->RunFor(seconds); }

    void BuildServices(Scene& scene) {
        scene.CreateObject("DataSaver").AddComponent<DataSaver>();
        scene.CreateObject("DataTransferManager").AddComponent<DNAMain::DataTransferManager>();
        scene.CreateObject("CrashIncubators").AddComponent<CrashIncubators>().timerMax = crashInterval;
        auto& ads = scene.CreateObject("AdsManager").AddComponent<Ads::AdsManager>();
        ads.interAd = "00000000000000a1";
        ads.rewardedAd = "00000000000000b2";
        ads.bannerAd = "00000000000000c3";
    }
    static Ads::AdsListener& MakeRewarded(GameObject& object, RWType kind) {
        object.AddComponent<Button>();
        object.AddComponent<RWButton>().type = kind;
        return object.AddComponent<Ads::AdsListener>();
    }

    void BuildLocation(Scene& scene) {
        BuildServices(scene);
        scene.CreateObject("AFKTimer").AddComponent<AFKTimer>();
        scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
        GameObject& coinsObject = scene.CreateObject("Coins");
        scene.CreateObject("CoinsText", &coinsObject.transform()).AddComponent<Text>();
        coinsObject.AddComponent<DNAMain::Counter>();
        MakeRewarded(scene.CreateObject("SpeedUpButton"), RWType::SubtractTime);

        GameObject& popupObject = scene.CreateObject("FixPopup");
        GameObject& panel = scene.CreateObject("FixPanel", &popupObject.transform());
        auto& fix = popupObject.AddComponent<Incubator::FixPopup>();
        fix.popup = &panel;
        fix.panelButton = &scene.CreateObject("FixBackdrop", &panel.transform()).AddComponent<Button>();
        fix.closeButton = &scene.CreateObject("FixCloseButton", &panel.transform()).AddComponent<Button>();
        fix.buyFixButton = &scene.CreateObject("FixBuyButton", &panel.transform()).AddComponent<Button>();
        fix.rewardListener =
            &MakeRewarded(scene.CreateObject("FixRewardButton", &panel.transform()), RWType::FixIncubator);
        fix.costTextMesh = &scene.CreateObject("FixCost", &panel.transform()).AddComponent<Text>();

        GameObject& poolObject = scene.CreateObject("LabelPool");
        auto& pool = poolObject.AddComponent<Incubator::IncubatorParticlesPool>();
        pool.autoExpand = false;
        pool.spherePrefab = [](Scene& s) -> GameObject& {
            GameObject& label = s.CreateObject("TimeLabel");
            auto& particle = label.AddComponent<Incubator::SubstractTimeParticle>();
            particle.textMesh = &label.AddComponent<Text>();
            return label;
        };

        GameObject& group = scene.CreateObject("Incubators");
        for (int i = 1; i <= 4; ++i) {
            std::string name = "Incubator" + std::to_string(i);
            GameObject& object = scene.CreateObject(name, &group.transform());
            Text& text = scene.CreateObject(name + "Text", &object.transform()).AddComponent<Text>();
            GameObject& egg = scene.CreateObject(name + "Egg", &object.transform());
            auto effect = [&](const char* suffix, bool loop) {
                GameObject& effectObject = scene.CreateObject(name + suffix, &object.transform());
                effectObject.SetActive(false);
                auto& e = effectObject.AddComponent<Incubator::IncubatorEffect>();
                e.loop = loop;
                return Ref<Incubator::IncubatorEffect>(&e);
            };
            auto& incubator = object.AddComponent<Incubator::Incubator>();
            incubator.timeSo = hatchTimes;
            incubator.timerMaterial = &text;
            incubator.eggVisual = &egg;
            incubator.particleSpawnPosition = &object.transform();
            incubator.light = effect("Light", true);
            incubator.poof = effect("Poof", false);
            incubator.sparks = effect("Sparks", true);
            incubator.openHatchScreen = [this](const DNAMain::EggPtr& e) { hatched.push_back(e); };
        }
        group.AddComponent<Incubator::IncubatorsController>();
    }

    static DNAMain::EggPtr MakeEgg(DNAMain::Rare rare) {
        return std::make_shared<DNAMain::Egg>(
            DNAMain::EggType::OwlEgg, rare,
            std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One));
    }
    // Deposits an egg as the laboratory's egg screen does.
    void HandOver(DNAMain::Rare rare) {
        if (DNAMain::DataTransferManager::instance() == nullptr)
            LeaveLocation();
        DNAMain::DataTransferManager::instance()->SaveEgg(MakeEgg(rare));
    }

    Incubator::Incubator& Inc(int index) {
        GameObject* object = GameObject::Find("Incubator" + std::to_string(index));
        EXPECT_NE(object, nullptr) << index;
        return *object->GetComponent<Incubator::Incubator>();
    }
    std::string TextOf(int index) { return Inc(index).GetComponentInChildren<Text>(true)->text; }
    Incubator::FixPopup& Popup() {
        return *GameObject::Find("FixPopup")->GetComponent<Incubator::FixPopup>();
    }
    CrashIncubators& Crashes() { return *CrashIncubators::Instance(); }
    Button& ButtonNamed(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Button>();
    }
    // The stored balance, as the coin counter keeps it.
    void SetStoredCoins(int32_t coins) {
        store.SetString(DNAMain::Counter::kCoinsKey, Utils::EncodeBoxed(coins));
    }
    int32_t StoredCoins() { return Stored<int32_t>(DNAMain::Counter::kCoinsKey); }
    // From now on every ad load fills; runs frames until a rewarded video is loaded.
    void FillAds() {
        network->SetFill(true);
        for (int i = 0; i < 600 && !Ads::AdsManager::Instance()->IsRewardedReady(); ++i)
            engine->RunFrame();
        ASSERT_TRUE(Ads::AdsManager::Instance()->IsRewardedReady());
    }
    void Tap(int index) { Inc(index).OnPointerClick(PointerEventData{}); }
    // Puts an egg with this many seconds left into incubator `index` (1-based) through the
    // hand-over, as the laboratory does, and runs until it is shown.
    void PlaceEgg(DNAMain::Rare rare) {
        HandOver(rare);
        OpenLocation();
        Run(0.6);
    }

    template <typename T>
    T Stored(const std::string& key) {
        return Utils::DecodeStored<T>(store.GetString(key), key);
    }
    Incubator::IncubatorStates StoredState(int index) {
        return Stored<Incubator::IncubatorStates>("Incubator" + std::to_string(index) + "_state");
    }

    FakeStore store;
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<TimeSO> hatchTimes = [] {
        auto times = std::make_shared<TimeSO>();
        times->Common.timeInSeconds = 60;
        times->Uncommon.timeInSeconds = 100;
        times->Rare.timeInSeconds = 2000;
        times->Epic.timeInSeconds = 7200;
        times->Legendary.timeInSeconds = 14400;
        return times;
    }();
    float crashInterval = 300;
    ScriptedAdNetwork* network = nullptr;
    std::vector<DNAMain::EggPtr> hatched;
};

}  // namespace Pelotrix::Testing
