/*
 * Checks a pool that creates components from a template up front and hands out those whose objects
 * are not active. There is no call to give one back: deactivating its object frees it. When none
 * is free, the pool either throws or, with AutoExpand set, creates another. The tests also cover
 * destroyed entries, inactive containers and templates that lack the pooled type.
 */
#include "foundation/PoolMono.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace Pelotrix::UI {
// A pooled label; lives in a namespace so the error message shows the bare type name.
class TimeLabel : public Component {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};
}  // namespace Pelotrix::UI

namespace Pelotrix {
namespace {

using UI::TimeLabel;

// Builds one pooled object: a root carrying the component, which the pool looks for, and a child
// as part of the same template.
GameObject& LabelTemplate(Scene& scene) {
    GameObject& root = scene.CreateObject("TimeLabel");
    root.AddComponent<TimeLabel>();
    scene.CreateObject("Text", &root.transform());
    return root;
}

class PoolMonoTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised through engine, so it has to stay declared after it.
    GameObject& holder = engine.scene().CreateObject("Holder");
};

TEST_F(PoolMonoTest, CreationMakesCountInactiveObjectsUnderTheContainerInOrder) {
    PoolMono<TimeLabel> pool(LabelTemplate, 3, &holder.transform());
    ASSERT_EQ(pool.pool.size(), 3u);
    EXPECT_FALSE(pool.AutoExpand);
    for (size_t i = 0; i < 3; ++i) {
        TimeLabel* label = pool.pool[i].Get();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->gameObject().activeSelf());
        EXPECT_EQ(label->transform().parent(), &holder.transform());
        EXPECT_EQ(label->transform().GetSiblingIndex(), static_cast<int>(i));
        // Awake has run once even though the object is inactive, so a label is already set up
        // before it is first handed out.
        EXPECT_EQ(label->awakes, 1);
    }

    // Without a container the objects have no parent and become roots of the scene.
    PoolMono<TimeLabel> loose(LabelTemplate, 2);
    EXPECT_EQ(loose.pool[0]->transform().parent(), nullptr);
    EXPECT_EQ(loose.Container.Get(), nullptr);
}

TEST_F(PoolMonoTest, WithoutAutoExpandTheFourthRequestOfAPoolOfThreeFails) {
    PoolMono<TimeLabel> pool(LabelTemplate, 3, &holder.transform());
    std::set<TimeLabel*> handedOut;
    for (int i = 0; i < 3; ++i) {
        TimeLabel& label = pool.GetFreeElement();
        EXPECT_EQ(&label, pool.pool[static_cast<size_t>(i)].Get()) << "free elements go in creation order";
        EXPECT_TRUE(label.gameObject().activeInHierarchy());
        handedOut.insert(&label);
    }
    EXPECT_EQ(handedOut.size(), 3u);
    try {
        pool.GetFreeElement();
        FAIL() << "a full pool without AutoExpand must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "There is no free elements in pool of type TimeLabel");
    }
    EXPECT_EQ(pool.pool.size(), 3u);

    // Starts as a marker that is not null and is never dereferenced, to show that a failed search
    // writes null to it.
    TimeLabel* element = reinterpret_cast<TimeLabel*>(1);
    EXPECT_FALSE(pool.HasFreeElement(element));
    EXPECT_EQ(element, nullptr);

    // Deactivating returns an object to the pool; the next request gets exactly that one.
    TimeLabel* second = pool.pool[1].Get();
    second->gameObject().SetActive(false);
    EXPECT_EQ(&pool.GetFreeElement(), second);
    EXPECT_TRUE(second->gameObject().activeSelf());
}

TEST_F(PoolMonoTest, WithAutoExpandTheFourthRequestCreatesAFourthActiveObject) {
    PoolMono<TimeLabel> pool(LabelTemplate, 3, &holder.transform());
    // Set after construction, so it affects later requests and not the three objects already made.
    pool.AutoExpand = true;
    for (int i = 0; i < 3; ++i)
        pool.GetFreeElement();
    TimeLabel& fourth = pool.GetFreeElement();
    ASSERT_EQ(pool.pool.size(), 4u);
    EXPECT_EQ(pool.pool[3].Get(), &fourth);
    EXPECT_TRUE(fourth.gameObject().activeInHierarchy());
    EXPECT_EQ(fourth.transform().parent(), &holder.transform());

    // Objects given back are reused before the pool grows again; it never shrinks.
    pool.pool[0]->gameObject().SetActive(false);
    EXPECT_EQ(&pool.GetFreeElement(), pool.pool[0].Get());
    EXPECT_EQ(pool.pool.size(), 4u);
}

TEST_F(PoolMonoTest, FreeMeansInactiveInTheHierarchyAndDestroyedObjectsAreNeverHandedOut) {
    PoolMono<TimeLabel> pool(LabelTemplate, 2, &holder.transform());
    // The entry stays in the list after the object is gone, so the search must skip it and give
    // out the second one.
    Object::Destroy(&pool.pool[0]->gameObject());
    engine.RunFrame();
    EXPECT_EQ(&pool.GetFreeElement(), pool.pool[1].Get());
    // One of two entries is destroyed and the other is in use. Neither is free, and without
    // AutoExpand the request throws.
    EXPECT_THROW(pool.GetFreeElement(), std::runtime_error);

    // Only activity in the hierarchy decides: an object under an inactive container counts as
    // free even when it is active itself.
    PoolMono<TimeLabel> hidden(LabelTemplate, 1, &holder.transform());
    // Active on its own account, but the next line deactivates the holder above it, so it is
    // inactive in the hierarchy.
    hidden.pool[0]->gameObject().SetActive(true);
    holder.SetActive(false);
    TimeLabel* element = nullptr;
    EXPECT_TRUE(hidden.HasFreeElement(element));
    EXPECT_EQ(element, hidden.pool[0].Get());
}

TEST_F(PoolMonoTest, CreateObjectAppendsInTheRequestedStateAndATemplateWithoutTheTypeIsRefused) {
    // A count of zero is allowed and leaves an empty pool that CreateObject can still fill.
    PoolMono<TimeLabel> pool(LabelTemplate, 0);
    EXPECT_TRUE(pool.pool.empty());
    EXPECT_TRUE(pool.CreateObject(true).gameObject().activeSelf());
    EXPECT_FALSE(pool.CreateObject(false).gameObject().activeSelf());
    EXPECT_EQ(pool.pool.size(), 2u);
    pool.CreatePool(1);
    // The two objects made above are no longer in the list, so the pool will not hand them out
    // again.
    EXPECT_EQ(pool.pool.size(), 1u) << "CreatePool starts a new list";

    Template bare = [](Scene& scene) -> GameObject& { return scene.CreateObject("Bare"); };
    // The template's object has no TimeLabel, so the constructor itself throws and no pool comes
    // into being.
    EXPECT_THROW(PoolMono<TimeLabel>(bare, 1), std::logic_error);
}

}  // namespace
}  // namespace Pelotrix
