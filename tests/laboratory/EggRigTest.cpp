/*
 * Checks that an EggRig turns an egg kind into a visible look. The test sets `type` and calls
 * SetEggStep; the rig asks its `lookOf` callback for the look, puts the shell texture on, switches
 * horns, wings and trim, and raises OnSetEgg once. ApplyLook is also called directly, with no
 * callback set.
 */
#include "laboratory/EggRig.h"

#include <gtest/gtest.h>

#include "foundation/Exceptions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Pelotrix {
namespace {

using DNAMain::EggAttachment;
using DNAMain::EggType;
using DNAMain::Rare;

// A rig on bare parts, its looks given by the test as the art gives them to a built model.
class EggRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = engine.scene().CreateObject("Egg");
        rig = &root.AddComponent<EggRig>();
        GameObject& shellObject = engine.scene().CreateObject("Shell", &root.transform());
        rig->shell = &shellObject.AddComponent<MeshRenderer>();
        rig->horns = &engine.scene().CreateObject("horns", &root.transform());
        rig->wings = &engine.scene().CreateObject("wings", &root.transform());
        rig->rareTrim = &engine.scene().CreateObject("RareTrim", &root.transform());
    }

    Engine engine;
    EggRig* rig = nullptr;
};

TEST_F(EggRigTest, AKindChangeShowsTheLookItsBuilderGives) {
    struct Case {
        EggType type;
        EggRigLook look;
        bool horns, wings, trim;
    };
    // The rows run on one rig, so the Owl row also proves that the horns and trim of the row
    // before are switched off. The trim is expected for Epic, but not for Common or Rare.
    const Case cases[] = {
        {EggType::BizunEgg,
         {EggAttachment::Horns, Rare::Epic, Color::White(), Color::Black(), 7},
         true,
         false,
         true},
        {EggType::OwlEgg,
         {EggAttachment::Wings, Rare::Common, Color::White(), Color::Black(), 9},
         false,
         true,
         false},
        {EggType::CrabRedEgg,
         {EggAttachment::None, Rare::Rare, Color::White(), Color::Black(), 11},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The callback refers to the current row, so it is replaced in each round before
        // SetEggStep asks for a look.
        rig->lookOf = [&c](EggType asked) {
            EXPECT_EQ(asked, c.type);
            return c.look;
        };
        rig->type = c.type;
        int raised = 0;
        // The handler refers to the local `raised` and must be removed before the round ends.
        HandlerId counting = rig->OnSetEgg.Add([&raised] { ++raised; });
        rig->SetEggStep();
        rig->OnSetEgg.Remove(counting);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(rig->shell->material.texture, c.look.shell);
        EXPECT_EQ(rig->horns->activeSelf(), c.horns);
        EXPECT_EQ(rig->wings->activeSelf(), c.wings);
        EXPECT_EQ(rig->rareTrim->activeSelf(), c.trim);
    }
}

TEST_F(EggRigTest, WithoutALookOnlyTheKindChanges) {
    rig->shell->material.texture = 5;
    rig->ApplyLook(EggType::WolfEgg);
    EXPECT_EQ(rig->type, EggType::WolfEgg);
    EXPECT_EQ(rig->shell->material.texture, 5u);
    // A value outside the enumeration must throw rather than count as no attachment.
    EXPECT_THROW(rig->ShowAttachment(static_cast<EggAttachment>(6)), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Pelotrix
