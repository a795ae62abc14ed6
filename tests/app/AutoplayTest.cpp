/*
 * Tests two helpers of the app: the rule check over a store and its log, and the chart drawing.
 * The rule cases are table-driven: each fills a fresh fake store, supplies log lines and names the
 * rule expected to break, if any. The chart tests draw an image, ask PlotAreaOf for the plot's
 * pixel corners at the same size, and probe colours at positions worked out from the data.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Invariants.h"
#include "app/autoplay/Plot.h"
#include "foundation/Egg.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"

namespace Pelotrix::App {
namespace {

// A well-formed stored egg. The incubator cases need one that decodes, so that only the count can
// be at fault.
std::string StoredEgg() {
    return Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One)));
}

struct InvariantCase {
    const char* name;
    // A plain function pointer, so a case's lambda can't capture anything; all it needs must come
    // through the store.
    void (*arrange)(Testing::FakeStore&);
    std::vector<std::string> log;
    std::optional<std::string> check;  // the rule reported broken, none when all hold
    // Text the violation's message must contain; not looked at when `check` is none.
    const char* mentions = "";
};

class InvariantsTest : public ::testing::TestWithParam<InvariantCase> {};

TEST_P(InvariantsTest, ReportsTheFirstBrokenRule) {
    const InvariantCase& c = GetParam();
    Testing::FakeStore store;
    c.arrange(store);
    std::optional<Violation> violation = CheckInvariants(store, c.log);
    if (!c.check) {
        // The streamed text is evaluated only if the expectation fails, which means a violation
        // exists, so the dereference never meets an empty optional.
        EXPECT_FALSE(violation.has_value()) << violation->check << ": " << violation->message;
        return;
    }
    // ASSERT ends the test here when there is no violation; the lines below dereference it.
    ASSERT_TRUE(violation.has_value());
    EXPECT_EQ(violation->check, *c.check);
    EXPECT_NE(violation->message.find(c.mentions), std::string::npos) << violation->message;
}

// The `name` of each case becomes part of the test's name, so it must be unique and made of
// letters and digits. In eggNotCounted the count key is never written and is expected to read as
// 0. The last two cases separate log lines: one reporting an exception breaks a rule, an ordinary
// error does not.
INSTANTIATE_TEST_SUITE_P(
    Autoplay, InvariantsTest,
    ::testing::Values(
        InvariantCase{"fresh", [](Testing::FakeStore&) {}, {}, std::nullopt},
        InvariantCase{"eggsCounted",
                      [](Testing::FakeStore& s) {
                          // Eggs in slots 1 and 3 match the count of 2: filled slots need not be
                          // adjacent.
                          s.SetString("Incubator1_egg", StoredEgg());
                          s.SetString("Incubator3_egg", StoredEgg());
                          s.SetString("Incubator2_egg", "");
                          s.SetString("amountOfFilledIncubators", Utils::EncodeBoxed(int32_t{2}));
                      },
                      {"Egg saved: OwlEgg"},
                      std::nullopt},
        InvariantCase{"countAheadOfEggs",
                      [](Testing::FakeStore& s) {
                          // One egg against a count of 2, so the message must give both numbers.
                          s.SetString("Incubator4_egg", StoredEgg());
                          s.SetString("amountOfFilledIncubators", Utils::EncodeBoxed(int32_t{2}));
                      },
                      {},
                      "filled incubators",
                      "amountOfFilledIncubators is 2 but 1"},
        InvariantCase{"eggNotCounted",
                      [](Testing::FakeStore& s) { s.SetString("Incubator2_egg", StoredEgg()); },
                      {},
                      "filled incubators",
                      "is 0 but 1"},
        InvariantCase{"cardsCounted",
                      [](Testing::FakeStore& s) {
                          s.SetString("0_monsterCard", "Owl,One");
                          // The text "null" marks a slot without a card: slots 0 and 4 make the 2
                          // counted below.
                          s.SetString("1_monsterCard", "null");
                          s.SetString("4_monsterCard", "Wolf,Two");
                          s.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{2}));
                      },
                      {},
                      std::nullopt},
        InvariantCase{"slotNotCounted",
                      [](Testing::FakeStore& s) {
                          s.SetString("3_monsterCard", "Owl,One");
                          s.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{0}));
                      },
                      {},
                      "chosen cards",
                      "amountOfChosedCards is 0 but 1"},
        InvariantCase{"cutStream",
                      [](Testing::FakeStore& s) {
                          std::string whole = Utils::EncodeBoxed(int32_t{5});
                          // Eight characters are two whole Base64 quads, so the text keeps a valid
                          // length while the stream inside ends early.
                          s.SetString("coins_", whole.substr(0, whole.size() - 8));
                      },
                      {},
                      "stored value",
                      "\"coins_\""},
        InvariantCase{
            "countOfAnotherType",
            [](Testing::FakeStore& s) { s.SetString("amountOfChosedCards", Utils::EncodeBoxed(true)); },
            {},
            "stored value",
            "amountOfChosedCards"},
        InvariantCase{"exceptionLogged",
                      [](Testing::FakeStore&) {},
                      {"Egg saved: OwlEgg", "Exception in Incubator.Update on 'Incubator1': boom"},
                      "exception",
                      "Incubator1"},
        InvariantCase{"plainErrorIsNoException",
                      [](Testing::FakeStore&) {},
                      {"Scene with build index 9 is not registered"},
                      std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// Where a chart puts its data: the plot area's corners in data units are known, so a series'
// colour must show near its points and nowhere near where it has none.
class PlotTest : public ::testing::Test {
protected:
    // Truncates the point to a pixel and searches the 7 by 7 square around it, which absorbs
    // rounding and line width. Each channel must be within 0.05, so blended edge pixels may not
    // match. Coordinates are not checked against the image, so pass points at least 3 pixels
    // inside it.
    static bool ColourNear(const Image& image, float x, float y, Color colour) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                Color c = image.GetPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                if (std::abs(c.r - colour.r) < 0.05f && std::abs(c.g - colour.g) < 0.05f &&
                    std::abs(c.b - colour.b) < 0.05f)
                    return true;
            }
        return false;
    }
    const Color red = Color::FromRgb(0xd04a3b);
};

TEST_F(PlotTest, ALineRunsThroughItsPointsOnRoundedAxes) {
    // 0..10 on both axes: the rounded axes end exactly there.
    Image image = DrawLineChart("t", "x", "y", {{"rising", red, {{0, 0}, {10, 10}}}}, 600, 400);
    ASSERT_EQ(image.Width(), 600);
    // Must be given the same size as the image, or the probes land in the wrong places.
    PlotArea area = PlotAreaOf(600, 400);
    float midX = (area.left + area.right) / 2, midY = (area.top + area.bottom) / 2;
    // The middle of the area is data point (5, 5), which lies on the line.
    EXPECT_TRUE(ColourNear(image, midX, midY, red));
    // Just inside the corner for (10, 10). The search reaches 3 pixels, so at 4 pixels in it stays
    // off the area's edges.
    EXPECT_TRUE(ColourNear(image, area.right - 4, area.top + 4, red));
    // The other two corners lie well off the diagonal. Finding red there would mean a flipped axis
    // or a filled area.
    EXPECT_FALSE(ColourNear(image, area.right - 20, area.bottom - 20, red));
    EXPECT_FALSE(ColourNear(image, area.left + 20, area.top + 20, red));
}

TEST_F(PlotTest, BarsStandInProportionToTheirValues) {
    Image image = DrawBarChart("t", "y", {{"won", 10, red}, {"lost", 5, red}}, 600, 400);
    PlotArea area = PlotAreaOf(600, 400);
    // Two bars share the width equally, so their centres lie at 0.5 and 1.5 slots from the left.
    float slot = (area.right - area.left) / 2;
    float height = area.bottom - area.top;
    float firstX = area.left + slot / 2, secondX = area.left + slot * 1.5f;
    // Heights are measured down from the top. With 10 at the top of the axis, the bar of 5 starts
    // at 0.5: a probe at 0.4 must miss it and one at 0.6 must hit it, while the bar of 10 already
    // shows at 0.1.
    EXPECT_TRUE(ColourNear(image, firstX, area.top + height * 0.1f, red));
    EXPECT_FALSE(ColourNear(image, secondX, area.top + height * 0.4f, red));
    EXPECT_TRUE(ColourNear(image, secondX, area.top + height * 0.6f, red));
}

TEST_F(PlotTest, ChartsWithoutDataStillDrawTheirFrame) {
    // Two kinds of emptiness: a series that has no points, and below it a chart that has no bars
    // at all. Neither offers a value to take an axis range from.
    Image lines = DrawLineChart("t", "x", "y", {{"none", red, {}}}, 600, 400);
    Image bars = DrawBarChart("t", "y", {}, 600, 400);
    PlotArea area = PlotAreaOf(600, 400);
    // Pointers, because a braced list of Image values would copy both.
    for (const Image* image : {&lines, &bars}) {
        Color axis =
            image->GetPixel(static_cast<int>(area.left), static_cast<int>((area.top + area.bottom) / 2));
        // The pixel halfway down the left edge must be dark, as the axis is; a light background
        // would exceed 0.3.
        EXPECT_LT(axis.r, 0.3f);
    }
}

}  // namespace
}  // namespace Pelotrix::App
