#include <gtest/gtest.h>

#include <memory>

#include "content/Scenes.h"
#include "foundation/FakeStore.h"
#include "incubation/CrashIncubators.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {
namespace {

// The crash scheduler comes with every location's services, so play anywhere counts towards
// the next crash and the location's screen shows the broken-incubator marker at once.
class CrashMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        RegisterScenes(*engine);
    }
    void TearDown() override { engine.reset(); }

    bool MarkerShown() { return engine->scene().FindActiveByName("IncubatorError") != nullptr; }

    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
};

TEST_F(CrashMarkerTest, FiveMinutesOfPlayInTheLaboratoryScheduleACrashItsScreenShows) {
    engine->LoadSceneNow(1);
    engine->RunFrame();
    ASSERT_NE(CrashIncubators::Instance(), nullptr);
    EXPECT_FALSE(MarkerShown());
    engine->RunFor(299);
    EXPECT_FALSE(MarkerShown());
    engine->RunFor(1.5);
    EXPECT_EQ(CrashIncubators::Instance()->AmountOfCrashes(), 1);
    EXPECT_TRUE(MarkerShown());

    // Opening the incubators applies it: one broken, none pending, the marker still up.
    engine->LoadSceneNow(2);
    engine->RunFrame();
    EXPECT_EQ(CrashIncubators::Instance()->AmountOfCrashes(), 0);
    EXPECT_EQ(CrashIncubators::Instance()->AmountOfCrashedIncubators(), 1);
    EXPECT_TRUE(MarkerShown());
}

TEST_F(CrashMarkerTest, TheMarkerShowsOnOpeningWhileAnIncubatorIsBroken) {
    for (int location : {1, 2}) {
        engine->LoadSceneNow(location);
        engine->RunFrame();
        EXPECT_FALSE(MarkerShown()) << location;
        CrashIncubators::Instance()->DestroyIncubator();
        EXPECT_TRUE(MarkerShown()) << location;
        engine->LoadSceneNow(location == 1 ? 2 : 1);
        engine->RunFrame();
        EXPECT_TRUE(MarkerShown()) << location;
        CrashIncubators::Instance()->GetAmountOfCrashes();
        for (int32_t i = CrashIncubators::Instance()->AmountOfCrashedIncubators(); i > 0; --i)
            CrashIncubators::Instance()->ReduceAmountOfCrashedIncubators();
        EXPECT_FALSE(MarkerShown()) << location;
    }
}

}  // namespace
}  // namespace Pelotrix::Content
