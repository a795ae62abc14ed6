/*
 * Builds DNA chains from small test rungs in a live scene and checks how long they grow, where
 * their rungs and slots lie, and what filling them does. The stored chainCount decides a chain's
 * length as it is built, and filling the last slot raises that count, so data written by one chain
 * shapes the next one. Strands go in through SpawnDNA one slot at a time, and only the bar
 * animation needs engine frames. Each test gets its own store, engine and counter of full-chain
 * events from the fixture.
 */
#include "laboratory/DNAChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "laboratory/Connection.h"
#include "laboratory/Position.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix {
namespace {

// A rung with two slots, each with a thin bar that grows into the helix. The bars hang from
// the rung, not from the slots: any child of a slot counts as a placed strand.
GameObject& TwoSlotRung(Scene& scene) {
    GameObject& rung = scene.CreateObject("Rung");
    rung.AddComponent<Connection>();
    // The left slot is created first, so even indices in Positions() lie at x = -1 and odd ones at
    // x = 1. The order test depends on this.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& slot = scene.CreateObject("Slot", &rung.transform());
        slot.transform().localPosition = Vector3(side, 0, 0);
        GameObject& bar = scene.CreateObject("Bar", &rung.transform());
        // Zero height is the starting point of the growth; a fully grown bar has scale one on all
        // axes.
        bar.transform().localScale = Vector3(1, 0, 1);
        // The renderer sits on a child of the bar, so it must be searched for below the bar rather
        // than on the bar itself.
        scene.CreateObject("BarMesh", &bar.transform()).AddComponent<MeshRenderer>();
        slot.AddComponent<Position>().bar = &bar.transform();
    }
    return rung;
}

// The renderer is on the strand's root, where the material test reads it with a plain
// GetComponent.
GameObject& Strand(Scene& scene) {
    GameObject& strand = scene.CreateObject("Strand");
    strand.AddComponent<MeshRenderer>();
    return strand;
}

class DNAChainTest : public ::testing::Test {
protected:
    // OnDNAFull belongs to the class, not to one chain, so fullCount adds up completions of every
    // chain a test builds. Taking the log lines first keeps earlier output out of the tests that
    // inspect the log.
    void SetUp() override {
        Debug::TakeLines();
        fullCount = 0;
        fullSubscription.Connect(DNAChain::OnDNAFull, [this] { ++fullCount; });
    }

    // Fields are assigned while the creation step is still open, and callers look at count and
    // slots only after it has closed on return. Setting dnaPart, angle or offsetY later would miss
    // the building of the rungs. A stored count must likewise be in place before this call.
    DNAChain& BuildChain(Template rung = TwoSlotRung) {
        Scene& scene = engine.scene();
        Scene::CreationStep step(scene);
        GameObject& object = scene.CreateObject("DNAChain");
        auto& chain = object.AddComponent<DNAChain>();
        chain.dnaPart = std::move(rung);
        chain.angle = 30;
        chain.offsetY = 0.5f;
        return chain;
    }

    // The count is kept as boxed, encoded text under a string key, so tests write and read it
    // through the same helpers instead of as a plain integer.
    void StoreChainCount(int32_t completed) { store.SetString("chainCount", Utils::EncodeBoxed(completed)); }
    int32_t StoredChainCount() {
        return Utils::DecodeStored<int32_t>(store.GetString("chainCount"), "chainCount");
    }
    // Asking for more strands than there are free slots is allowed; the surplus places nothing.
    void Fill(DNAChain& chain, int strands) {
        for (int i = 0; i < strands; ++i)
            chain.SpawnDNA(Strand, Material{});
    }

    Testing::FakeStore store;
    Engine engine;
    int fullCount = 0;
    Subscription fullSubscription;
};

struct LengthCase {
    int32_t completed;
    int32_t rungs;
};

// An untouched install gets 5 rungs and one to five completed chains give 18. From there each
// further chain adds 5, up to 43: six give 18 + 1 * 5 = 23, nine give 18 + 4 * 5 = 38, ten reach
// 43 exactly, and eleven would give 48 but are capped.
TEST_F(DNAChainTest, RungCountFollowsCompletedChains) {
    const std::vector<LengthCase> cases{{0, 5},  {1, 18},  {4, 18},  {5, 18},   {6, 23},
                                        {9, 38}, {10, 43}, {11, 43}, {1000, 43}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE("completed chains " + std::to_string(c.completed));
        StoreChainCount(c.completed);
        DNAChain& chain = BuildChain();
        EXPECT_EQ(chain.count, c.rungs);
        EXPECT_EQ(chain.transform().childCount(), c.rungs);
        EXPECT_EQ(chain.Positions().size(), static_cast<size_t>(2 * c.rungs));
        // Removes the chain at once so the next case starts without the previous one in the scene.
        Object::DestroyImmediate(&chain.gameObject());
    }
}

TEST_F(DNAChainTest, OverriddenLengthsAreUsed) {
    StoreChainCount(3);
    Scene& scene = engine.scene();
    DNAChain* chain = nullptr;
    {
        // The inner block closes the creation step before count is read, which lets the overrides
        // take part in the length.
        Scene::CreationStep step(scene);
        chain = &scene.CreateObject("DNAChain").AddComponent<DNAChain>();
        chain->dnaPart = TwoSlotRung;
        chain->_maxLevelStableChain = 2;
        chain->_increaseAmountPerLevel = 4;
        chain->_maxAmount = 21;
    }
    EXPECT_EQ(chain->count, 21);  // 18 + (3 - 2) * 4 = 22, capped
    // Two completed chains equal the overridden stable level, so no increase applies yet.
    EXPECT_EQ(chain->LengthFor(2), 18);
}

// With no stored count, building the chain also writes a zero, so the key exists before any strand
// is placed.
TEST_F(DNAChainTest, FreshInstallStoresZeroAndBuildsTheShortChain) {
    DNAChain& chain = BuildChain();
    ASSERT_TRUE(store.HasKey("chainCount"));
    EXPECT_EQ(StoredChainCount(), 0);
    EXPECT_EQ(chain.count, 5);
}

TEST_F(DNAChainTest, RungsTurnAndRise) {
    // One completed chain gives 18 rungs; the 5 of a fresh install would leave no rung 7 to
    // inspect.
    StoreChainCount(1);
    DNAChain& chain = BuildChain();
    for (int i : {0, 1, 7}) {
        SCOPED_TRACE(i);
        Transform* rung = chain.transform().GetChild(i);
        EXPECT_EQ(rung->localPosition, Vector3(0, 0.5f * static_cast<float>(i), 0));
        // Compares where the rotation sends the forward vector instead of comparing quaternions,
        // since q and -q describe the same turn. Rung 7 should be turned by 7 * 30 = 210 degrees
        // and raised by 3.5.
        Vector3 expected =
            Quaternion::Euler(Vector3(0, 30.0f * static_cast<float>(i), 0)) * Vector3::Forward();
        Vector3 actual = rung->localRotation * Vector3::Forward();
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
}

TEST_F(DNAChainTest, SlotsAreListedRungByRungInHierarchyOrder) {
    DNAChain& chain = BuildChain();
    const auto& positions = chain.Positions();
    for (size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(i);
        Transform& slot = positions[i]->transform();
        // Two slots per rung make i / 2 the rung and i % 2 the side: index 5 is the right slot of
        // rung 2.
        EXPECT_EQ(slot.parent(), chain.transform().GetChild(static_cast<int>(i / 2)));
        EXPECT_EQ(slot.localPosition.x, i % 2 == 0 ? -1.0f : 1.0f);
    }
}

TEST_F(DNAChainTest, StrandsFillSlotsInOrderAtTheSlotsPlace) {
    DNAChain& chain = BuildChain();
    Fill(chain, 3);
    const auto& positions = chain.Positions();
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i]->IsFilled(), i < 3) << "slot " << i;
    // Slot 2 is the first one on rung 1, which is both raised and turned, so a strand left at the
    // origin or placed in local terms of the chain would show up here.
    Transform* strand = positions[2]->transform().GetChild(0);
    ASSERT_NE(strand, nullptr);
    Vector3 delta = strand->position() - positions[2]->transform().position();
    EXPECT_LT(delta.Magnitude(), 1e-5f);
    EXPECT_EQ(chain.GetFreePosition(), positions[3].Get());
}

TEST_F(DNAChainTest, StrandAndItsBarTakeTheKindsMaterial) {
    DNAChain& chain = BuildChain();
    Material love;
    love.color = Color(0.9f, 0.2f, 0.5f, 1);
    chain.SpawnDNA(Strand, love);
    Position& slot = *chain.Positions()[0];
    auto* strand = slot.transform().GetChild(0)->GetComponent<MeshRenderer>();
    auto* bar = slot.bar->GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(strand->material.color, love.color);
    EXPECT_EQ(bar->material.color, love.color);
    auto* untouched = chain.Positions()[1]->bar->GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(untouched->material.color, Material{}.color);
}

TEST_F(DNAChainTest, LastSlotCompletesTheChainOnce) {
    DNAChain& chain = BuildChain();
    // Five rungs with two slots each make ten places, so nine strands stop one short of
    // completion.
    Fill(chain, 9);
    EXPECT_EQ(fullCount, 0);
    EXPECT_EQ(StoredChainCount(), 0);

    Fill(chain, 1);
    // Event and stored count are both expected right after the call, with no frame run in between.
    EXPECT_EQ(fullCount, 1);
    EXPECT_EQ(StoredChainCount(), 1);
    EXPECT_EQ(chain.GetFreePosition(), nullptr);

    // More strands and look-ups on the full chain place nothing and count nothing.
    Fill(chain, 3);
    EXPECT_EQ(chain.GetFreePosition(), nullptr);
    EXPECT_EQ(fullCount, 1);
    EXPECT_EQ(StoredChainCount(), 1);
    for (const auto& position : chain.Positions())
        EXPECT_EQ(position->transform().childCount(), 1);
}

TEST_F(DNAChainTest, NextVisitAfterTheFirstFullChainBuildsTheLongerChain) {
    DNAChain& first = BuildChain();
    Fill(first, 10);
    ASSERT_EQ(fullCount, 1);
    // The full chain keeps its own length; the raised count takes effect only in a chain built
    // afterwards.
    Object::DestroyImmediate(&first.gameObject());

    DNAChain& second = BuildChain();
    EXPECT_EQ(second.count, 18);
    EXPECT_NE(second.GetFreePosition(), nullptr);
}

TEST_F(DNAChainTest, RungWithoutSlotsAddsNoPositions) {
    Template bare = [](Scene& scene) -> GameObject& { return scene.CreateObject("Bare"); };
    DNAChain& chain = BuildChain(bare);
    EXPECT_EQ(chain.transform().childCount(), 5);
    EXPECT_TRUE(chain.Positions().empty());
}

// One text cannot be decoded at all, while the other is a properly encoded value of the wrong
// type, a bool where an integer is expected. Both must leave the stored text as it was, so a
// failed read never turns into a reset to zero.
TEST_F(DNAChainTest, UnreadableCountBuildsNothingAndKeepsTheStoredText) {
    for (const std::string& stored : {std::string("not base64 at all!"), Utils::EncodeBoxed(true)}) {
        SCOPED_TRACE(stored);
        store.SetString("chainCount", stored);
        DNAChain& chain = BuildChain();
        EXPECT_TRUE(chain.Positions().empty());
        Fill(chain, 2);
        EXPECT_EQ(chain.GetFreePosition(), nullptr);
        EXPECT_EQ(fullCount, 0);
        EXPECT_EQ(store.GetString("chainCount"), stored);
        // Only the key's name is looked for, so the wording of the message may change. Taking the
        // lines also empties the log for the second text.
        bool logged = false;
        for (const std::string& line : Debug::TakeLines())
            logged = logged || line.find("chainCount") != std::string::npos;
        EXPECT_TRUE(logged);
        Object::DestroyImmediate(&chain.gameObject());
    }
}

TEST_F(DNAChainTest, BarGrowsToFullSizeInOneSecondThenJoinsTheRung) {
    DNAChain& chain = BuildChain();
    Fill(chain, 1);
    Position& slot = *chain.Positions()[0];
    Transform& bar = *slot.bar;
    auto& rung = *slot.GetComponentInParent<Connection>();

    // Thirty frames are about half of the growth; the wide bounds leave room for the exact step
    // and curve. The rung must not count the bar before it is complete.
    engine.RunFrames(30);
    EXPECT_GT(bar.localScale.y, 0.3f);
    EXPECT_LT(bar.localScale.y, 0.7f);
    EXPECT_EQ(rung.count, 0);

    engine.RunFrames(35);
    EXPECT_EQ(bar.localScale, Vector3::One());
    EXPECT_EQ(rung.count, 1);
    // The other slot of the rung never received a strand: its bar is untouched.
    EXPECT_EQ(chain.Positions()[1]->bar->localScale, Vector3(1, 0, 1));
    // Keeps running well past the end to show that a finished bar is counted once and not again on
    // later frames.
    engine.RunFrames(60);
    EXPECT_EQ(rung.count, 1);
}

}  // namespace
}  // namespace Pelotrix
