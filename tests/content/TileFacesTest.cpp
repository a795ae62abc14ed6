#include "content/MahjongTileFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "content/TileLookMeasures.h"
#include "content/art/MonsterDesign.h"
#include "foundation/EnumTraits.h"

namespace Pelotrix::Content {
namespace {

using namespace Testing::TileLookMeasures;

// Past this CIEDE2000 difference two backgrounds read as different colours at a glance;
// blue-weak sight, the rarest, is allowed a little less.
constexpr double kFarApart = 20;
constexpr double kFarApartBlueWeak = 15;
// Two marks of different shapes differ in at least this share of their ink.
constexpr double kOtherShape = 0.25;

std::string Names(const std::vector<MobType>& kinds) {
    std::string names;
    for (MobType kind : kinds)
        names += ToString(kind) + " ";
    return names;
}

// Choices of five cards: runs of the catalogue, kinds of one DNA family (one colour family in
// their portraits), a kind chosen twice, and seeded random picks.
std::vector<std::vector<MobType>> Selections() {
    const std::vector<MobType>& all = Art::MonsterKinds();
    std::vector<std::vector<MobType>> selections;
    for (size_t first = 0; first + 5 <= all.size(); first += 5)
        selections.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(first),
                                all.begin() + static_cast<std::ptrdiff_t>(first + 5));
    selections.push_back({MobType::Wolf, MobType::Snake, MobType::Ghost, MobType::Owl, MobType::Worm});
    selections.push_back({MobType::Owl, MobType::Wolf, MobType::Owl, MobType::Snake, MobType::Fairy});
    std::mt19937 random(21);
    for (int pick = 0; pick < 4; ++pick) {
        std::vector<MobType> shuffled = all;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        selections.emplace_back(shuffled.begin(), shuffled.begin() + 5);
    }
    return selections;
}

// Whatever five cards are chosen, the board's kinds show backgrounds far apart for every eye
// and marks of different shapes, on the faces as drawn.
TEST(TileFacesTest, TheKindsOfABoardDifferInBackgroundAndMarkAtAnyChoiceOfCards) {
    for (const std::vector<MobType>& selection : Selections()) {
        SCOPED_TRACE(Names(selection));
        BoardTileLooks looks(selection);
        std::vector<MobType> kinds;
        for (MobType kind : selection)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        std::vector<Color> backgrounds;
        std::vector<std::vector<bool>> marks;
        for (MobType kind : kinds) {
            Image face = DrawTileFace(kind, looks.LookOf(kind), 96);
            backgrounds.push_back(Background(face));
            marks.push_back(MarkInk(face));
        }
        for (size_t i = 0; i < kinds.size(); ++i)
            for (size_t j = i + 1; j < kinds.size(); ++j) {
                SCOPED_TRACE(ToString(kinds[i]) + " and " + ToString(kinds[j]));
                for (Vision vision : kVisions) {
                    double difference =
                        DeltaE2000(Seen(backgrounds[i], vision), Seen(backgrounds[j], vision));
                    EXPECT_GE(difference, vision == Vision::BlueWeak ? kFarApartBlueWeak : kFarApart)
                        << Name(vision);
                }
                EXPECT_GE(MarkDifference(marks[i], marks[j]), kOtherShape);
            }
    }
}

// The mark is drawn over the figure: every kind's face in one look shows the same mark.
TEST(TileFacesTest, TheMarkReadsTheSameOverEveryFigure) {
    const TileLook& look = kTileLooks[4];
    std::vector<bool> plain = MarkInk(DrawTileFace(MobType::Empty, look, 96));
    for (MobType kind : Art::MonsterKinds()) {
        SCOPED_TRACE(ToString(kind));
        Image face = DrawTileFace(kind, look, 96);
        EXPECT_LT(MarkDifference(MarkInk(face), plain), 0.1);
        EXPECT_EQ(Background(face), look.background);
    }
}

// A kind dealt that the selection did not name (a content error) still gets a look: the next
// one in turn, so it differs from the four kinds before it.
TEST(TileFacesTest, KindsTakeTheLooksInSelectionOrder) {
    BoardTileLooks looks({MobType::Owl, MobType::Wolf, MobType::Owl, MobType::Snake});
    EXPECT_EQ(looks.LookIndex(MobType::Owl), 0);
    EXPECT_EQ(looks.LookIndex(MobType::Wolf), 1);
    EXPECT_EQ(looks.LookIndex(MobType::Snake), 2);
    EXPECT_EQ(looks.LookIndex(MobType::Fairy), 3);
    EXPECT_EQ(looks.LookIndex(MobType::Owl), 0);
    EXPECT_EQ(looks.Face(MobType::Owl), looks.Face(MobType::Owl));
    EXPECT_NE(looks.Face(MobType::Owl), looks.Face(MobType::Wolf));
}

// Looks built from a source read the kinds when the first look is asked for, once: a selection
// filled in after the board is built still decides the looks, and a later change does not move
// a look already worn.
TEST(TileFacesTest, ASourcedBoardReadsItsKindsAtTheFirstLook) {
    std::vector<MobType> selection = {MobType::Owl, MobType::Wolf};
    int reads = 0;
    BoardTileLooks looks([&] {
        ++reads;
        return selection;
    });
    EXPECT_EQ(reads, 0);
    selection = {MobType::Snake, MobType::Wolf, MobType::Snake, MobType::Owl};
    EXPECT_EQ(looks.LookIndex(MobType::Owl), 2);
    EXPECT_EQ(reads, 1);
    selection = {MobType::Owl};
    EXPECT_EQ(looks.LookIndex(MobType::Snake), 0);
    EXPECT_EQ(looks.LookIndex(MobType::Wolf), 1);
    EXPECT_EQ(looks.LookIndex(MobType::Fairy), 3);
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace Pelotrix::Content
