/*
 * Plays the game as a chain of separate runs against one fake store and checks that strands, eggs
 * and monsters come back once, neither lost nor doubled. A test seeds the store or presses buttons
 * in an opened location, ends the run, then opens a location in the next engine. It compares what
 * the live scene shows with what the store's keys hold, since the store alone carries progress
 * between runs. Ending a run leaves a new engine with no location open, so Open has to come before
 * scene lookups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "foundation/DataTransferManager.h"
#include "foundation/FakeStore.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "incubation/Incubator.h"
#include "laboratory/DNACreator.h"
#include "laboratory/EggUI.h"
#include "monetization/RWButton.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Content {
namespace {

using DNAMain::DataTransferManager;
using DNAMain::Rare;

// The game's own locations on one store that outlives every run: a run ends killed (the engine
// is freed without a callback), by a normal exit, or by leaving for the incubators.
class KilledGameTest : public ::testing::Test {
protected:
    enum class End { Kill, Quit, Leave };

    // The coins are stored before Start, so the first run finds them. The log is drained so that a
    // test reading it later sees its own lines.
    void SetUp() override {
        Debug::TakeLines();
        AnalyticsService::SetSink(nullptr);
        store.SetString("coins_", Utils::EncodeBoxed(int32_t{50000}));
        Start();
    }
    void TearDown() override { engine.reset(); }

    // make_unique builds the new engine before the assignment frees an old one, so callers reset
    // `engine` first to keep two runs from overlapping.
    void Start() {
        engine = std::make_unique<Engine>();
        Prefs::Bind(&store);  // the same store for every run
        AdMediation::Attach(*engine);
        RegisterScenes(*engine);
    }
    // Locations are scene build indices: the tests use 1 for the laboratory, 2 for the incubators
    // and 3 for the nursery.
    void Open(int location) {
        engine->LoadSceneNow(location);
        engine->RunFrame();
    }
    // Leave changes to the incubators and then frees the engine without Quit, so it tests what the
    // scene change stores. Pointers into the old scene dangle after this call; buttons, screens
    // and incubators must be looked up again.
    void Finish(End end) {
        switch (end) {
            case End::Kill:
                break;
            case End::Quit:
                engine->Quit();
                break;
            case End::Leave:
                engine->LoadSceneNow(2);
                engine->RunFrame();
                break;
        }
        engine.reset();
        Start();
    }

    // Runs `action` and ends the run as a process killed right after the store took the first
    // write of `key` on the way: the next run finds the store as it was then.
    void KillAfterWrite(const std::string& key, const std::function<void()>& action) {
        std::optional<Testing::FakeStore::Contents> kept;
        // The snapshot is taken inside the store's callback, and `!kept` ignores later writes of
        // the same key. The action still runs to its end; what it writes afterwards is thrown away
        // when the snapshot is put back.
        store.afterWrite = [&](const std::string& written) {
            if (!kept && written == key)
                kept = store.Snapshot();
        };
        action();
        // The hook refers to the local `kept`, so it must be gone before this function returns.
        store.afterWrite = nullptr;
        ASSERT_TRUE(kept) << key << " was never written";
        // The engine goes before the contents are replaced, so anything written while it is torn
        // down is overwritten too.
        engine.reset();
        store.Replace(std::move(*kept));
        Start();
    }

    Button* ButtonNamed(const std::string& name) {
        GameObject* object = engine->scene().FindActiveByName(name);
        return object != nullptr ? object->GetComponent<Button>() : nullptr;
    }
    bool Clickable(const std::string& name) {
        Button* button = ButtonNamed(name);
        return button != nullptr && button->IsInteractable();
    }
    // Raises onClick directly instead of tapping through OnPointerClick. The strand's button must
    // be active, because the lookup is not checked for null.
    void Buy(DNAType type, int times = 1) {
        for (int i = 0; i < times; ++i)
            ButtonNamed("DNAButton_" + ToString(type))->onClick.Invoke();
    }
    std::vector<DNAType> ChainStrands() {
        std::vector<DNAType> kinds;
        for (const DNA& strand : engine->scene().FindObjectOfType<DNACreator>()->Strands())
            kinds.push_back(strand.Type());
        return kinds;
    }
    int32_t StoredInt(const std::string& key) {
        return Utils::DecodeStored<int32_t>(store.GetString(key), key);
    }
    // The strands the store holds now, by its own count.
    std::vector<DNAType> StoredStrands() {
        // Reads as many names as the count says: for 3 it reads DNA_0 to DNA_2. A leftover DNA_3
        // would go unseen here, so tests look for it with HasKey.
        std::vector<DNAType> kinds;
        int32_t count = StoredInt("amountFilled");
        for (int32_t i = 0; i < count; ++i)
            kinds.push_back(DNASaver::GetTypeFromString(store.GetString("DNA_" + std::to_string(i))));
        return kinds;
    }
    EggUI* Screen() { return engine->scene().FindObjectOfType<EggUI>(true); }
    bool ScreenUp() { return engine->scene().FindActiveByName("EggScreenMain") != nullptr; }
    // Null means no egg, whether the key has no text or holds an encoded null pointer, as an
    // emptied incubator does below.
    DNAMain::EggPtr StoredEgg(const std::string& key) {
        std::string text = store.GetString(key);
        return text.empty() ? nullptr : Utils::DecodeStored<DNAMain::EggPtr>(text, key);
    }
    int IncubatorsHolding() {
        int holding = 0;
        for (int i = 1; i <= 4; ++i)
            if (StoredEgg("Incubator" + std::to_string(i) + "_egg") != nullptr)
                ++holding;
        return holding;
    }
    int NurseryMonsters() {
        if (!store.HasKey("monsterSave") || store.GetString("monsterSave").empty())
            return 0;
        return Utils::DecodeStored<std::shared_ptr<DNAMain::MonsterList>>(store.GetString("monsterSave"),
                                                                          "monsterSave")
            ->Count();
    }

    // Declared before `engine`, so it is destroyed after it; Prefs is bound to its address.
    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
};

TEST_F(KilledGameTest, TheStoreHoldsExactlyTheChainHowEverARunEnds) {
    using enum DNAType;
    struct Case {
        const char* what;
        std::vector<DNAType> first;  // bought in the first run
        End firstEnd;
        std::vector<DNAType> second;  // bought in the second run, after the restore
        End secondEnd;
    };
    // The longest chain here has five strands, short of the ten that fill a first chain. A
    // judgement would empty the chain and upset the comparisons.
    const std::vector<Case> cases = {
        {"nothing bought, killed", {}, End::Kill, {}, End::Kill},
        {"one strand, killed", {Love}, End::Kill, {}, End::Kill},
        {"many strands, killed", {Atom, Love, Strength, Agility, Atom}, End::Kill, {}, End::Kill},
        {"many strands, normal exit", {Atom, Love, Strength, Agility, Atom}, End::Quit, {}, End::Quit},
        {"left for the incubators", {Strength, Strength}, End::Leave, {}, End::Leave},
        {"restored then added, killed", {Atom, Love}, End::Kill, {Strength}, End::Kill},
        {"restored then added, normal exit", {Atom}, End::Quit, {Love, Love}, End::Quit},
        {"exit after a kill", {Agility, Love}, End::Kill, {}, End::Quit},
        {"killed after leaving", {Atom, Atom, Atom}, End::Leave, {Love}, End::Kill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 12; ++i)
            store.DeleteKey("DNA_" + std::to_string(i));
        store.DeleteKey("amountFilled");
        Open(1);
        for (DNAType type : c.first)
            Buy(type);
        // Checked while the run is still going: a kill gives no later chance to write, so a
        // purchase must reach the store at once.
        EXPECT_EQ(StoredStrands(), c.first);
        Finish(c.firstEnd);

        Open(1);
        EXPECT_EQ(ChainStrands(), c.first);
        for (DNAType type : c.second)
            Buy(type);
        // With Atom and Love bought first and Strength after the restore, `all` is Atom, Love,
        // Strength, and DNA_3 must not exist.
        std::vector<DNAType> all = c.first;
        all.insert(all.end(), c.second.begin(), c.second.end());
        EXPECT_EQ(StoredStrands(), all);
        Finish(c.secondEnd);

        // Each strand once: no stale name past the count either.
        EXPECT_EQ(StoredStrands(), all);
        EXPECT_FALSE(store.HasKey("DNA_" + std::to_string(all.size())));
        Open(1);
        EXPECT_EQ(ChainStrands(), all);
        Finish(End::Kill);
    }
}

// The tenth strand completes the chain. Its judged state must be in the store before the kill:
// count zero, no strand names, and the egg under its own key.
TEST_F(KilledGameTest, AJudgedChainIsForgottenAndItsEggReopensAfterAKill) {
    Open(1);
    Buy(DNAType::Love, 10);
    ASSERT_TRUE(ScreenUp());
    EXPECT_EQ(StoredInt("amountFilled"), 0);
    EXPECT_FALSE(store.HasKey("DNA_0"));
    ASSERT_NE(StoredEgg(DataTransferManager::JudgedEggKey), nullptr);
    Finish(End::Kill);

    // No strands are left to judge, so the screen comes up from the stored egg. A level of 2 would
    // mean a second judgement.
    Open(1);
    ASSERT_TRUE(ScreenUp());
    EXPECT_TRUE(ChainStrands().empty());
    EXPECT_EQ(store.GetInt("dnaLevel"), 1);  // judged once
    ASSERT_NE(Screen()->CurrentEgg(), nullptr);
    EXPECT_EQ(Screen()->CurrentEgg()->Rare(), Rare::Legendary);
    EXPECT_EQ(engine->scene().FindActiveByName("EggTitle")->GetComponent<Text>()->text, "Legendary egg");
    engine->RunFor(2);
    EXPECT_TRUE(Clickable("HatchButton"));
}

// A store holding more strands than the chain has slots (written by an older build, or by
// hand): the chain they fill is judged, and the rest starts the next chain.
TEST_F(KilledGameTest, RestoredStrandsThatFillTheChainAreJudgedAndTheRestKept) {
    // DNA_0 to DNA_9 are Love, DNA_10 and DNA_11 are Atom. The ten Loves give a legendary egg, and
    // the two Atoms must move down to DNA_0 and DNA_1 with a count of 2.
    for (int i = 0; i < 12; ++i)
        store.SetString("DNA_" + std::to_string(i), i < 10 ? "Love" : "Atom");
    store.SetString("amountFilled", Utils::EncodeBoxed(int32_t{12}));
    Open(1);
    ASSERT_TRUE(ScreenUp());
    EXPECT_EQ(Screen()->CurrentEgg()->Rare(), Rare::Legendary);
    EXPECT_EQ(ChainStrands(), (std::vector<DNAType>{DNAType::Atom, DNAType::Atom}));
    EXPECT_EQ(StoredStrands(), ChainStrands());
    for (const std::string& line : Debug::TakeLines())
        EXPECT_EQ(line.find("Has no value"), std::string::npos) << line;
}

TEST_F(KilledGameTest, AnUpgradedEggReopensUpgradedWithoutASecondOffer) {
    Open(1);
    for (int i = 0; i < 5; ++i) {
        Buy(DNAType::Atom);
        Buy(DNAType::Agility);
    }
    engine->RunFor(2);
    ASSERT_TRUE(Clickable("UpgradeButton"));
    ButtonNamed("UpgradeButton")->GetComponent<RWButton>()->GetReward();
    ASSERT_EQ(Screen()->CurrentEgg()->Rare(), Rare::Epic);
    // The kind is kept for comparison, not the egg, because the next run has its own egg object
    // decoded from the store.
    DNAMain::EggType kind = Screen()->CurrentEgg()->EggType();
    Finish(End::Kill);

    Open(1);
    ASSERT_TRUE(ScreenUp());
    EXPECT_TRUE(Screen()->isUpgraded);
    EXPECT_EQ(Screen()->CurrentEgg()->EggType(), kind);
    // Three seconds is long enough for an egg with an open upgrade offer to show its no-thanks
    // button, so its absence means the offer was not repeated.
    engine->RunFor(3);
    EXPECT_TRUE(Clickable("HatchButton"));
    EXPECT_FALSE(Clickable("UpgradeButton"));
    EXPECT_FALSE(Clickable("HatchNoThanksButton"));
}

TEST_F(KilledGameTest, ASentEggLandsInOneIncubatorOnlyWhateverEndsTheRuns) {
    for (End end : {End::Kill, End::Quit}) {
        SCOPED_TRACE(end == End::Kill ? "killed" : "normal exit");
        for (int i = 1; i <= 4; ++i)
            store.DeleteKey("Incubator" + std::to_string(i) + "_egg");
        Open(1);
        // Buys until the screen opens instead of a fixed number; the limit of 40 ends the loop if
        // it stays closed.
        for (int i = 0; i < 40 && !ScreenUp(); ++i)  // later chains are longer
            Buy(DNAType::Strength);
        engine->RunFor(3);
        // An egg without an upgrade offer is sent by HatchButton, one with an offer by
        // HatchNoThanksButton, which the three seconds above give time to appear.
        const char* hatch = Clickable("HatchButton") ? "HatchButton" : "HatchNoThanksButton";
        ASSERT_TRUE(Clickable(hatch));
        ButtonNamed(hatch)->onClick.Invoke();
        // Killed before the incubators load: the egg is the deposit's, no longer the screen's.
        ASSERT_NE(StoredEgg(DataTransferManager::SentEggKey), nullptr);
        EXPECT_EQ(StoredEgg(DataTransferManager::JudgedEggKey), nullptr);
        // No frame has run since the click, so the delayed move to the incubators has not happened
        // and the run ends in the laboratory.
        Finish(end);

        Open(1);
        EXPECT_FALSE(ScreenUp());
        Finish(end);
        Open(2);
        engine->RunFor(1);
        EXPECT_EQ(IncubatorsHolding(), 1);
        EXPECT_FALSE(store.HasKey(DataTransferManager::SentEggKey));
        Finish(end);
        Open(2);
        EXPECT_EQ(IncubatorsHolding(), 1);
        Finish(End::Kill);
    }
}

TEST_F(KilledGameTest, AnEggKilledHalfWaySentIsNotShownAgain) {
    auto egg = std::make_shared<DNAMain::Egg>(
        DNAMain::EggType::OwlEgg, Rare::Rare,
        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One));
    // The same egg under both keys is what a kill leaves once the deposit is written but the
    // judged egg is not yet removed. The deposit wins: the laboratory drops its copy and an
    // incubator receives the egg.
    store.SetString(DataTransferManager::JudgedEggKey, Utils::EncodeStored(egg));
    store.SetString(DataTransferManager::SentEggKey, Utils::EncodeStored(egg));
    Open(1);
    EXPECT_FALSE(ScreenUp());
    EXPECT_FALSE(store.HasKey(DataTransferManager::JudgedEggKey));
    Open(2);
    engine->RunFor(1);
    EXPECT_EQ(IncubatorsHolding(), 1);
}

TEST_F(KilledGameTest, AnOpenedEggsMonsterReachesTheNurseryOnceAfterAKill) {
    store.SetString("Incubator2_egg",
                    Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                        DNAMain::EggType::OwlEgg, Rare::Epic,
                        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
    // With no time left the egg loads as Ready, so a tap can open it.
    store.SetString("Incubator2_timer", Utils::EncodeBoxed(0.0f));
    Open(2);
    auto* incubator = GameObject::Find("Incubator2")->GetComponent<Incubator::Incubator>();
    ASSERT_EQ(incubator->State(), Incubator::IncubatorStates::Ready);
    incubator->OnPointerClick({});
    engine->RunFor(1.5);
    ButtonNamed("CrackButton")->onClick.Invoke();
    engine->RunFor(1);
    EXPECT_EQ(IncubatorsHolding(), 0);
    Finish(End::Kill);

    Open(3);
    EXPECT_EQ(NurseryMonsters(), 1);
    EXPECT_FALSE(store.HasKey(DataTransferManager::SentMonsterKey));
    // A second nursery visit would count 2 if the hand-over were collected twice.
    Finish(End::Kill);
    Open(3);
    EXPECT_EQ(NurseryMonsters(), 1);
}

TEST_F(KilledGameTest, TheNavigationBarIgnoresTapsWhileAnEggScreenIsUp) {
    const std::vector<std::string> bar = {"LaboratoryButton", "IncubatorButton", "NurseryButton"};
    Open(1);
    EXPECT_TRUE(Clickable("IncubatorButton"));
    Buy(DNAType::Love, 10);
    ASSERT_TRUE(ScreenUp());
    auto* group = engine->scene().FindActiveByName("NavigationBar")->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 1.0f);
    for (const std::string& name : bar)
        EXPECT_FALSE(Clickable(name)) << name;
    // Taps through OnPointerClick, because onClick.Invoke would skip the path under test. The
    // second that follows gives a scene change time to show itself.
    ButtonNamed("NurseryButton")->OnPointerClick({});
    engine->RunFor(1);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);

    store.SetString("Incubator1_egg",
                    Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                        DNAMain::EggType::OwlEgg, Rare::Common,
                        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
    store.SetString("Incubator1_timer", Utils::EncodeBoxed(0.0f));
    Open(2);
    EXPECT_TRUE(Clickable("NurseryButton"));
    GameObject::Find("Incubator1")->GetComponent<Incubator::Incubator>()->OnPointerClick({});
    for (const std::string& name : bar)
        EXPECT_FALSE(Clickable(name)) << name;
}

// Killed between any two writes of a judgement: the chain is judged, and counted, once.
TEST_F(KilledGameTest, AChainKilledWhileBeingJudgedIsJudgedOnce) {
    for (const char* key : {"chainCount", "dnaLevel", DataTransferManager::JudgedEggKey.c_str(), "DNA_0"}) {
        SCOPED_TRACE(key);
        // With the counts cleared, each pass has a first chain again: nine strands leave one slot
        // free and the tenth fills it. Later chains are longer.
        for (const char* judged :
             {"chainCount", "dnaLevel", "judgedEgg", "judgedEggUpgraded", "amountFilled"})
            store.DeleteKey(judged);
        Open(1);
        Buy(DNAType::Love, 9);
        // The hook is set after nine purchases, so a write of DNA_0 seen here belongs to the tenth
        // purchase, not to the first strand.
        KillAfterWrite(key, [this] { Buy(DNAType::Love); });

        // Wherever the kill fell, the next run must reach the same end: level 1, the legendary egg
        // on screen, and no strands in the chain or store.
        Open(1);
        ASSERT_TRUE(ScreenUp());
        EXPECT_EQ(store.GetInt("dnaLevel"), 1);
        EXPECT_TRUE(ChainStrands().empty());
        EXPECT_TRUE(StoredStrands().empty());
        EXPECT_EQ(Screen()->CurrentEgg()->Rare(), Rare::Legendary);
        Finish(End::Kill);
    }
}

// Killed between the incubator's writes of a deposited egg and the deposit's removal: the egg
// lands once, with its own full time, never the time an earlier egg left in the incubator.
TEST_F(KilledGameTest, AnEggKilledWhileLandingLandsOnceWithItsOwnTime) {
    for (const char* key : {"Incubator1_egg", "Incubator1_timer", "Date"}) {
        SCOPED_TRACE(key);
        for (int i = 2; i <= 4; ++i)
            store.DeleteKey("Incubator" + std::to_string(i) + "_egg");
        // Incubator1 as a hatched egg left it: no egg, and that egg's time.
        store.SetString("Incubator1_egg", Utils::EncodeStored(DNAMain::EggPtr{}));
        store.SetString("Incubator1_timer", Utils::EncodeBoxed(0.0f));
        store.SetString(DataTransferManager::SentEggKey,
                        Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                            DNAMain::EggType::OwlEgg, Rare::Common,
                            std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
        // The deposit lands while the location opens, so the key must be written during the load
        // or its single frame, or KillAfterWrite fails.
        KillAfterWrite(key, [this] { Open(2); });

        Open(2);
        engine->RunFor(1);
        EXPECT_EQ(IncubatorsHolding(), 1);
        EXPECT_FALSE(store.HasKey(DataTransferManager::SentEggKey));
        auto* incubator = GameObject::Find("Incubator1")->GetComponent<Incubator::Incubator>();
        // With the old zero time the egg would be Ready. Filled, with more than 50 seconds left,
        // shows that the time is its own.
        EXPECT_EQ(incubator->State(), Incubator::IncubatorStates::Filled);
        ASSERT_NE(incubator->timer(), nullptr);
        EXPECT_GT(incubator->timer()->RemainingSeconds(), 50);
        Finish(End::Kill);
    }
}

// Killed between the writes of an opened egg: its monster is kept once, by the incubator or
// by the hand-over.
TEST_F(KilledGameTest, AnEggKilledWhileOpeningIsKeptOnce) {
    for (const char* key :
         {"Incubator2_state", DataTransferManager::SentMonsterKey.c_str(), "Incubator2_egg"}) {
        SCOPED_TRACE(key);
        store.DeleteKey(DataTransferManager::SentMonsterKey);
        store.SetString("Incubator2_egg",
                        Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                            DNAMain::EggType::OwlEgg, Rare::Epic,
                            std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
        store.SetString("Incubator2_timer", Utils::EncodeBoxed(0.0f));
        Open(2);
        auto* incubator = GameObject::Find("Incubator2")->GetComponent<Incubator::Incubator>();
        ASSERT_EQ(incubator->State(), Incubator::IncubatorStates::Ready);
        KillAfterWrite(key, [incubator] { incubator->OnPointerClick({}); });

        // Counted from the snapshot before a location opens. A total of 0 would mean the monster
        // was lost, 2 that the incubator and the hand-over both hold it.
        int kept = IncubatorsHolding() + (store.HasKey(DataTransferManager::SentMonsterKey) ? 1 : 0);
        EXPECT_EQ(kept, 1);
        Open(2);
        engine->RunFor(1);
        Open(3);
        kept = IncubatorsHolding() + NurseryMonsters();
        EXPECT_EQ(kept, 1);
        // This pass's monster would otherwise be added to the next pass's total.
        store.DeleteKey("monsterSave");
        Finish(End::Kill);
    }
}

}  // namespace
}  // namespace Pelotrix::Content
