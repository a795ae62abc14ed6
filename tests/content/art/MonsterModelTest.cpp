/*
 * Builds monster models for the kinds and star levels and checks their size, parts, colours, clips
 * and effects. Geometry is judged from world-space boxes that the helper computes out of mesh
 * vertices, while colours and shapes are read from the design data without building anything. Clip
 * tests step the body's animation by hand and watch its transform. Invalid kinds and levels must
 * be rejected with an error that names the argument at fault.
 */
#include "content/art/MonsterModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/Exceptions.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace Pelotrix::Content::Art {
namespace {

// In rising order, which the growth test needs because it compares each level with the one before.
constexpr Stars kLevels[] = {Stars::One, Stars::Two, Stars::Three};

// World-space box of every mesh of a model, from the meshes' own bounds.
struct Box {
    // Starts inside out, so the first vertex sets both corners. With no vertices the size stays
    // negative and the height checks fail.
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    Vector3 Size() const { return max - min; }
};

// Transforms every vertex instead of the corners of a local box, so rotated parts do not inflate
// the result.
Box WorldBounds(const GameObject& root) {
    Box box;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        const Mesh& mesh = Mesh::Get(renderer->mesh);
        Matrix4x4 m = renderer->transform().LocalToWorld();
        for (const Vertex& v : mesh.vertices) {
            Vector3 p = m.MultiplyPoint(v.position);
            box.min = Vector3::Min(box.min, p);
            box.max = Vector3::Max(box.max, p);
        }
    }
    return box;
}

class MonsterModelTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(MonsterModelTest, EveryKindAndLevelBuildsAStandingModelWithItsClips) {
    for (MobType type : MonsterKinds())
        for (Stars stars : kLevels) {
            SCOPED_TRACE(ToString(type) + " " + ToString(stars));
            // Models stay in the scene as the loop goes on, so the checks work from the returned
            // root instead of searching by name.
            GameObject& root = BuildMonsterModel(engine.scene(), type, stars);
            // The root carries the kind only; the same name is used at all three levels.
            EXPECT_EQ(root.name, ToString(type));
            auto* model = root.GetComponent<MonsterModel>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->type, type);
            EXPECT_EQ(model->stars, stars);
            ASSERT_TRUE(model->body);
            EXPECT_EQ(model->body->gameObject().name, "Body");
            for (const char* clip : {MonsterClips::Idle, MonsterClips::Walk, MonsterClips::Attack,
                                     MonsterClips::Victory, MonsterClips::Hit})
                EXPECT_TRUE(model->body->HasClip(clip)) << clip;
            Box box = WorldBounds(root);
            // On the ground, or hovering just above it (the ghost), never sunk into it.
            EXPECT_GT(box.min.y, -0.02f);
            EXPECT_LT(box.min.y, 0.25f);
            EXPECT_GT(box.Size().y, 0.5f);
            EXPECT_LT(box.Size().y, 3.0f);
        }
}

TEST_F(MonsterModelTest, HigherStarsAreBiggerAndCarryMoreFeatures) {
    for (MobType type : MonsterKinds()) {
        SCOPED_TRACE(ToString(type));
        // Zero lets the first level pass with any positive height. After that each must be over
        // 1.1 times the last: from 1.0 to above 1.1, then to above 1.21 if it was exactly 1.1.
        float lastHeight = 0;
        size_t lastParts = 0;
        for (Stars stars : kLevels) {
            GameObject& root = BuildMonsterModel(engine.scene(), type, stars);
            float height = WorldBounds(root).Size().y;
            size_t parts = root.GetComponentsInChildren<MeshRenderer>().size();
            EXPECT_GT(height, lastHeight * 1.1f) << ToString(stars);
            EXPECT_GT(parts, lastParts) << ToString(stars);
            lastHeight = height;
            lastParts = parts;
            // The path is relative to the root, so the band must be a direct child of Body under
            // exactly this name. Only three stars may have it.
            bool crowned = root.transform().Find("Body/CrownBand") != nullptr;
            EXPECT_EQ(crowned, stars == Stars::Three) << ToString(stars);
        }
    }
}

TEST_F(MonsterModelTest, TheCrownSitsOnTopOfTheModel) {
    for (MobType type : MonsterKinds()) {
        GameObject& root = BuildMonsterModel(engine.scene(), type, Stars::Three);
        Transform* crown = root.transform().Find("Body/CrownBand");
        ASSERT_NE(crown, nullptr) << ToString(type);
        // Compares a world height with the model's size, which works because the root is left at
        // the origin and the model starts close to the ground.
        EXPECT_GT(crown->position().y, WorldBounds(root).Size().y * 0.8f) << ToString(type);
    }
}

TEST_F(MonsterModelTest, KindsDifferInShapeOrColour) {
    std::set<std::string> signatures;
    for (MobType type : MonsterKinds()) {
        MonsterDesign design = DesignMonster(type, Stars::One);
        // Joins name, mesh, red and green of every part in order. Blue is left out, so two kinds
        // that differ in blue alone would count as a repeat.
        std::string signature;
        for (const Part& part : design.parts)
            signature += part.name + ":" + std::to_string(static_cast<int>(part.mesh)) + ":" +
                         std::to_string(Color::ToByte(part.color.r)) +
                         std::to_string(Color::ToByte(part.color.g)) + ";";
        // The set refuses a string it already holds, and insert reports that through second.
        EXPECT_TRUE(signatures.insert(signature).second) << ToString(type) << " repeats another kind";
    }
}

TEST_F(MonsterModelTest, TheDnaKindSetsTheColourFamily) {
    struct Case {
        MobType type;
        DNAType dna;
    };
    // The DNA kinds of the egg catalogue, one of each family and the crabs that differ.
    const Case cases[] = {
        {MobType::Snake, DNAType::Agility},          {MobType::DarkDragon, DNAType::Strength},
        {MobType::FireDragon, DNAType::Love},        {MobType::Mutant, DNAType::Atom},
        {MobType::CrabRed, DNAType::Strength},       {MobType::CrabGreen, DNAType::Atom},
        {MobType::CrabWithBlueShield, DNAType::Love}};
    for (const Case& c : cases) {
        EXPECT_EQ(MonsterDnaType(c.type), c.dna) << ToString(c.type);
        // The two-star pedestal wears the family colour.
        MonsterDesign design = DesignMonster(c.type, Stars::Two);
        // Stays false if the design has no pedestal at all, so a missing one fails as well.
        bool found = false;
        // Alpha is forced to 1 before comparing, so a translucent pedestal still matches its
        // family colour.
        for (const Part& part : design.parts)
            if (part.name == "Pedestal")
                found = part.color.WithAlpha(1) == DnaColor(c.dna);
        EXPECT_TRUE(found) << ToString(c.type);
    }
}

TEST_F(MonsterModelTest, MarkersAndUnlockedLevelAreRejected) {
    struct Case {
        MobType type;
        Stars stars;
        const char* param;
    };
    // Each row has one bad argument and one valid one, so the error can only be about the named
    // parameter. The casts cover values above and below the enums.
    const Case cases[] = {{MobType::Empty, Stars::One, "type"},
                          {MobType::NextEvolution, Stars::Two, "type"},
                          {static_cast<MobType>(99), Stars::One, "type"},
                          {MobType::Owl, Stars::None, "stars"},
                          {MobType::Owl, static_cast<Stars>(-1), "stars"}};
    for (const Case& c : cases) {
        // Caught by hand because the parameter name has to be read from the exception. Any other
        // exception type leaves the block and fails the test.
        try {
            BuildMonsterModel(engine.scene(), c.type, c.stars);
            ADD_FAILURE() << "no error for " << c.param;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    EXPECT_THROW(MonsterDnaType(MobType::Empty), ArgumentOutOfRangeException);
}

TEST_F(MonsterModelTest, ClipsMoveOnlyTheBodyAndReturnToRest) {
    GameObject& root = BuildMonsterModel(engine.scene(), MobType::Wolf, Stars::Two);
    // Moved off the origin so that a clip writing to the root instead of the body would show up at
    // the end.
    root.transform().localPosition = {3, 0, 4};
    engine.RunFrame();
    auto* model = root.GetComponent<MonsterModel>();
    Transform& body = model->body->transform();
    // The body rests at the design's scale rather than at 1, so the clips have to return to this
    // value.
    float rest = DesignMonster(MobType::Wolf, Stars::Two).scale;
    EXPECT_TRUE(model->body->IsPlaying(MonsterClips::Idle)) << "idles from the start";

    ASSERT_TRUE(model->Play(MonsterClips::Attack));
    // The lunge is sampled at 0.3 and again at 0.7, when it must be over and the body back at its
    // starting depth.
    model->body->Step(0.3f);
    EXPECT_GT(body.localPosition.z, 0.3f) << "lunges forward, the way the face looks";
    model->body->Step(0.4f);
    EXPECT_FALSE(model->body->isPlaying()) << "the lunge plays once";
    EXPECT_NEAR(body.localPosition.z, 0, 1e-4f);

    ASSERT_TRUE(model->Play(MonsterClips::Victory));
    model->body->Step(0.35f);
    EXPECT_GT(body.localPosition.y, 0.4f) << "jumps";
    // Starts while the jump is still under way, so this also checks that a new clip can interrupt
    // a running one and still end at rest.
    ASSERT_TRUE(model->Play(MonsterClips::Hit));
    model->body->Step(0.08f);
    EXPECT_LT(body.localPosition.z, -0.1f) << "recoils";
    model->body->Step(0.5f);
    EXPECT_NEAR(body.localScale.x, rest, 1e-4f) << "back at the star level's size";
    EXPECT_EQ(root.transform().localPosition, (Vector3{3, 0, 4})) << "the root stays where it was put";
    // An unknown clip name is reported by the return value, not by an exception.
    EXPECT_FALSE(model->Play("Dance"));
}

TEST_F(MonsterModelTest, EffectsBelongToTheKindsThatGlowOrSpark) {
    auto effects = [&](MobType type, Stars stars) {
        return BuildMonsterModel(engine.scene(), type, stars)
            .GetComponentsInChildren<ParticleEffect>()
            .size();
    };
    // The one-star wolf is the baseline: with no effect of its own, the single effect at three
    // stars must come with the level.
    EXPECT_EQ(effects(MobType::Wolf, Stars::One), 0u);
    EXPECT_EQ(effects(MobType::Bomb, Stars::One), 1u);
    EXPECT_EQ(effects(MobType::Wolf, Stars::Three), 1u) << "the aura";
}

}  // namespace
}  // namespace Pelotrix::Content::Art
