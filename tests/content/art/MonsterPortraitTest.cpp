/*
 * Checks the drawn monster portraits as pictures and as registered textures. The drawing tests
 * call DrawMonsterPortrait directly and compare raw pixels, so they need no reference images. The
 * registry tests go through MonsterPortrait, look the returned id up in
 * TextureRegistry::Default(), and compare the entry with a fresh drawing, which relies on the same
 * arguments giving identical pixels. Ids belong to the registry of the current engine, so an id
 * kept past its engine proves nothing about the next one.
 */
#include "content/art/MonsterPortrait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/Exceptions.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content::Art {
namespace {

// Mean difference of two pictures of the same size, 0 to 1 per channel.
float Difference(const Image& a, const Image& b) {
    // The loop is bounded by the first picture alone, so the second must hold at least as many
    // values. An empty picture would divide zero by zero.
    double sum = 0;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (size_t i = 0; i < pa.size(); ++i)
        sum += std::abs(int(pa[i]) - int(pb[i]));
    // Four channel values that each differ by 51 give 204 / (4 * 255) = 0.2.
    return static_cast<float>(sum / (pa.size() * 255.0));
}

class MonsterPortraitTest : public ::testing::Test {
protected:
    // Writes a picture for a person to look at, and does nothing unless PELOTRIX_ART_DIR is set,
    // so ordinary runs leave no files behind.
    static void Dump(const Image& image, const std::string& name) {
        if (const char* dir = std::getenv("PELOTRIX_ART_DIR"))
            image.WritePng(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(MonsterPortraitTest, EveryKindLooksDifferentFromEveryOther) {
    std::vector<Image> pictures;
    // Six kinds side by side and four bands of kinds, each band three cells high for the star
    // levels: 960 by 1920 pixels. The kind at index 7 goes to column 1 (x = 160) in band 1, whose
    // offset is 3 * 160 = 480 before the star level is added.
    Image sheet(6 * 160, 4 * 160 * 3);
    int n = 0;
    for (MobType type : MonsterKinds()) {
        pictures.push_back(DrawMonsterPortrait(type, Stars::One, 96));
        for (Stars stars : {Stars::One, Stars::Two, Stars::Three})
            sheet.DrawImage(DrawMonsterPortrait(type, stars, 160), (n % 6) * 160,
                            ((n / 6) * 3 + int(stars)) * 160);
        ++n;
    }
    Dump(sheet, "sheet");
    // Starting j at i + 1 compares each pair once and never a picture with itself. The pictures
    // were pushed in the order of MonsterKinds(), so the same index names the kind in a failure.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(Difference(pictures[i], pictures[j]), 0.015f)
                << ToString(MonsterKinds()[i]) << " and " << ToString(MonsterKinds()[j]);
}

TEST_F(MonsterPortraitTest, StarLevelsDifferAndStrongerFiguresFillMoreOfTheFrame) {
    // Figure pixels: the figure alone, drawn as the portrait draws it, counted where opaque.
    auto coverage = [](MobType type, Stars stars) {
        // The scale comes from the one-star bounds whatever level is drawn. Fitting each level to
        // its own bounds would cancel the growth in size this test measures. With a larger span of
        // 2 the scale is 128 * 0.56 / 2 = 35.84.
        Vector3 min, max;
        DesignBounds(DesignMonster(type, Stars::One), min, max);
        Vector3 span = max - min;
        Image figure =
            RenderDesign(DesignMonster(type, stars), 128, 128, 4, 128 * 0.56f / std::max(span.x, span.y));
        int count = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                count += figure.GetPixel(x, y).a > 0.5f;
        return count;
    };
    for (MobType type : {MobType::Owl, MobType::Bomb, MobType::Snake, MobType::Pincerdeer}) {
        SCOPED_TRACE(ToString(type));
        Image one = DrawMonsterPortrait(type, Stars::One, 64),
              two = DrawMonsterPortrait(type, Stars::Two, 64),
              three = DrawMonsterPortrait(type, Stars::Three, 64);
        EXPECT_GT(Difference(one, two), 0.01f);
        EXPECT_GT(Difference(two, three), 0.01f);
        EXPECT_LT(coverage(type, Stars::One), coverage(type, Stars::Two));
        EXPECT_LT(coverage(type, Stars::Two), coverage(type, Stars::Three));
    }
}

TEST_F(MonsterPortraitTest, RegisteredOncePerKindAndLevel) {
    TextureId owl = MonsterPortrait(MobType::Owl, Stars::Two);
    EXPECT_NE(owl, kNoTexture);
    EXPECT_EQ(MonsterPortrait(MobType::Owl, Stars::Two), owl);
    EXPECT_NE(MonsterPortrait(MobType::Owl, Stars::Three), owl);
    EXPECT_NE(MonsterPortrait(MobType::Wolf, Stars::Two), owl);
    // The entry is read before the release below, after which the pointer must not be used.
    const TextureRegistry::Entry* entry = TextureRegistry::Default().Find(owl);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->image.Pixels(), DrawMonsterPortrait(MobType::Owl, Stars::Two).Pixels());
    // A released picture is drawn again rather than handed out dead.
    TextureRegistry::Default().Release(owl);
    TextureId again = MonsterPortrait(MobType::Owl, Stars::Two);
    EXPECT_NE(TextureRegistry::Default().Find(again), nullptr);
}

// A portrait drawn for one engine is not handed to the next, whose registry may have given
// the same id to another picture.
TEST_F(MonsterPortraitTest, EachEngineGetsItsOwnPortrait) {
    TextureId old = kNoTexture;
    {
        // The first engine is gone before the second starts; only the number of its texture id is
        // carried over.
        Engine engine;
        old = MonsterPortrait(MobType::Owl, Stars::Two);
    }
    Engine engine;
    // Fills the new registry with small pictures, as many as the old id counts, so that a stale id
    // would be likely to name one of them. The pixel comparison below would then fail, where a
    // mere null check would pass.
    for (TextureId id = 1; id <= old; ++id)
        TextureRegistry::Default().Register(Image(2, 2));
    const TextureRegistry::Entry* entry =
        TextureRegistry::Default().Find(MonsterPortrait(MobType::Owl, Stars::Two));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->image.Pixels(), DrawMonsterPortrait(MobType::Owl, Stars::Two).Pixels());
}

TEST_F(MonsterPortraitTest, BadArgumentsAreNamed) {
    struct Case {
        MobType type;
        Stars stars;
        int size;
        const char* param;
    };
    // Each row has one bad argument beside two good ones, so the reported name can only come from
    // that one. The sizes 8 and 5000 lie on either side of the accepted range.
    const Case cases[] = {{MobType::Empty, Stars::One, 64, "type"},
                          {MobType::Owl, Stars::None, 64, "stars"},
                          {MobType::Owl, Stars::One, 8, "size"},
                          {MobType::Owl, Stars::One, 5000, "size"}};
    for (const Case& c : cases) {
        try {
            DrawMonsterPortrait(c.type, c.stars, c.size);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

}  // namespace
}  // namespace Pelotrix::Content::Art
