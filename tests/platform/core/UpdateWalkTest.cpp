#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Probe.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::Probe;

// Components that keep one of the two frame hooks empty, or both.
class LateOnly : public Component {
public:
    int lateUpdates = 0;

protected:
    void LateUpdate() override { ++lateUpdates; }
};
class UpdateOnly : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class Idle : public Component {};

class UpdateWalkTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }
    Probe& Add(GameObject& object, const char* label) {
        Probe& probe = AddProbe(object, label, &journal);
        probe.recordFrames = true;
        return probe;
    }
    // The frame hooks of one frame, in the order they ran.
    Journal Frame() {
        journal.clear();
        engine.RunFrame();
        Journal frame;
        for (const std::string& line : journal)
            if (line.ends_with(".Update") || line.ends_with(".LateUpdate"))
                frame.push_back(line);
        return frame;
    }
    Engine engine;
    Journal journal;
};

// The walk visits objects in creation order and each object's components in the order they were
// added, whatever was added to older objects, destroyed or left idle on the way.
TEST_F(UpdateWalkTest, ObjectsThenComponentsInOrderAsComponentsComeAndGo) {
    Scene& scene = engine.scene();
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    GameObject& c = scene.CreateObject("C");
    Add(a, "a1");
    b.AddComponent<Idle>();
    Probe& b1 = Add(b, "b1");
    Add(c, "c1");
    EXPECT_EQ(Frame(), (Journal{"a1.Update", "b1.Update", "c1.Update", "a1.LateUpdate", "b1.LateUpdate",
                                "c1.LateUpdate"}));

    // Added to the oldest object after the others started: it starts next frame and runs first.
    Add(a, "a2");
    a.AddComponent<Idle>();
    Add(a, "a3");
    EXPECT_EQ(Frame(),
              (Journal{"a1.Update", "a2.Update", "a3.Update", "b1.Update", "c1.Update", "a1.LateUpdate",
                       "a2.LateUpdate", "a3.LateUpdate", "b1.LateUpdate", "c1.LateUpdate"}));

    // Disabled it is passed over; enabled again it runs in its old place.
    b1.SetEnabled(false);
    EXPECT_EQ(Frame(), (Journal{"a1.Update", "a2.Update", "a3.Update", "c1.Update", "a1.LateUpdate",
                                "a2.LateUpdate", "a3.LateUpdate", "c1.LateUpdate"}));
    b1.SetEnabled(true);
    EXPECT_EQ(Frame(),
              (Journal{"a1.Update", "a2.Update", "a3.Update", "b1.Update", "c1.Update", "a1.LateUpdate",
                       "a2.LateUpdate", "a3.LateUpdate", "b1.LateUpdate", "c1.LateUpdate"}));

    // The middle object goes, a new one comes after the rest, and a component added during the
    // walk to an older object waits for its Start.
    Object::Destroy(&b);
    GameObject& d = scene.CreateObject("D");
    Add(d, "d1");
    Probe* late = nullptr;
    Probe& c1 = *c.GetComponent<Probe>();
    c1.actions["Update"] = [&](Probe&) {
        if (late == nullptr)
            late = &Add(a, "a4");
    };
    EXPECT_EQ(Frame(),
              (Journal{"a1.Update", "a2.Update", "a3.Update", "c1.Update", "d1.Update", "a1.LateUpdate",
                       "a2.LateUpdate", "a3.LateUpdate", "c1.LateUpdate", "d1.LateUpdate"}));
    EXPECT_EQ(Frame(), (Journal{"a1.Update", "a2.Update", "a3.Update", "a4.Update", "c1.Update", "d1.Update",
                                "a1.LateUpdate", "a2.LateUpdate", "a3.LateUpdate", "a4.LateUpdate",
                                "c1.LateUpdate", "d1.LateUpdate"}));
}

// A component that keeps one hook empty still gets the other every frame, also after the walk
// has learnt that the empty one does nothing; inactive objects get neither.
TEST_F(UpdateWalkTest, AComponentKeepingOneHookEmptyStillGetsTheOther) {
    Scene& scene = engine.scene();
    GameObject& object = scene.CreateObject("Object");
    auto& late = object.AddComponent<LateOnly>();
    auto& update = object.AddComponent<UpdateOnly>();
    object.AddComponent<Idle>();
    for (int i = 0; i < 3; ++i)
        engine.RunFrame();
    EXPECT_EQ(late.lateUpdates, 3);
    EXPECT_EQ(update.updates, 3);

    object.SetActive(false);
    engine.RunFrame();
    object.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(late.lateUpdates, 4);
    EXPECT_EQ(update.updates, 4);
}

}  // namespace
}  // namespace Pelotrix
