/*
 * Checks the popup that shows a monster's card in the nursery. The fixture builds the popup with
 * an animation, one card view, a close button and two card assets, then runs a frame so that the
 * components have started. Each test calls FindCard with a monster and reads the outcome from the
 * view, the animation and the store.
 */
#include "nursery/NurselingCardController.h"

#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "foundation/Exceptions.h"
#include "platform/animation/Animation.h"

namespace Pelotrix {
namespace {

class NurselingCardControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, [](Scene&) {});
        engine.LoadSceneNow(0);
        Scene& scene = engine.scene();
        {
            Scene::CreationStep step(scene);
            GameObject& popupObject = scene.CreateObject("CardPopup");
            popupObject.AddComponent<CanvasGroup>();
            animation = &popupObject.AddComponent<Animation>();
            // The tests ask for these clips by name. At one second long, they are still playing
            // when a test checks them right after the call, as no frame runs in between.
            for (const char* clip : {"CardAppear", "CardClose"}) {
                AnimationClip made;
                made.name = clip;
                made.length = 1;
                animation->AddClip(made);
            }
            popup = &popupObject.AddComponent<NurselingCardController>();
            // The view is only made a child of the popup and is not assigned to it. The first test
            // checks that cardObject() returns this very view.
            view = &Testing::MakeCardView(scene, &popupObject.transform());
            GameObject& closeObject = scene.CreateObject("CardPopupClose", &popupObject.transform());
            closeObject.AddComponent<UiImage>();
            close = &closeObject.AddComponent<Button>();
            popup->button = close;
            // Cactus is at 0 and Owl at 1; the expectations use these positions.
            popup->cardSoList = {Testing::MakeCardSO(MobType::Cactus, DNAType::Strength),
                                 Testing::MakeCardSO(MobType::Owl, DNAType::Agility)};
        }
        engine.RunFrame();
    }

    // Counts the icons' own active flags, so the result does not depend on whether the popup above
    // them is visible.
    int StarsShown() const {
        int shown = 0;
        for (const Ref<GameObject>& icon : view->stars)
            shown += icon->activeSelf() ? 1 : 0;
        return shown;
    }

    Testing::FakeStore store;
    Engine engine;
    Animation* animation = nullptr;
    NurselingCardController* popup = nullptr;
    CardObject* view = nullptr;
    Button* close = nullptr;
};

TEST_F(NurselingCardControllerTest, ShowsTheMergedMonstersCardAtItsStarLevel) {
    popup->FindCard(DNAMain::Monster(MobType::Owl, DNAType::Agility, Stars::Three));
    EXPECT_EQ(popup->cardObject(), view);
    // Compares pointers: the view must hold the asset's own three-star card, picked by both kind
    // and level.
    EXPECT_EQ(view->card(), popup->cardSoList[1]->ThreeStars);
    EXPECT_EQ(view->card()->Type, MobType::Owl);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(view->nameTextMesh->text, "Owl");
    EXPECT_EQ(view->monster->texture, popup->cardSoList[1]->ThreeStars->MonsterSprite.texture);
    EXPECT_EQ(view->main->texture, 11u);
    EXPECT_TRUE(animation->IsPlaying("CardAppear"));

    // Called again without closing first, so everything from the Owl card has to be replaced. The
    // stars must drop from three to two, which fails if icons are only ever switched on.
    popup->FindCard(DNAMain::Monster(MobType::Cactus, DNAType::Strength, Stars::Two));
    EXPECT_EQ(view->card(), popup->cardSoList[0]->TwoStars);
    EXPECT_EQ(StarsShown(), 2);
    // Bars of a Strength card: Agility, Atom, Love.
    EXPECT_EQ(view->bars[0]->texture, 202u);
    EXPECT_EQ(view->bars[1]->texture, 201u);
    EXPECT_EQ(view->bars[2]->texture, 204u);
}

TEST_F(NurselingCardControllerTest, BindsNoFlagsAndLeavesTheButtonAlone) {
    // Set by hand to a known state, so that a change made by FindCard would show.
    view->GetComponent<Button>()->interactable = true;
    popup->FindCard(DNAMain::Monster(MobType::Owl, DNAType::Agility, Stars::One));
    EXPECT_TRUE(view->GetComponent<Button>()->interactable);
    // A flag key is the kind, the star and a suffix, here for the very card being shown. Neither
    // key may appear merely because the popup displayed it.
    EXPECT_FALSE(store.HasKey("OwlOne_card"));
    EXPECT_FALSE(store.HasKey("OwlOne_cardChosed"));
}

TEST_F(NurselingCardControllerTest, AKindOrLevelWithoutACardStillShowsThePopup) {
    // Wolf has no asset in the list, while Owl has one but no card for None. Both must end with an
    // empty view and not with an error.
    for (const DNAMain::Monster& monster : {DNAMain::Monster(MobType::Wolf, DNAType::Agility, Stars::Two),
                                            DNAMain::Monster(MobType::Owl, DNAType::Agility, Stars::None)}) {
        // Without this, the animation started in the first round would satisfy the check in the
        // second.
        animation->Stop();
        popup->FindCard(monster);
        EXPECT_EQ(view->card(), nullptr);
        EXPECT_TRUE(animation->IsPlaying("CardAppear"));
    }
}

TEST_F(NurselingCardControllerTest, AStarValueOutsideTheEnumerationIsRefused) {
    try {
        // Owl has an asset, so the refusal is due to the star alone. Compare None above, which is
        // accepted and only leaves the view empty.
        popup->FindCard(DNAMain::Monster(MobType::Owl, DNAType::Agility, static_cast<Stars>(5)));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "stars");
    }
}

TEST_F(NurselingCardControllerTest, TheCloseButtonPlaysTheClosingAnimation) {
    popup->FindCard(DNAMain::Monster(MobType::Owl, DNAType::Agility, Stars::One));
    // Works through the button given to the popup in SetUp, whose click must be connected by the
    // end of the first frame.
    close->OnPointerClick(PointerEventData{});
    EXPECT_TRUE(animation->IsPlaying("CardClose"));
}

}  // namespace
}  // namespace Pelotrix
