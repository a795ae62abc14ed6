/*
 * Checks the egg kinds from their table of looks, through the pictures drawn from it, to the
 * animated model. The picture tests call the drawing functions directly and compare pixels, or
 * compare texture ids to see that a kind keeps one texture. The model tests get a started rig from
 * the fixture, whose event handlers write into one list shared by the eggs of that test. Time then
 * moves in two ways: stepping the animator moves only that egg's clip, to land just before or
 * after a moment, while running the engine also handles triggers and moves the monster's reveal.
 */
#include "content/art/EggModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/art/MonsterModel.h"
#include "foundation/Exceptions.h"
#include "foundation/FakeStore.h"
#include "laboratory/DNACalculator.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"

namespace Pelotrix::Content::Art {
namespace {

using DNAMain::EggAttachment;
using DNAMain::EggType;
using DNAMain::Rare;

// Kinds come in enum order from 0, so a kind's position in the result equals its enum value. The
// portrait test relies on this when it picks a picture with the EggType cast to an index.
std::vector<EggType> AllEggs() {
    std::vector<EggType> out;
    for (int i = 0; i < EnumCount<EggType>(); ++i)
        out.push_back(static_cast<EggType>(i));
    return out;
}

class EggModelTest : public ::testing::Test {
protected:
    // One egg, started and counting the events its clips raise.
    EggRig& Egg(EggType type) {
        GameObject& root = BuildEggModel(engine.scene(), type);
        EggRig& rig = *root.GetComponent<EggRig>();
        // The handlers go on before the first frame, so an event raised while the egg starts is
        // recorded too. They append names in the order raised, which lets a test check sequence as
        // well as count.
        rig.OnSetEgg.Add([this] { events.push_back("SetEgg"); });
        rig.OnChange.Add([this] { events.push_back("Change"); });
        rig.OnMonsterAppeared.Add([this] { events.push_back("MonsterAppeared"); });
        engine.RunFrame();
        return rig;
    }

    // Declared before the engine, so the store exists when the engine is constructed and outlives
    // it on destruction.
    Testing::FakeStore store;
    Engine engine;
    std::vector<std::string> events;
};

TEST_F(EggModelTest, LooksAgreeWithTheEggCatalogue) {
    DNACalculator calculator;
    calculator.Init();
    // Equal sizes close the gap the loop leaves: the loop finds a look for each catalogue egg, and
    // the count shows there is no look left over without an egg.
    ASSERT_EQ(calculator.Eggs().size(), EggLooks().size());
    for (const auto& egg : calculator.Eggs()) {
        const EggLook& look = EggLookOf(egg->EggType());
        EXPECT_EQ(look.type, egg->EggType());
        EXPECT_EQ(look.rare, egg->Rare()) << ToString(egg->EggType());
        // The monster inside is drawn in the colours of the same DNA kind.
        EXPECT_EQ(MonsterDnaType(egg->Monster()->Type()), egg->Monster()->DnaType())
            << ToString(egg->EggType());
    }
    // A set drops repeats, so its size is the number of different values in use: five decorations
    // plus none make 6.
    std::set<EggAttachment> used;
    for (const EggLook& look : EggLooks())
        used.insert(look.attachment);
    EXPECT_EQ(used.size(), 6u) << "every decoration, and none, is worn by some kind";
}

TEST_F(EggModelTest, ShellsDifferPerKindAndRareKindsWearTrim) {
    std::vector<Image> shells;
    for (EggType type : AllEggs())
        shells.push_back(DrawEggShell(type, 64, 32));
    // Starting j at i + 1 compares each pair once and no shell with itself; three shells would
    // give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < shells.size(); ++i)
        for (size_t j = i + 1; j < shells.size(); ++j)
            EXPECT_NE(shells[i].Pixels(), shells[j].Pixels()) << i << " and " << j;

    // The trim band runs round the middle: gold for Epic and Legendary, silver for Rare, none below.
    auto middle = [](EggType type) { return DrawEggShell(type, 64, 32).GetPixel(3, 16); };
    // On the 0 to 1 scale this gold has red 0.96 and blue 0.09. Blue tells it best from other
    // colours: being more than 0.3 away from it means a blue above about 0.39, since it cannot go
    // that far below.
    const Color gold = Color::FromRgb(0xF5C518);
    EXPECT_EQ(EggLookOf(EggType::BizunEgg).rare, Rare::Epic);
    EXPECT_LT(std::abs(middle(EggType::BizunEgg).r - gold.r) + std::abs(middle(EggType::BizunEgg).b - gold.b),
              0.2f);
    EXPECT_EQ(EggLookOf(EggType::CrabRedEgg).rare, Rare::Common);
    EXPECT_GT(std::abs(middle(EggType::CrabRedEgg).b - gold.b), 0.3f);
    // Asking twice for one kind must give the same id, so eggs of a kind share a texture; two
    // kinds must not share one.
    EXPECT_EQ(EggShellTexture(EggType::OwlEgg), EggShellTexture(EggType::OwlEgg));
    EXPECT_NE(EggShellTexture(EggType::OwlEgg), EggShellTexture(EggType::WolfEgg));
    // The shell is drawn when first shown, as the kind's own picture.
    TextureId owl = EggShellTexture(EggType::OwlEgg);
    // Resolving the id yields the registered picture, which must equal a fresh drawing at the
    // default size, byte for byte.
    const TextureRegistry::Entry* entry = TextureRegistry::Default().Resolve(owl);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->image.Pixels(), DrawEggShell(EggType::OwlEgg).Pixels());
}

// The portrait is the egg seen from the front: its own shell wrapped round an egg outline on a
// clear ground, so kinds tell apart in a flat picture as they do in the model.
TEST_F(EggModelTest, PortraitsShowEachKindsOwnShellInAnEggOutline) {
    std::vector<Image> portraits;
    for (EggType type : AllEggs())
        portraits.push_back(DrawEggPortrait(type, 75, 100));
    for (size_t i = 0; i < portraits.size(); ++i)
        for (size_t j = i + 1; j < portraits.size(); ++j)
            EXPECT_NE(portraits[i].Pixels(), portraits[j].Pixels()) << i << " and " << j;

    // Clear corners, an opaque body, narrower above than below as an egg is.
    const Image& owl = portraits[static_cast<size_t>(EggType::OwlEgg)];
    // The corners of a 75 by 100 picture, whose last column is 74 and last row 99.
    for (auto [x, y] : {std::pair{0, 0}, {74, 0}, {0, 99}, {74, 99}})
        EXPECT_EQ(owl.GetPixel(x, y).a, 0.0f) << x << "," << y;
    EXPECT_GT(owl.GetPixel(37, 60).a, 0.99f);
    auto width = [&](int y) {
        int n = 0;
        for (int x = 0; x < 75; ++x)
            n += owl.GetPixel(x, y).a > 0.5f;
        return n;
    };
    // Rows count downwards, and 24 and 76 lie about equally far from the top and bottom. A plain
    // ellipse would be equally wide at both and fail; an egg is wider at the lower one.
    EXPECT_LT(width(24), width(76));

    // The body carries the shell's colour: a pale kind stays light, a dark one dark.
    auto light = [](const Image& image) {
        // Averages red + green + blue, so the result runs from 0 to 3 and the limit 1.8 means a
        // mean channel of 0.6. Only opaque pixels count, as the clear ground and soft edges would
        // shift the average. With no opaque pixel it gives 0 instead of dividing by zero.
        float sum = 0;
        int n = 0;
        for (int y = 40; y < 90; ++y)
            for (int x = 20; x < 55; ++x)
                if (Color c = image.GetPixel(x, y); c.a > 0.99f) {
                    sum += c.r + c.g + c.b;
                    ++n;
                }
        return n > 0 ? sum / n : 0.0f;
    };
    EXPECT_GT(light(portraits[static_cast<size_t>(EggType::GhostEgg)]), 1.8f);
    EXPECT_LT(light(portraits[static_cast<size_t>(EggType::DarkDragonEgg)]), 1.5f);

    EXPECT_EQ(EggPortrait(EggType::OwlEgg), EggPortrait(EggType::OwlEgg));
    EXPECT_NE(EggPortrait(EggType::OwlEgg), EggPortrait(EggType::WolfEgg));
    EXPECT_THROW(DrawEggPortrait(EggType::OwlEgg, 4, 100), ArgumentOutOfRangeException);
}

// Wings, spikes, horns and crowns stay inside the picture with a clear margin all round, so a
// portrait never reads as cut off at its frame.
TEST_F(EggModelTest, PortraitsKeepAClearMarginOnEverySide) {
    for (auto [width, height] : {std::pair{240, 320}, std::pair{75, 100}}) {
        // Integer percentages round down: 240 by 320 asks for 12 clear columns and 6 clear rows on
        // each side, 75 by 100 for 3 and 2.
        const int side = width * 5 / 100;
        const int end = height * 2 / 100;
        for (EggType type : AllEggs()) {
            SCOPED_TRACE(std::to_string(static_cast<int>(type)) + " at " + std::to_string(width));
            const Image portrait = DrawEggPortrait(type, width, height);
            int inked = 0;
            // The bounds start inside out, so the first inked pixel sets all four. A blank picture
            // would leave them so and pass the margin checks; the ink count below is what catches
            // it.
            int left = width, right = -1, top = height, bottom = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (portrait.GetPixel(x, y).a > 0.02f) {
                        ++inked;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GE(left, side);
            // The largest column allowed is 227 at width 240, which leaves 228 to 239 clear: 12
            // columns, as many as on the left.
            EXPECT_LT(right, width - side);
            EXPECT_GE(top, end);
            EXPECT_LT(bottom, height - end);
            EXPECT_GT(inked, width * height / 4);
        }
    }
}

TEST_F(EggModelTest, EachKindShowsOnlyItsDecorationAndRarity) {
    for (EggType type : AllEggs()) {
        SCOPED_TRACE(ToString(type));
        const EggLook& look = EggLookOf(type);
        EggRig& rig = Egg(type);
        // None has no object of its own, so a kind without decoration must show all five switched
        // off.
        const std::pair<EggAttachment, GameObject*> decorations[] = {
            {EggAttachment::Wings, rig.wings.Get()},
            {EggAttachment::Horns, rig.horns.Get()},
            {EggAttachment::Spikes, rig.spikes.Get()},
            {EggAttachment::Leaf, rig.leaf.Get()},
            {EggAttachment::Crown, rig.crown.Get()}};
        for (const auto& [kind, object] : decorations) {
            ASSERT_NE(object, nullptr);
            // Active in the hierarchy also needs each parent active, so this tests what is really
            // shown and not just the object's own switch.
            EXPECT_EQ(object->activeInHierarchy(), kind == look.attachment) << ToString(kind);
        }
        EXPECT_EQ(rig.shell->material.texture, EggShellTexture(type));
        // The comparison depends on Rare being declared in rising order. A kind of rarity Rare has
        // its silver band in the shell picture only, without the trim object or the sparkle.
        EXPECT_EQ(rig.rareTrim->activeSelf(), look.rare >= Rare::Epic);
        EXPECT_EQ(rig.sparkle->activeSelf(), look.rare >= Rare::Epic);
        EXPECT_TRUE(rig.egg->activeSelf());
        EXPECT_FALSE(rig.eggCut->activeSelf());
    }
    EggRig& rig = Egg(EggType::OwlEgg);
    // Attachments run from 0 to 5, so 6 is the first value past the end, as 23 is for the egg
    // kinds.
    EXPECT_THROW(rig.ShowAttachment(static_cast<EggAttachment>(6)), ArgumentOutOfRangeException);
    EXPECT_THROW(EggLookOf(static_cast<EggType>(23)), ArgumentOutOfRangeException);
}

// A state is found by the text of its enumerator, so an enumerator and its animator state must be
// renamed together.
TEST_F(EggModelTest, AnimatorHasAStateForEveryEggAnimation) {
    EggRig& rig = Egg(EggType::WolfEgg);
    ASSERT_TRUE(rig.animator);
    for (int i = 0; i < EnumCount<EggAnimations>(); ++i)
        EXPECT_TRUE(rig.animator->HasState(ToString(static_cast<EggAnimations>(i))));
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
}

TEST_F(EggModelTest, StatesRunIntoIdleAndCrackingHolds) {
    struct Case {
        EggAnimations animation;
        float length;
        const char* after;
    };
    const Case cases[] = {{EggAnimations::Intro, EggTimes::IntroLength, "Idle"},
                          {EggAnimations::LevelUp, EggTimes::LevelUpLength, "Idle"},
                          {EggAnimations::Jump, EggTimes::JumpLength, "Idle"},
                          {EggAnimations::Cracking, EggTimes::CrackingLength, "Cracking"}};
    for (const Case& c : cases) {
        EggRig& rig = Egg(EggType::OwlEgg);
        ASSERT_TRUE(rig.PlayAnimation(c.animation));
        EXPECT_EQ(rig.animator->currentStateName(), ToString(c.animation));
        rig.animator->Step(c.length * 0.9f);
        EXPECT_EQ(rig.animator->currentStateName(), ToString(c.animation));
        // Together the two steps reach 1.1 times the length: a 2 second clip is checked at 1.8 and
        // again at 2.2. Cracking names itself as its successor, because an opened egg must not
        // fall back to the whole one.
        rig.animator->Step(c.length * 0.2f);
        EXPECT_EQ(rig.animator->currentStateName(), c.after) << ToString(c.animation);
    }
}

TEST_F(EggModelTest, IntroAndLevelUpSetTheEggAtTheirFixedTimes) {
    struct Case {
        EggAnimations animation;
        float at;
    };
    for (const Case& c : {Case{EggAnimations::Intro, EggTimes::IntroSetEgg},
                          Case{EggAnimations::LevelUp, EggTimes::LevelUpSetEgg}}) {
        // The list still holds the SetEgg of the case before, which would fail the check for
        // emptiness.
        events.clear();
        EggRig& rig = Egg(EggType::CrabRedEgg);
        rig.PlayAnimation(c.animation);
        // The two steps bracket the event, from 0.02 seconds before its time to 0.02 after, so
        // moving it by more than that fails the test.
        rig.animator->Step(c.at - 0.02f);
        EXPECT_TRUE(events.empty()) << ToString(c.animation);
        rig.animator->Step(0.04f);
        EXPECT_EQ(events, std::vector<std::string>{"SetEgg"}) << ToString(c.animation);
        rig.animator->Step(3);
        EXPECT_EQ(events.size(), 1u) << "once per play";
    }
}

TEST_F(EggModelTest, SetEggShowsTheLookOfTheKindItWasToldAbout) {
    EggRig& rig = Egg(EggType::CrabRedEgg);
    // Setting the type alone changes nothing on screen; the clip's SetEgg moment reads it and
    // applies shell, crown and sparkle together.
    rig.type = EggType::SnakeEgg;  // an upgrade: the new kind shows at the level-up's moment
    rig.PlayAnimation(EggAnimations::LevelUp);
    rig.animator->Step(EggTimes::LevelUpSetEgg - 0.05f);
    EXPECT_EQ(rig.shell->material.texture, EggShellTexture(EggType::CrabRedEgg));
    EXPECT_FALSE(rig.crown->activeSelf());
    rig.animator->Step(0.1f);
    EXPECT_EQ(rig.shell->material.texture, EggShellTexture(EggType::SnakeEgg));
    EXPECT_TRUE(rig.crown->activeSelf());
    EXPECT_TRUE(rig.sparkle->activeSelf());
}

TEST_F(EggModelTest, TapCracksTheEggAndTheMonsterRisesOut) {
    EggRig& rig = Egg(EggType::OwlEgg);
    // The monster hangs under the spawn point, so the spawn's scale hides it at zero and reveals
    // it as it grows, without touching the monster itself.
    GameObject& monster =
        BuildMonsterModel(engine.scene(), MobType::Owl, Stars::One, &rig.monsterSpawn->transform());
    rig.PlayAnimation(EggAnimations::Intro);
    engine.RunFor(EggTimes::IntroLength + 0.2);
    ASSERT_EQ(rig.animator->currentStateName(), "Idle");
    EXPECT_EQ(rig.monsterSpawn->transform().localScale, Vector3::Zero()) << "hidden inside the egg";
    // Drops the SetEgg raised by the intro, so the list holds only what the tap causes.
    events.clear();

    // A tap only sets a trigger; the next frame's animator update consumes it and enters Cracking.
    rig.Tap();
    EXPECT_TRUE(rig.animator->IsTriggerSet("tap"));
    engine.RunFrame();
    EXPECT_EQ(rig.animator->currentStateName(), "Cracking");
    EXPECT_FALSE(rig.animator->IsTriggerSet("tap")) << "consumed";

    rig.animator->Step(EggTimes::CrackingChange - 0.05f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(rig.egg->activeSelf());
    rig.animator->Step(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"Change"});
    EXPECT_FALSE(rig.egg->activeSelf());
    EXPECT_TRUE(rig.eggCut->activeSelf());
    EXPECT_TRUE(rig.crackPuff->isPlaying());

    engine.RunFor(0.7);  // the reveal runs on its own clock
    EXPECT_GT(rig.monsterSpawn->transform().localScale.x, 0.5f);
    EXPECT_TRUE(monster.activeInHierarchy());
    rig.animator->Step(EggTimes::CrackingMonsterAppeared - EggTimes::CrackingChange);
    EXPECT_EQ(events, (std::vector<std::string>{"Change", "MonsterAppeared"}));

    // A second tap while cracking does not start the crack over.
    rig.Tap();
    engine.RunFrame();
    EXPECT_EQ(rig.animator->currentStateName(), "Cracking");
    // A restarted crack would have its state time back near zero, so a time past the monster's
    // appearance shows that the clip went on.
    EXPECT_GT(rig.animator->stateTime(), EggTimes::CrackingMonsterAppeared);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(EggModelTest, ANewIntroMakesACrackedEggWholeAgain) {
    EggRig& rig = Egg(EggType::BombEgg);
    rig.PlayAnimation(EggAnimations::Cracking);
    rig.animator->Step(EggTimes::CrackingLength);
    engine.RunFor(0.8);
    ASSERT_FALSE(rig.egg->activeSelf());
    // No frame or step follows before the checks, so the reset has to happen within PlayAnimation
    // itself and not at a later moment of the intro.
    rig.PlayAnimation(EggAnimations::Intro);
    EXPECT_TRUE(rig.egg->activeSelf());
    EXPECT_FALSE(rig.eggCut->activeSelf());
    EXPECT_EQ(rig.monsterSpawn->transform().localScale, Vector3::Zero());
}

TEST_F(EggModelTest, EventsAfterTheEggIsGoneDoNothing) {
    EggRig& rig = Egg(EggType::OwlEgg);
    // Fetched first, because the rig may not be used once destroyed. Only the rig component goes;
    // the animator stays and can still be stepped.
    Animator* animator = rig.animator.Get();
    rig.PlayAnimation(EggAnimations::Cracking);
    Object::Destroy(&rig);
    engine.RunFrame();
    // One step over the whole clip passes both the Change and the MonsterAppeared moment, so each
    // would reach for the rig that is gone.
    animator->Step(EggTimes::CrackingLength);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Pelotrix::Content::Art
