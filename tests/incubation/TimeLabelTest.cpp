/*
 * Checks the label that rises from an incubator when a tap shortens its time, and the click of a
 * separate button. The labels come from a pool of four that lie inactive in the scene, so the
 * tests tell a label in use by whether it is active.
 */
#include <gtest/gtest.h>

#include "IncubationFixture.h"
#include "incubation/IncubatorButton.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;

class TimeLabelTest : public IncubationTest {
protected:
    std::vector<Incubator::SubstractTimeParticle*> Rising() {
        std::vector<Incubator::SubstractTimeParticle*> out;
        // The search includes inactive objects, because waiting labels stay in the scene; the
        // check below then keeps those in use.
        for (auto* label : engine->scene().FindObjectsOfType<Incubator::SubstractTimeParticle>(true))
            if (label->gameObject().activeInHierarchy())
                out.push_back(label);
        return out;
    }
};

TEST_F(TimeLabelTest, ATapShowsALabelRisingTenUnitsOverOneSecondThenBackToThePool) {
    PlaceEgg(Rare::Rare);
    Inc(1).transform().localPosition = {100, 200, 0};
    Tap(1);
    auto rising = Rising();
    ASSERT_EQ(rising.size(), 1u);
    auto* label = rising[0];
    EXPECT_NEAR(label->transform().position().y, 200, 1e-4);

    Run(0.5);
    // Half of the ten units after half of the second. The tolerance of 0.2 units allows for 0.02 s
    // of frame timing.
    EXPECT_NEAR(label->transform().position().y, 205, 0.2);
    EXPECT_NEAR(label->transform().position().x, 100, 1e-4);
    EXPECT_NEAR(label->textMesh->color.a, 0.5f, 0.02f);  // the default curve fades linearly

    Run(0.6);
    EXPECT_TRUE(Rising().empty());
    EXPECT_EQ(engine->scene().FindObjectsOfType<Incubator::SubstractTimeParticle>(true).size(), 4u);
}

TEST_F(TimeLabelTest, AFifthTapWhileFourRiseShowsNoLabelButTakesItsTime) {
    PlaceEgg(Rare::Rare);
    float before = Inc(1).timer()->RemainingSeconds();
    for (int i = 0; i < 4; ++i)
        Tap(1);
    EXPECT_EQ(Rising().size(), 4u);
    EXPECT_THROW(Tap(1), std::runtime_error);  // the pool's no-free-element error
    EXPECT_EQ(Rising().size(), 4u);
    // Five taps at 10 s each: the fifth takes its time before the missing label raises the error.
    EXPECT_FLOAT_EQ(Inc(1).timer()->RemainingSeconds(), before - 50);
}

TEST(IncubatorButtonTest, AClickOnlySaysHi) {
    Engine engine;
    Debug::TakeLines();
    GameObject::Create("Button").AddComponent<Incubator::IncubatorButton>().OnPointerClick({});
    EXPECT_EQ(Debug::TakeLines(), std::vector<std::string>{"Hi"});
}

}  // namespace
}  // namespace Pelotrix::Testing
