/*
 * Plays the laboratory scene in one engine and follows bought strands to a judged egg: the
 * screen's title and offers, the upgrade, the hatch, and what stays in the store. A test opens the
 * laboratory, presses strand buttons, then advances engine time to see which buttons become
 * clickable. Loading build index 2 stands for leaving, and loading 1 again rebuilds the laboratory
 * from the store. The offers appear on a schedule, so the amounts passed to RunFor are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Laboratory.h"
#include "content/Services.h"
#include "content/art/EggModel.h"
#include "content/art/MonsterModel.h"
#include "foundation/DataTransferManager.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/EggSO.h"
#include "laboratory/EggUI.h"
#include "laboratory/EggVisual.h"
#include "laboratory/Position.h"
#include "monetization/RWButton.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Content {
namespace {

using DNAMain::DataTransferManager;
using DNAMain::Rare;

// The real laboratory with plenty of coins; build index 2 stands for the incubators.
class LaboratoryEggTest : public ::testing::Test {
protected:
    // The store is filled before a scene is loaded, because the laboratory restores from it while
    // opening. The scenes are just registered here; OpenLaboratory loads one.
    void SetUp() override {
        Debug::TakeLines();
        AnalyticsService::SetSink(nullptr);
        store.SetString("coins_", Utils::EncodeBoxed(int32_t{5000}));
        store.SetInt("vibration", 1);  // as the settings' toggle leaves it on a first run
        engine.RegisterScene(1, [](Scene& scene) {
            AddPersistentServices(scene);
            BuildLaboratory(scene);
        });
        // This scene has one plain object and no incubators, so nothing in it collects a deposited
        // egg and a test can still take it from DataTransferManager.
        engine.RegisterScene(2, [](Scene& scene) { scene.CreateObject("IncubatorStandIn"); });
    }
    void TearDown() override { AnalyticsService::SetSink(nullptr); }

    // Builds a new laboratory from the store and points `screen` at its EggUI, so it must run
    // before `screen` is used. Calling it again replaces the scene, and pointers taken from the
    // earlier one are no longer valid.
    void OpenLaboratory() {
        engine.LoadSceneNow(1);
        engine.RunFrame();
        screen = engine.scene().FindObjectOfType<EggUI>(true);
        ASSERT_NE(screen, nullptr);
    }

    Button* ButtonNamed(const char* name) {
        GameObject* object = engine.scene().FindActiveByName(name);
        return object != nullptr ? object->GetComponent<Button>() : nullptr;
    }
    bool Clickable(const char* name) {
        Button* button = ButtonNamed(name);
        return button != nullptr && button->IsInteractable();
    }
    void Buy(DNAType type, int times = 1) {
        for (int i = 0; i < times; ++i)
            ButtonNamed(("DNAButton_" + ToString(type)).c_str())->onClick.Invoke();
    }
    std::string Title() { return engine.scene().FindActiveByName("EggTitle")->GetComponent<Text>()->text; }
    // For integers kept in boxed form, such as amountFilled. dnaLevel is a plain integer and is
    // read with store.GetInt.
    int32_t Stored(const std::string& key) { return Utils::DecodeStored<int32_t>(store.GetString(key), key); }
    // Taking the events also clears them, so a second call reports just what came in between.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : AnalyticsService::TakeRecorded())
            names.push_back(event.name);
        return names;
    }

    Testing::FakeStore store;
    Engine engine;
    EggUI* screen = nullptr;
};

TEST_F(LaboratoryEggTest, AFullChainOpensTheEggScreenWithTheRaritysTitleAndOffers) {
    struct Case {
        const char* what;
        std::vector<DNAType> strands;  // the first chain has ten slots
        std::string title;
        bool upgradeOffered;
    };
    // The share of Atom separates these cases: none in ten is legendary, five in ten is rare, and
    // ten in ten is common when it is the first such chain.
    const std::vector<Case> cases = {
        {"all Love is legendary", std::vector<DNAType>(10, DNAType::Love), "Legendary egg", false},
        {"half Atom is rare",
         {DNAType::Atom, DNAType::Love, DNAType::Atom, DNAType::Love, DNAType::Atom, DNAType::Love,
          DNAType::Atom, DNAType::Love, DNAType::Atom, DNAType::Love},
         "Rare egg",
         true},
        {"the first mostly-Atom chain is common", std::vector<DNAType>(10, DNAType::Atom), "Common egg",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the cleared counts, later cases would not be judged as first chains, and ten
        // strands might not fill them.
        store.DeleteKey("firstEggsCount");
        store.DeleteKey("chainCount");
        store.DeleteKey(DataTransferManager::JudgedEggKey);  // the last case's egg was never sent
        OpenLaboratory();
        EXPECT_FALSE(engine.scene().FindActiveByName("EggScreenMain"));
        for (DNAType type : c.strands)
            Buy(type);
        ASSERT_NE(screen->CurrentEgg(), nullptr);
        EXPECT_TRUE(engine.scene().FindActiveByName("EggScreenMain"));
        EXPECT_TRUE(engine.scene().FindActiveByName("EggVisual"));
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(engine.scene().FindActiveByName("EggTitle")->GetComponent<Text>()->color,
                  screen->ColorOf(screen->CurrentEgg()->Rare()));
        // Nothing is offered before the title has faded in.
        engine.RunFor(1.4);
        EXPECT_FALSE(Clickable("UpgradeButton"));
        EXPECT_FALSE(Clickable("HatchButton"));
        // At 1.4 s nothing is clickable. At 1.7 s the first button is: UpgradeButton for the rare
        // and common eggs, HatchButton for the legendary one. At 3.7 s HatchNoThanksButton has
        // joined where an upgrade was offered.
        engine.RunFor(0.3);
        EXPECT_EQ(Clickable("UpgradeButton"), c.upgradeOffered);
        EXPECT_EQ(Clickable("HatchButton"), !c.upgradeOffered);
        EXPECT_FALSE(Clickable("HatchNoThanksButton"));
        engine.RunFor(2);
        EXPECT_EQ(Clickable("HatchNoThanksButton"), c.upgradeOffered);
    }
}

TEST_F(LaboratoryEggTest, JudgingCountsTheEggAndLeavesNothingToRestore) {
    OpenLaboratory();
    // The default of -1 tells a level that was not written from a stored 0.
    EXPECT_EQ(store.GetInt("dnaLevel", -1), 0);  // written on the first visit
    Buy(DNAType::Strength, 10);
    EXPECT_EQ(store.GetInt("dnaLevel", -1), 1);
    EXPECT_TRUE(engine.scene().FindObjectOfType<DNACreator>()->Strands().empty());
    EXPECT_EQ(Stored("atCount"), 0);
    EXPECT_EQ(Stored("agilCount"), 0);
    // Leaving must not put the judged strands back into the store: the count stays 0 and no name
    // is written.
    engine.LoadSceneNow(2);
    EXPECT_EQ(Stored("amountFilled"), 0);
    EXPECT_FALSE(store.HasKey("DNA_0"));
}

TEST_F(LaboratoryEggTest, AnUpgradeRewardReplacesTheEggOnceWithOneOfTheNextRarity) {
    OpenLaboratory();
    for (int i = 0; i < 5; ++i) {
        Buy(DNAType::Atom);
        Buy(DNAType::Agility);
    }
    ASSERT_EQ(Title(), "Rare egg");
    // Kept so that the upgrade can be seen to give another egg object, not the first one under a
    // new title.
    DNAMain::EggPtr first = screen->CurrentEgg();
    engine.RunFor(2);
    ASSERT_TRUE(Clickable("UpgradeButton"));
    ASSERT_FALSE(Clickable("HatchNoThanksButton"));

    ButtonNamed("UpgradeButton")->GetComponent<RWButton>()->GetReward();
    EXPECT_TRUE(screen->isUpgraded);
    ASSERT_NE(screen->CurrentEgg(), first);
    EXPECT_EQ(screen->CurrentEgg()->Rare(), Rare::Epic);
    EXPECT_EQ(Title(), "Epic egg");
    EXPECT_FALSE(Clickable("UpgradeButton"));
    // The first egg's sequence would have offered "no thanks" by now; it must not.
    engine.RunFor(3);
    // Five seconds have passed since the judgement, beyond the 3.7 s by which an egg with an open
    // offer shows its no-thanks button.
    EXPECT_TRUE(Clickable("HatchButton"));
    EXPECT_FALSE(Clickable("UpgradeButton"));
    EXPECT_FALSE(Clickable("HatchNoThanksButton"));
}

TEST_F(LaboratoryEggTest, OtherRewardKindsLeaveTheEggScreenAlone) {
    OpenLaboratory();
    for (int i = 0; i < 5; ++i) {
        Buy(DNAType::Atom);
        Buy(DNAType::Love);
    }
    // After four seconds both choices for the rare egg are showing, so a change inside the loop is
    // the reward's doing.
    engine.RunFor(4);
    DNAMain::EggPtr egg = screen->CurrentEgg();
    for (RWType kind : {RWType::SubtractTime, RWType::EggBonus, RWType::TapIncomeBonus,
                        RWType::MahjongMultiply, RWType::FixIncubator}) {
        SCOPED_TRACE(ToString(kind));
        // Raises the reward event itself, with no button involved; the screen has to tell the
        // kinds apart.
        RWButton::OnRWPressed.Raise(kind);
        engine.RunFrame();
        EXPECT_EQ(screen->CurrentEgg(), egg);
        EXPECT_FALSE(screen->isUpgraded);
        EXPECT_EQ(Title(), "Rare egg");
        EXPECT_TRUE(Clickable("UpgradeButton"));
        EXPECT_TRUE(Clickable("HatchNoThanksButton"));
    }
}

TEST_F(LaboratoryEggTest, HatchDepositsTheEggOnceAndLoadsTheIncubators) {
    OpenLaboratory();
    Buy(DNAType::Love, 10);
    engine.RunFor(2);
    DNAMain::EggPtr egg = screen->CurrentEgg();
    // Whatever opening and judging recorded is drained, so the lists read below belong to the
    // hatch alone.
    AnalyticsService::TakeRecorded();
    Haptics::TakePlayed();
    Debug::TakeLines();

    Button* hatch = ButtonNamed("HatchButton");
    ASSERT_TRUE(hatch->IsInteractable());
    hatch->onClick.Invoke();
    hatch->onClick.Invoke();  // a second tap while the screen leaves
    EXPECT_FALSE(engine.scene().FindActiveByName("EggVisual"));
    // Two clicks, yet one event and one log line: the second click must not deposit again.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Egg_received"});
    EXPECT_EQ(Debug::TakeLines(), std::vector<std::string>{"Egg saved: FireDragonEgg"});
    engine.RunFor(0.4);
    EXPECT_EQ(engine.scene().buildIndex(), 1);
    engine.RunFor(0.2);
    ASSERT_EQ(engine.scene().buildIndex(), 2);
    EXPECT_EQ(Haptics::TakePlayed(),
              (std::vector<HapticPattern>{HapticPattern::SoftImpact, HapticPattern::SoftImpact}));
    ASSERT_NE(DataTransferManager::instance(), nullptr);
    // The manager outlives the scene change and hands back the same egg object. Taking it empties
    // the manager, so the second call gives null.
    EXPECT_EQ(DataTransferManager::instance()->GetSavedEgg(), egg);
    EXPECT_EQ(DataTransferManager::instance()->GetSavedEgg(), nullptr);
}

TEST_F(LaboratoryEggTest, AnUnfinishedChainIsStoredOnLeavingAndPutBackOnTheNextVisit) {
    OpenLaboratory();
    const std::vector<DNAType> bought = {DNAType::Atom, DNAType::Love, DNAType::Strength};
    for (DNAType type : bought)
        Buy(type);
    EXPECT_EQ(Stored("countWhole"), 3);
    // Drops the purchase events, so that the empty list expected later speaks for the restore
    // alone.
    AnalyticsService::TakeRecorded();

    engine.LoadSceneNow(2);
    EXPECT_EQ(Stored("amountFilled"), 3);
    EXPECT_EQ(store.GetString("DNA_0"), "Atom");
    EXPECT_EQ(store.GetString("DNA_1"), "Love");
    EXPECT_EQ(store.GetString("DNA_2"), "Strength");

    OpenLaboratory();
    EXPECT_EQ(Stored("amountFilled"), 3);  // the store keeps mirroring the chain while it is open
    auto* creator = engine.scene().FindObjectOfType<DNACreator>();
    std::vector<DNAType> restored;
    for (const DNA& strand : creator->Strands())
        restored.push_back(strand.Type());
    EXPECT_EQ(restored, bought);
    auto* chain = engine.scene().FindObjectOfType<DNAChain>();
    // Slot 3 is read below to show that it is empty, so four slots must exist before indexing.
    ASSERT_GE(chain->Positions().size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        Position* slot = chain->Positions()[i].Get();
        ASSERT_TRUE(slot->IsFilled()) << i;
        // The strand in slot 0 is the first Atom of this visit, so it wears the first of the two
        // Atom looks.
        Color expected = i == 0   ? creator->atomMaterial[0].color
                         : i == 1 ? creator->loveMaterial.color
                                  : creator->strengthMaterial.color;
        EXPECT_EQ(slot->GetComponentInChildren<MeshRenderer>()->material.color, expected) << i;
    }
    EXPECT_FALSE(chain->Positions()[3]->IsFilled());
    // Putting strands back is neither a purchase nor a report.
    EXPECT_EQ(Stored("countWhole"), 3);
    EXPECT_TRUE(EventNames().empty());

    // The restored strands count in the judgment: 3 + 7 Love has one Atom in ten.
    Buy(DNAType::Love, 7);
    ASSERT_NE(screen->CurrentEgg(), nullptr);
    EXPECT_EQ(screen->CurrentEgg()->Rare(), Rare::Legendary);
}

TEST_F(LaboratoryEggTest, AtomStrandsAlternateTheirTwoLooksFromTheFirstOnEachVisit) {
    OpenLaboratory();
    Buy(DNAType::Atom);
    Buy(DNAType::Love);
    Buy(DNAType::Atom);
    Buy(DNAType::Atom);
    auto* creator = engine.scene().FindObjectOfType<DNACreator>();
    auto* chain = engine.scene().FindObjectOfType<DNAChain>();
    auto look = [&](size_t i) {
        return chain->Positions()[i]->GetComponentInChildren<MeshRenderer>()->material.color;
    };
    // If the two colours were equal, the checks below could not tell the looks apart.
    ASSERT_NE(creator->atomMaterial[0].color, creator->atomMaterial[1].color);
    EXPECT_EQ(look(0), creator->atomMaterial[0].color);
    // The Atoms in slots 0, 2 and 3 show looks 0, 1 and 0. The Love in slot 1 does not advance the
    // alternation, or slot 2 would show look 0 again.
    EXPECT_EQ(look(2), creator->atomMaterial[1].color);
    EXPECT_EQ(look(3), creator->atomMaterial[0].color);
}

TEST_F(LaboratoryEggTest, EveryEggTheCalculatorMakesHasLooksWithAMonster) {
    OpenLaboratory();
    auto* visual = engine.scene().FindObjectOfType<EggVisual>(true);
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(visual->eggs, nullptr);
    DNACalculator calculator;
    calculator.Init();
    // Goes through the calculator's eggs, not the art table, so a kind it can make fails here if
    // the table has no entry for it.
    for (const DNAMain::EggPtr& egg : calculator.Eggs()) {
        SCOPED_TRACE(ToString(egg->EggType()));
        const EggObject* entry = visual->eggs->Egg(egg->EggType());
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->Texture, kNoTexture);
        EXPECT_EQ(entry->Texture, Art::EggShellTexture(egg->EggType()));
        EXPECT_EQ(entry->Attachment, Art::EggLookOf(egg->EggType()).attachment);
        ASSERT_NE(entry->Monster, nullptr);
        EXPECT_EQ(entry->Monster->Type, egg->Monster()->Type());
        ASSERT_TRUE(static_cast<bool>(entry->Monster->MonsterPrefab));
        GameObject& made = Object::Instantiate(entry->Monster->MonsterPrefab);
        auto* model = made.GetComponent<Art::MonsterModel>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->type, egg->Monster()->Type());
        // Removes the instance so that models do not pile up in the scene from one egg to the
        // next.
        Object::Destroy(&made);
    }
}

// The egg on screen is the model of the judged kind, dressed again when an upgrade replaces
// it, and a crack breaks it open on the monster of the egg shown last.
TEST_F(LaboratoryEggTest, TheShownEggIsTheKindsModelAndCracksOpenOnItsMonster) {
    struct Case {
        const char* what;
        std::vector<DNAType> strands;
        bool upgrade;
    };
    const std::vector<Case> cases = {
        {"legendary", std::vector<DNAType>(10, DNAType::Love), false},
        {"rare",
         {DNAType::Atom, DNAType::Agility, DNAType::Atom, DNAType::Agility, DNAType::Atom, DNAType::Agility,
          DNAType::Atom, DNAType::Agility, DNAType::Atom, DNAType::Agility},
         false},
        {"rare upgraded to epic",
         {DNAType::Atom, DNAType::Agility, DNAType::Atom, DNAType::Agility, DNAType::Atom, DNAType::Agility,
          DNAType::Atom, DNAType::Agility, DNAType::Atom, DNAType::Agility},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteKey("firstEggsCount");
        store.DeleteKey("chainCount");
        store.DeleteKey(DataTransferManager::JudgedEggKey);  // the last case's egg was never sent
        OpenLaboratory();
        for (DNAType type : c.strands)
            Buy(type);
        GameObject* shown = engine.scene().FindActiveByName("EggVisual");
        ASSERT_NE(shown, nullptr);
        // The rig and its spawn point are fetched once and used after the upgrade too, so an
        // upgrade has to dress this same rig again, not put another in its place.
        auto* rig = shown->GetComponentInChildren<EggRig>(true);
        ASSERT_NE(rig, nullptr);
        GameObject* spawn = rig->monsterSpawn.Get();
        ASSERT_NE(spawn, nullptr);
        engine.RunFor(0.5);
        if (c.upgrade) {
            // With the 0.5 s above this makes 2 s, by which time the upgrade is on offer.
            engine.RunFor(1.5);
            DNAMain::EggPtr first = screen->CurrentEgg();
            ButtonNamed("UpgradeButton")->GetComponent<RWButton>()->GetReward();
            ASSERT_NE(screen->CurrentEgg(), first);
            engine.RunFor(1.2);
        }
        const DNAMain::EggPtr egg = screen->CurrentEgg();
        ASSERT_NE(egg, nullptr);

        // Dressed for the kind: its picture and its one decoration.
        const Art::EggLook& look = Art::EggLookOf(egg->EggType());
        EXPECT_EQ(rig->type, egg->EggType());
        ASSERT_NE(rig->shell.Get(), nullptr);
        EXPECT_EQ(rig->shell->material.texture, Art::EggShellTexture(egg->EggType()));
        const std::pair<DNAMain::EggAttachment, GameObject*> decorations[] = {
            {DNAMain::EggAttachment::Wings, rig->wings.Get()},
            {DNAMain::EggAttachment::Horns, rig->horns.Get()},
            {DNAMain::EggAttachment::Spikes, rig->spikes.Get()},
            {DNAMain::EggAttachment::Leaf, rig->leaf.Get()},
            {DNAMain::EggAttachment::Crown, rig->crown.Get()}};
        // A decoration is active just when it matches the look; one left on from the egg before an
        // upgrade would fail here.
        for (const auto& [kind, object] : decorations) {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->activeSelf(), kind == look.attachment) << ToString(kind);
        }

        // Whole, with just the shown egg's monster waiting inside, unseen.
        auto monsters = [&] { return spawn->GetComponentsInChildren<Art::MonsterModel>(true); };
        // `monsters` searches again at each call, because an upgrade changes what is inside. A
        // count of 2 would mean the first egg's monster was left behind.
        ASSERT_EQ(monsters().size(), 1u);
        EXPECT_EQ(monsters()[0]->type, egg->Monster()->Type());
        EXPECT_EQ(spawn->transform().localScale, Vector3::Zero());
        EXPECT_TRUE(rig->egg->activeSelf());
        EXPECT_FALSE(rig->eggCut->activeSelf());

        // The crack takes time: after 0.6 s the whole egg is still shown, and after 3 s the cut
        // one has replaced it.
        screen->Crack();
        engine.RunFor(0.6);
        EXPECT_TRUE(rig->egg->activeSelf());
        // Legendary and upgraded eggs get HatchButton without a crack, so the plain rare case is
        // the one that can show the wait.
        if (!c.upgrade && egg->Rare() != Rare::Legendary) {
            EXPECT_FALSE(Clickable("HatchButton"));  // offered only once the monster is out
        }
        engine.RunFor(2.4);
        EXPECT_FALSE(rig->egg->activeSelf());
        EXPECT_TRUE(rig->eggCut->activeSelf());
        // Pieces without a texture must wear the look's base colour, and the others the shell
        // picture, so the broken egg still matches its kind.
        for (MeshRenderer* piece : rig->eggCut->GetComponentsInChildren<MeshRenderer>(true)) {
            SCOPED_TRACE(piece->gameObject().name);
            if (piece->material.texture == kNoTexture)
                EXPECT_EQ(piece->material.color, look.base);
            else
                EXPECT_EQ(piece->material.texture, Art::EggShellTexture(egg->EggType()));
        }
        EXPECT_GT(spawn->transform().localScale.y, 0.1f);
        ASSERT_EQ(monsters().size(), 1u);
        EXPECT_EQ(monsters()[0]->type, egg->Monster()->Type());
        // The monster is out: the screen offers to take it.
        EXPECT_TRUE(Clickable("HatchButton"));
    }
}

}  // namespace
}  // namespace Pelotrix::Content
