/*
 * Drives the card slots through the library: pressing a card view puts its card into the first
 * free slot, and tapping a slot gives the card back. The tests follow each step into the state
 * that has to agree with it, namely the saved slot strings and chosen flags, the level entries,
 * the row marks, the events and the haptics. Others watch the picture fly from the view to its
 * slot frame by frame. The last one rebuilds the registry from the saved strings, as a restart
 * would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "foundation/Exceptions.h"

namespace Pelotrix {
namespace {

using Testing::LibraryFixture;

// The order matters: a reopened library refills the slots in row order, and the restart test
// counts on Armadil, Bizun, CrabRed.
const std::vector<MobType> kKinds{MobType::Armadil, MobType::Bizun, MobType::CrabRed, MobType::Owl};

class CardSlotTest : public LibraryFixture {
protected:
    // Every kind is recorded at three stars before the library is built, so a test may press any
    // star level of these kinds.
    void BuildUnlocked() {
        for (MobType kind : kKinds)
            Record(kind, Stars::Three);
        Build(kKinds);
    }
    // A slot keeps its picture object even when empty and hides it through the alpha: 1 with a
    // card, 0 without.
    float Alpha(int index) const {
        return slots[static_cast<size_t>(index)]->cardInSlot->GetComponent<CanvasGroup>()->alpha;
    }
};

TEST_F(CardSlotTest, CardsLandInSlotOrderAndAreCounted) {
    BuildUnlocked();
    int choosed = 0;
    Subscription onChoosed(CardSlot::OnCardChoosed, [&] { ++choosed; });
    Press(MobType::Armadil, Stars::One);
    Press(MobType::Bizun, Stars::Two);
    Press(MobType::CrabRed, Stars::Three);

    EXPECT_EQ(SlotCard(0)->Type, MobType::Armadil);
    EXPECT_EQ(SlotCard(1)->Type, MobType::Bizun);
    EXPECT_EQ(SlotCard(2)->Type, MobType::CrabRed);
    EXPECT_EQ(choosed, 3);
    EXPECT_EQ(ChosenCount(), 3);
    EXPECT_EQ(SlotString(1), "Bizun,Two");
    EXPECT_EQ(SlotString(2), "CrabRed,Three");
    EXPECT_EQ(level->LevelTiles()[2].Type, MobType::CrabRed);
    // The level is the star count less one, so Three is stored as 2.
    EXPECT_EQ(level->LevelTiles()[2].level, 2);
    EXPECT_EQ(level->LevelTiles()[2].MobTile(), level->MobTile(MobType::CrabRed));
    EXPECT_EQ(Alpha(0), 1);
    EXPECT_EQ(Alpha(3), 0);
    EXPECT_FALSE(DataSaver::Instance()->CanPlayMahjong());
}

TEST_F(CardSlotTest, TappingASlotGivesItsCardBackAndFreesTheSlotForTheNextChoice) {
    BuildUnlocked();
    Press(MobType::Armadil, Stars::One);
    Press(MobType::Bizun, Stars::Two);
    Press(MobType::CrabRed, Stars::One);
    CardPtr given;
    int amountChanged = 0;
    Subscription onUnchoosed(CardSlot::OnCardUnchoosed, [&](CardPtr card) { given = card; });
    Subscription onAmount(DataSaver::OnCardAmountChanged, [&] { ++amountChanged; });
    // Throws away the haptics of the three presses, so that the check below sees the tap's alone.
    Haptics::TakePlayed();

    TapSlot(1);

    EXPECT_EQ(given, View(MobType::Bizun, Stars::Two)->card());
    EXPECT_TRUE(slots[1]->IsEmpty());
    EXPECT_EQ(Alpha(1), 0);
    EXPECT_EQ(ChosenCount(), 2);
    EXPECT_EQ(amountChanged, 1);
    // A freed slot is saved as the text "null", not as an empty string.
    EXPECT_EQ(SlotString(1), "null");
    EXPECT_FALSE(Flag("BizunTwo_cardChosed"));
    EXPECT_TRUE(RowUnmarked(MobType::Bizun));
    EXPECT_FALSE(View(MobType::Bizun, Stars::Two)->IsPicked());
    // Only the card given back is unmarked.
    EXPECT_TRUE(RowMarked(MobType::Armadil));
    EXPECT_TRUE(RowMarked(MobType::CrabRed));
    EXPECT_TRUE(Flag("ArmadilOne_cardChosed"));
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    // The emptied slot's level entry keeps its kind until a card fills the slot again.
    EXPECT_EQ(level->LevelTiles()[1].Type, MobType::Bizun);

    // Slots 1 and 3 are both free here. The lower one must be taken, which leaves slot 3 for the
    // next press.
    Press(MobType::Owl, Stars::One);
    EXPECT_EQ(SlotCard(1)->Type, MobType::Owl);
    EXPECT_EQ(level->LevelTiles()[1].Type, MobType::Owl);
    // The kind given back may be chosen again, at another star level too.
    Press(MobType::Bizun, Stars::Three);
    EXPECT_EQ(SlotCard(3), View(MobType::Bizun, Stars::Three)->card());
    EXPECT_EQ(ChosenCount(), 4);
}

TEST_F(CardSlotTest, TappingAnEmptySlotOnlyPlaysTheHaptic) {
    BuildUnlocked();
    Press(MobType::Armadil, Stars::One);
    int unchoosed = 0;
    Subscription onUnchoosed(CardSlot::OnCardUnchoosed, [&](CardPtr) { ++unchoosed; });
    Haptics::TakePlayed();

    TapSlot(2);

    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    EXPECT_EQ(unchoosed, 0);
    EXPECT_EQ(ChosenCount(), 1);
    EXPECT_EQ(SlotString(2), "null");
    EXPECT_EQ(SlotCard(0)->Type, MobType::Armadil);
}

TEST_F(CardSlotTest, HapticsFollowTheVibrationSetting) {
    BuildUnlocked();
    // Switched off after the library is built, so the setting has to take effect without a
    // rebuild.
    store.SetInt("vibration", 0);
    Press(MobType::Armadil, Stars::One);
    TapSlot(0);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
    EXPECT_TRUE(slots[0]->IsEmpty());
}

TEST_F(CardSlotTest, ASlotShowsTheStarsOfTheCardItHoldsNow) {
    BuildUnlocked();
    Press(MobType::Armadil, Stars::Three);
    // This reference outlives the tap and the next press, so the checks below look at the same
    // icons that showed three stars before.
    const auto& icons = slots[0]->cardInSlot->stars;
    EXPECT_TRUE(icons[2]->activeSelf());
    TapSlot(0);
    Press(MobType::Bizun, Stars::One);
    EXPECT_TRUE(icons[0]->activeSelf());
    // Icons 1 and 2 were lit by the three-star card, so showing one star has to switch them off as
    // well as light icon 0.
    EXPECT_FALSE(icons[1]->activeSelf());
    EXPECT_FALSE(icons[2]->activeSelf());
    EXPECT_EQ(slots[0]->cardInSlot->monster->texture, SlotCard(0)->MonsterSprite.texture);
    EXPECT_EQ(slots[0]->cardInSlot->main->texture, 11u);
    for (Stars bad : {Stars::None, static_cast<Stars>(-1)}) {
        try {
            slots[0]->cardInSlot->SetStars(bad);
            ADD_FAILURE() << "no error for " << static_cast<int>(bad);
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "stars");
        }
    }
}

TEST_F(CardSlotTest, TheCardPictureLogsItsKindStarsAndPicture) {
    BuildUnlocked();
    // Drops the lines logged while building, so a match can only come from the press.
    Debug::TakeLines();
    Press(MobType::Owl, Stars::Two);
    EXPECT_TRUE(LogHas(Debug::TakeLines(), "Owl Two monster_Owl"));
}

TEST_F(CardSlotTest, TheFlyInEndsExactlyOnTheSlotAtRestingScale) {
    BuildUnlocked();
    CardObject* view = View(MobType::Owl, Stars::One);
    // Taken before the press, as the start of the flight is measured against it.
    Vector3 from = view->transform().position();
    Transform& picture = slots[0]->cardInSlot->transform();
    Vector3 target = slots[0]->transform().position();
    // The ends must lie far apart, or being within 0.001 of one would say little about having left
    // the other.
    ASSERT_GT((target - from).Magnitude(), 1000);

    Press(MobType::Owl, Stars::One);
    EXPECT_TRUE(slots[0]->IsFlying());
    EXPECT_LT((picture.position() - from).Magnitude(), 1e-3f);  // starts on the view
    EXPECT_EQ(picture.localScale, Vector3::One());

    engine.RunFrames(10);
    ASSERT_TRUE(slots[0]->IsFlying());
    float travelled = (picture.position() - from).Magnitude() / (target - from).Magnitude();
    // The bounds are loose on purpose: after ten frames the picture must be clearly between the
    // two ends, whatever the easing.
    EXPECT_GT(travelled, 0.1f);
    EXPECT_LT(travelled, 0.9f);
    EXPECT_GT(picture.localScale.x, 0.6f);
    EXPECT_LT(picture.localScale.x, 1.0f);

    engine.RunFrames(30);
    EXPECT_FALSE(slots[0]->IsFlying());
    EXPECT_LT((picture.position() - target).Magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(picture.localScale.x, 0.6f);
    EXPECT_FLOAT_EQ(picture.localScale.y, 0.6f);
    EXPECT_FLOAT_EQ(picture.localScale.z, 0.6f);
}

TEST_F(CardSlotTest, GivingACardBackDuringItsFlightStopsTheFlight) {
    BuildUnlocked();
    Press(MobType::Owl, Stars::One);
    // Five frames is still mid-flight; the test above finds the picture flying after ten.
    engine.RunFrames(5);
    TapSlot(0);
    EXPECT_FALSE(slots[0]->IsFlying());
    Press(MobType::Armadil, Stars::One);
    // Long enough for the new flight to end. Both flights move the same picture, so one left over
    // from the Owl could pull it off its slot.
    engine.RunFrames(40);
    EXPECT_LT((slots[0]->cardInSlot->transform().position() - slots[0]->transform().position()).Magnitude(),
              1e-3f);
    EXPECT_EQ(SlotCard(0)->Type, MobType::Armadil);
}

TEST_F(CardSlotTest, ARestartRestoresTheSelectionTheSlotsShowedAfterARefill) {
    BuildUnlocked();
    Press(MobType::CrabRed, Stars::One);
    // Pressed in an order other than the row order, so the refill really moves cards between slots
    // and the saved strings have to follow.
    Press(MobType::Armadil, Stars::Two);
    Press(MobType::Bizun, Stars::Three);
    Reopen();  // refilled in row order: Armadil, Bizun, CrabRed
    ASSERT_EQ(SlotCard(0)->Type, MobType::Armadil);
    TapSlot(0);
    Press(MobType::Owl, Stars::One);  // into slot 0
    const std::vector<MobType> shown{SlotCard(0)->Type, SlotCard(1)->Type, SlotCard(2)->Type};
    ASSERT_EQ(shown, (std::vector<MobType>{MobType::Owl, MobType::Bizun, MobType::CrabRed}));

    // A restart before the library is opened again: a fresh selection asset and a fresh
    // registry that reads the saved slot strings.
    engine.LoadSceneNow(0);
    // The old registry must be gone before the new one is created, so that nothing held in memory
    // can stand in for the saved strings.
    for (GameObject* root : engine.scene().RootObjects())
        Object::DestroyImmediate(root);
    // The list opens with three kinds that were not chosen, so a match at entries 0 to 2 can't
    // come from the list order alone.
    auto fresh = Testing::MakeLevelEnv({MobType::Worm, MobType::Cactus, MobType::Spiderbat, MobType::Armadil,
                                        MobType::Bizun, MobType::CrabRed, MobType::Owl});
    {
        // The selection asset is assigned while the creation step is open; the braces close the
        // step before the frame runs.
        Scene::CreationStep step(engine.scene());
        engine.scene().CreateObject("DataSaver").AddComponent<DataSaver>().levelEnvSo = fresh;
    }
    engine.RunFrame();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(fresh->LevelTiles()[i].Type, shown[i]) << "level " << i;
    EXPECT_EQ(fresh->LevelTiles()[0].level, 0);
    EXPECT_EQ(fresh->LevelTiles()[1].level, 2);
}

}  // namespace
}  // namespace Pelotrix
