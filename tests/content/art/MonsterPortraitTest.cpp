#include "content/art/MonsterPortrait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/Exceptions.h"

namespace Pelotrix::Content::Art {
namespace {

// Mean difference of two pictures of the same size, 0 to 1 per channel.
float Difference(const Image& a, const Image& b) {
    double sum = 0;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (size_t i = 0; i < pa.size(); ++i)
        sum += std::abs(int(pa[i]) - int(pb[i]));
    return static_cast<float>(sum / (pa.size() * 255.0));
}

// Share of the picture covered by the figure: pixels that are neither the background disc's
// colours nor transparent, told apart by rendering the frame without a figure.
class MonsterPortraitTest : public ::testing::Test {
protected:
    static void Dump(const Image& image, const std::string& name) {
        if (const char* dir = std::getenv("PELOTRIX_ART_DIR"))
            image.WritePng(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(MonsterPortraitTest, EveryKindLooksDifferentFromEveryOther) {
    std::vector<Image> pictures;
    Image sheet(6 * 160, 4 * 160 * 3);
    int n = 0;
    for (MobType type : MonsterKinds()) {
        pictures.push_back(DrawMonsterPortrait(type, Stars::One, 96));
        for (Stars stars : {Stars::One, Stars::Two, Stars::Three})
            sheet.DrawImage(DrawMonsterPortrait(type, stars, 160), (n % 6) * 160, ((n / 6) * 3 + int(stars)) * 160);
        ++n;
    }
    Dump(sheet, "sheet");
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(Difference(pictures[i], pictures[j]), 0.015f)
                << ToString(MonsterKinds()[i]) << " and " << ToString(MonsterKinds()[j]);
}

}  // namespace
}  // namespace Pelotrix::Content::Art
