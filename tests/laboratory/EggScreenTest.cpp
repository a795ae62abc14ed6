/*
 * Tests the egg screen from the ripe egg to the hand-over of its monster, then the looks catalogue
 * and the stored DNA strands. EggUI::Init passes the egg to EggVisual, which plays a state and
 * remembers the egg until SetEgg dresses the shell and places the monster. The fixture's clips
 * have only a name and a length, so the tests call the steps themselves, in the order SetEgg,
 * Change, MonsterAppeared. Hatching then saves the monster in DataTransferManager and loads scene
 * 3.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataTransferManager.h"
#include "foundation/Exceptions.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "laboratory/DNASaver.h"
#include "laboratory/EggSO.h"
#include "laboratory/EggUI.h"
#include "laboratory/EggVisual.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/UIFadeOut.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {
namespace {

using DNAMain::Egg;
using DNAMain::EggAttachment;
using DNAMain::EggType;
using DNAMain::Monster;
using DNAMain::Rare;

// Serves as the prefab of every catalogue entry; the tests recognise a placed monster by this
// object name.
GameObject& MonsterModel(Scene& scene) {
    return scene.CreateObject("MonsterModel");
}

// An egg screen as an incubator uses it, with a bare egg whose states only name the steps.
class EggScreenTest : public ::testing::Test {
protected:
    // Builds the whole screen by hand: a catalogue with one entry per attachment, the visual with
    // its shell parts, and the faded-out titles and buttons.
    void SetUp() override {
        Debug::TakeLines();
        // Stored before the VibrationManager is created below; the crack test expects a haptic to
        // be played.
        store.SetInt("vibration", 1);
        // Hatching loads scene 3, so a scene has to be registered under that index.
        engine.RegisterScene(3, [](Scene& scene) { scene.CreateObject("NurseryStandIn"); });
        auto catalogue = std::make_shared<EggSO>();
        for (EggAttachment attachment : {EggAttachment::None, EggAttachment::Wings, EggAttachment::Horns,
                                         EggAttachment::Spikes, EggAttachment::Leaf, EggAttachment::Crown}) {
            EggObject entry;
            // The attachment's number doubles as the egg kind, so Wearing() can pick an entry by
            // its attachment alone. The texture, 40 plus the same number, differs per entry and
            // can be worked out again in the checks.
            entry.Type = static_cast<EggType>(static_cast<int>(attachment));
            entry.Attachment = attachment;
            entry.Texture = 40 + static_cast<TextureId>(attachment);
            auto monster = std::make_shared<MonsterObject>();
            monster->MonsterPrefab = MonsterModel;
            entry.Monster = monster;
            catalogue->EggObjects.push_back(entry);
        }
        looks = catalogue;

        Scene& scene = engine.scene();
        // Stays in scope until SetUp returns, so all objects and references below are set up
        // within one creation step.
        Scene::CreationStep step(scene);
        scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
        scene.CreateObject("DataTransferManager").AddComponent<DNAMain::DataTransferManager>();
        GameObject& visualObject = scene.CreateObject("EggVisual");
        visual = &visualObject.AddComponent<EggVisual>();
        visual->eggs = looks;
        animator = &visualObject.AddComponent<Animator>();
        // Each state lasts one second, which is why the tests run 1.1 s to get past the end of
        // one.
        for (const char* name : {"Idle", "Intro", "Cracking", "LevelUp"}) {
            AnimationClip clip;
            clip.name = name;
            clip.length = 1;
            animator->AddState(clip);
        }
        animator->AddTransition({.to = "Cracking", .trigger = "tap"});
        shell = &scene.CreateObject("Shell", &visualObject.transform());
        visual->egg = shell;
        visual->eggMaterial = &shell->AddComponent<MeshRenderer>();
        // Pairs each name with the EggVisual member to fill. The parts hang under the shell, where
        // ActiveDecorations looks for them, and start active, so dressing an egg has to switch the
        // unwanted ones off.
        for (auto [name, slot] :
             {std::pair{"Crown", &EggVisual::crown}, std::pair{"Spikes", &EggVisual::spikes},
              std::pair{"Wings", &EggVisual::wings}, std::pair{"Horns", &EggVisual::horns},
              std::pair{"Leaf", &EggVisual::leaf}})
            visual->*slot = &scene.CreateObject(name, &shell->transform());
        // Starts hidden, because Change is expected to swap the shell for it.
        GameObject& cut = scene.CreateObject("Cut", &visualObject.transform());
        cut.SetActive(false);
        visual->eggCut = &cut;
        spawn = &scene.CreateObject("Spawn", &visualObject.transform()).transform();
        visual->monsterSpawn = spawn;

        GameObject& screenObject = scene.CreateObject("EggScreen");
        screen = &screenObject.AddComponent<EggUI>();
        screen->eggVisual = visual;
        screen->Epic = Color(0.5f, 0, 1, 1);
        GameObject& main = scene.CreateObject("Main", &screenObject.transform());
        screen->main = &main;
        poof = &scene.CreateObject("Poof").AddComponent<ParticleEffect>();
        // Without this the effect could play on its own, and isPlaying would no longer prove that
        // the screen started it.
        poof->playOnAwake = false;
        screen->poofParticle = poof;
        GameObject& title = Fading(main, "Title", screen->titleTextFadeOut);
        screen->titleText = &title.AddComponent<Text>();
        Fading(main, "TapText", screen->tapText);
        screen->crackButton = Fading(main, "Crack", screen->crackButtonFadeOut).AddComponent<Button>();
        screen->hatchButton = Fading(main, "Hatch", screen->hatchButtonFadeOut).AddComponent<Button>();
        screen->upgradeButton = Fading(main, "Upgrade", screen->upgradeButtonFadeOut).AddComponent<Button>();
        screen->hatchButtonNoThanks =
            Fading(main, "NoThanks", screen->hatchButtonNoThanksFadeOut).AddComponent<Button>();
    }

    // Makes one hidden, non-interactable element under `parent`, stores its UIFadeOut in `slot`
    // for the screen to use, and records its CanvasGroup under `name` so that Shown can find it.
    GameObject& Fading(GameObject& parent, const char* name, Ref<UIFadeOut>& slot) {
        GameObject& object = engine.scene().CreateObject(name, &parent.transform());
        auto& group = object.AddComponent<CanvasGroup>();
        group.alpha = 0;
        group.interactable = false;
        slot = &object.AddComponent<UIFadeOut>();
        groups[name] = &group;
        return object;
    }
    // Reads `interactable` instead of the alpha, because that flag is already set right after
    // Init, before a fade has had time to run. The name must be one given to Fading; the map would
    // answer any other with a null pointer.
    bool Shown(const char* name) { return groups[name]->interactable; }

    static DNAMain::EggPtr EpicMutant() {
        return std::make_shared<Egg>(EggType::MutantEgg, Rare::Epic,
                                     std::make_shared<Monster>(MobType::Mutant, DNAType::Atom, Stars::One));
    }
    // An egg whose looks entry wears `attachment` (the test catalogue keys them so).
    static DNAMain::EggPtr Wearing(EggAttachment attachment) {
        // The monster is an Owl whatever the attachment, since these tests look at the shell and
        // the number of models.
        return std::make_shared<Egg>(static_cast<EggType>(static_cast<int>(attachment)), Rare::Rare,
                                     std::make_shared<Monster>(MobType::Owl, DNAType::Agility, Stars::One));
    }
    // Lists the names in child order. Reading activeSelf makes the result independent of whether
    // the shell itself is shown.
    std::vector<std::string> ActiveDecorations() {
        std::vector<std::string> names;
        for (Transform* child : shell->transform().children()) {
            if (child->gameObject().activeSelf())
                names.push_back(child->gameObject().name);
        }
        return names;
    }

    Testing::FakeStore store;
    Engine engine;
    std::shared_ptr<const EggSO> looks;
    EggVisual* visual = nullptr;
    Animator* animator = nullptr;
    GameObject* shell = nullptr;
    Transform* spawn = nullptr;
    EggUI* screen = nullptr;
    ParticleEffect* poof = nullptr;
    std::map<std::string, CanvasGroup*> groups;
};

TEST_F(EggScreenTest, AtAnIncubatorTheRipeEggIsNamedByRarityAndMonsterAndOffersTheCrack) {
    // SetUp leaves `main` active; the first frame hides it, and Init has to show it again.
    engine.RunFrame();
    EXPECT_FALSE(screen->main->activeSelf());
    DNAMain::EggPtr egg = EpicMutant();
    screen->Init(egg, EggUILocation::Incubator, EggAnimations::Intro);
    EXPECT_TRUE(screen->main->activeSelf());
    EXPECT_EQ(screen->titleText->text, "Epic Mutant");
    EXPECT_EQ(screen->titleText->color, screen->Epic);
    EXPECT_EQ(animator->currentStateName(), "Intro");
    EXPECT_TRUE(Shown("Crack"));
    EXPECT_FALSE(Shown("Title"));
    EXPECT_FALSE(Shown("Upgrade"));
    // Runs past the one-second intro, after which the tap hint appears. At an incubator the
    // upgrade and hatch buttons stay hidden at this point.
    engine.RunFor(1.1);
    EXPECT_TRUE(Shown("TapText"));
    EXPECT_FALSE(Shown("Upgrade"));
    EXPECT_FALSE(Shown("Hatch"));
}

TEST_F(EggScreenTest, CrackingRevealsTheMonsterAndHatchSendsItToTheNursery) {
    engine.RunFrame();
    DNAMain::EggPtr egg = EpicMutant();
    screen->Init(egg, EggUILocation::Incubator, EggAnimations::Intro);
    engine.RunFor(1.1);
    // The shell must be dressed before the click, or the crack would wait and the next frame would
    // not show "Cracking".
    visual->SetEgg();  // the intro's step
    // Empties the record of played haptics, so the comparison after the click sees the crack's own
    // pattern only.
    Haptics::TakePlayed();
    screen->crackButton->onClick.Invoke();
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    EXPECT_FALSE(Shown("TapText"));
    // The click only sets things going; the animator changes state in the next frame.
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Cracking");

    visual->Change();
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_TRUE(visual->eggCut->activeSelf());
    // From here the title and the hatch button may appear; the title was still hidden during the
    // intro.
    visual->MonsterAppeared();
    engine.RunFor(1.1);
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("Hatch"));

    // The poof, the hiding of the egg and the saving of the monster happen within the click, while
    // the scene changes later. That is why those checks come before any more time is run.
    screen->hatchButton->onClick.Invoke();
    EXPECT_TRUE(poof->isPlaying());
    EXPECT_FALSE(visual->gameObject().activeSelf());
    auto* handOver = DNAMain::DataTransferManager::instance();
    ASSERT_NE(handOver, nullptr);
    // What is handed over is the monster; no egg may be left saved beside it.
    EXPECT_FALSE(handOver->HasSavedEgg());
    EXPECT_EQ(handOver->GetSavedMonster(), egg->Monster());
    engine.RunFor(0.6);
    EXPECT_EQ(engine.scene().buildIndex(), 3);
}

// A crack tapped before the intro has dressed the shell waits for it: the shell is the egg's
// own and its monster is inside when the cracking starts.
TEST_F(EggScreenTest, ACrackBeforeTheShellIsDressedWaitsForIt) {
    engine.RunFrame();
    screen->Init(Wearing(EggAttachment::Horns), EggUILocation::Incubator, EggAnimations::Intro);
    // SetEgg has not been called yet, so this click can only be remembered.
    screen->crackButton->onClick.Invoke();
    EXPECT_FALSE(Shown("TapText"));
    // Half a second is less than the intro's length but many frames long, enough for a crack that
    // did not wait to have changed the state.
    engine.RunFor(0.5);
    EXPECT_EQ(animator->currentStateName(), "Intro");
    EXPECT_FALSE(visual->IsDressed());

    // Dressing the shell releases the remembered crack, and the next frame starts it without a
    // second click.
    visual->SetEgg();
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Cracking");
    EXPECT_EQ(ActiveDecorations(), std::vector<std::string>{"Horns"});
    EXPECT_EQ(spawn->children().size(), 1u);

    // A later egg on the same screen is dressed again before its crack.
    screen->Init(Wearing(EggAttachment::Leaf), EggUILocation::Incubator, EggAnimations::Intro);
    EXPECT_FALSE(visual->IsDressed());
}

TEST_F(EggScreenTest, TheShellWearsExactlyTheDecorationOfItsKindAndHoldsItsMonster) {
    engine.RunFrame();
    const std::vector<std::pair<EggAttachment, std::vector<std::string>>> cases = {
        {EggAttachment::None, {}},         {EggAttachment::Wings, {"Wings"}},
        {EggAttachment::Horns, {"Horns"}}, {EggAttachment::Spikes, {"Spikes"}},
        {EggAttachment::Leaf, {"Leaf"}},   {EggAttachment::Crown, {"Crown"}},
    };
    // All rounds share one visual, so each must also take off the decoration of the round before.
    // The None round comes first and has to switch off all five parts that SetUp left active.
    for (const auto& [attachment, shown] : cases) {
        SCOPED_TRACE(ToString(attachment));
        visual->SetEggVisual(Wearing(attachment), EggAnimations::Intro, false);
        visual->SetEgg();
        engine.RunFrame();  // earlier models go at the end of the frame
        EXPECT_EQ(ActiveDecorations(), shown);
        EXPECT_EQ(visual->eggMaterial->material.texture, 40 + static_cast<TextureId>(attachment));
        ASSERT_EQ(spawn->childCount(), 1);
        EXPECT_EQ(spawn->children()[0]->gameObject().name, "MonsterModel");
    }
}

TEST_F(EggScreenTest, AnUpgradedEggPuffsAndReplacesTheModelOfTheEggBefore) {
    engine.RunFrame();
    visual->SetEggVisual(Wearing(EggAttachment::Wings), EggAnimations::Intro, false);
    visual->SetEgg();
    EXPECT_FALSE(poof->isPlaying());
    // The third argument decides about the poof: with false the effect stayed still above, with
    // true it must be playing once the egg is dressed. The test calls only the visual here,
    // although SetUp gave the effect to the screen.
    visual->SetEggVisual(Wearing(EggAttachment::Crown), EggAnimations::LevelUp, true);
    EXPECT_EQ(animator->currentStateName(), "LevelUp");
    visual->SetEgg();
    // The Wings egg's model goes at the end of a frame, so counting the models earlier could still
    // find two.
    engine.RunFrame();
    EXPECT_TRUE(poof->isPlaying());
    EXPECT_EQ(ActiveDecorations(), std::vector<std::string>{"Crown"});
    EXPECT_EQ(spawn->childCount(), 1);
}

TEST_F(EggScreenTest, SetEggWithoutAnEggOrWithAnUnknownDecorationDoesNotDress) {
    engine.RunFrame();
    // With no egg remembered, SetEgg must return without throwing, placing a model or touching the
    // decorations.
    visual->SetEgg();  // nothing remembered yet
    EXPECT_EQ(spawn->childCount(), 0);
    EXPECT_EQ(ActiveDecorations().size(), 5u);  // as authored

    // The shared catalogue is const, so the test alters a copy. Entry 0 is the one made for None,
    // the entry that Wearing(None) leads to below.
    auto strange = std::make_shared<EggSO>(*looks);
    strange->EggObjects[0].Attachment = static_cast<EggAttachment>(9);
    visual->eggs = strange;
    // Stands outside the try block on purpose of the check: remembering the egg must succeed, and
    // only dressing it may reject the decoration.
    visual->SetEggVisual(Wearing(EggAttachment::None), EggAnimations::Intro, false);
    try {
        visual->SetEgg();
        ADD_FAILURE() << "an unknown decoration was accepted";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "Attachment");
    }
}

TEST_F(EggScreenTest, InitRefusesAnUnknownPlaceOrNoEgg) {
    engine.RunFrame();
    try {
        screen->Init(EpicMutant(), static_cast<EggUILocation>(2), EggAnimations::Intro);
        ADD_FAILURE() << "an unknown place was accepted";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "location");
    }
    // The place is checked before anything is shown, so a refused Init leaves the screen hidden.
    EXPECT_FALSE(screen->main->activeSelf());
    // The place is a known one here, so the exception can come only from the missing egg.
    EXPECT_THROW(screen->Init(nullptr, EggUILocation::Laboratory, EggAnimations::Intro),
                 ArgumentNullException);
}

TEST(EggSOLookup, FindsTheFirstEntryOfAKindOrNothing) {
    EggSO catalogue;
    for (EggType type : {EggType::OwlEgg, EggType::WolfEgg, EggType::OwlEgg}) {
        EggObject entry;
        entry.Type = type;
        // Numbers the entries 1, 2, 3 in the order they are added. OwlEgg is in the list as 1 and
        // 3, so a result of 1 proves that the first match wins.
        entry.Texture = static_cast<TextureId>(catalogue.EggObjects.size() + 1);
        catalogue.EggObjects.push_back(entry);
    }
    ASSERT_NE(catalogue.Egg(EggType::OwlEgg), nullptr);
    EXPECT_EQ(catalogue.Egg(EggType::OwlEgg)->Texture, 1u);
    EXPECT_EQ(catalogue.Egg(EggType::WolfEgg)->Texture, 2u);
    EXPECT_EQ(catalogue.Egg(EggType::SnakeEgg), nullptr);
}

class DNASaverTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }
    // The savers are never handed this store, yet their writes show up in it, so it has to exist
    // before a saver is used. Each test gets a new one.
    Testing::FakeStore store;
};

TEST_F(DNASaverTest, StrandsAreStoredByNameInOrderAndReadBack) {
    DNASaver saver;
    saver.Init();
    for (DNAType type : {DNAType::Love, DNAType::Atom, DNAType::Agility, DNAType::Strength})
        saver.SaveDNA(type);
    EXPECT_EQ(store.GetString("DNA_0"), "Love");
    EXPECT_EQ(store.GetString("DNA_3"), "Strength");

    // A second saver knows only what the store holds, so its Amount of 4 and the strands it
    // returns must come from Init and the stored keys.
    DNASaver next;
    next.Init();
    EXPECT_EQ(next.Amount, 4);
    EXPECT_EQ(next.Stored(), 4);  // reading them back leaves them stored
    std::vector<DNAType> read;
    for (int32_t i = 0; i < next.Amount; ++i)
        read.push_back(next.GetSavedDNA(i));
    // Love first is not the enumeration's order, so strands sorted by kind would fail here.
    EXPECT_EQ(read,
              (std::vector<DNAType>{DNAType::Love, DNAType::Atom, DNAType::Agility, DNAType::Strength}));
}

// Clear removes the names below the count, here DNA_0 and DNA_1, and sets the stored count to
// zero. A key past the count stays, and the next strand is numbered from 0 again.
TEST_F(DNASaverTest, ClearForgetsTheCountAndEveryStoredName) {
    DNASaver saver;
    saver.Init();
    saver.SaveDNA(DNAType::Atom);
    saver.SaveDNA(DNAType::Love);
    store.SetString("DNA_5", "Love");  // beyond the count: not the saver's
    saver.Clear();
    EXPECT_EQ(saver.Stored(), 0);
    // The count is stored in encoded form, so it is decoded before the comparison.
    EXPECT_EQ(Utils::DecodeStored<int32_t>(store.GetString("amountFilled"), "amountFilled"), 0);
    EXPECT_FALSE(store.HasKey("DNA_0"));
    EXPECT_FALSE(store.HasKey("DNA_1"));
    EXPECT_TRUE(store.HasKey("DNA_5"));
    saver.SaveDNA(DNAType::Strength);
    EXPECT_EQ(store.GetString("DNA_0"), "Strength");
}

TEST_F(DNASaverTest, OnlyExactNamesAreKindsAndAnythingElseReadsAsAtom) {
    const std::vector<std::pair<std::string, DNAType>> cases = {
        {"Atom", DNAType::Atom}, {"Agility", DNAType::Agility}, {"Strength", DNAType::Strength},
        {"Love", DNAType::Love}, {"love", DNAType::Atom},       {"Love ", DNAType::Atom},
        {"", DNAType::Atom},     {"2", DNAType::Atom},
    };
    for (const auto& [text, kind] : cases) {
        EXPECT_EQ(DNASaver::GetTypeFromString(text), kind) << text;
        // Tells a real match from the fallback: "love" reads as Atom, whose name differs from the
        // text, so a log line is expected, while "Atom" equals its kind's name and must log
        // nothing.
        bool exact = text == ToString(kind);
        std::vector<std::string> lines = Debug::TakeLines();
        if (exact)
            EXPECT_TRUE(lines.empty()) << text;
        else
            EXPECT_EQ(lines, std::vector<std::string>{"Has no value for: " + text}) << text;
    }
}

}  // namespace
}  // namespace Pelotrix
