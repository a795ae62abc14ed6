#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace Pelotrix {
namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    std::string label;
    bool throwInAwake = false;
    bool throwInUpdate = false;
    int updates = 0;

protected:
    void Awake() override {
        calls.push_back(label + ".Awake");
        if (throwInAwake)
            throw std::runtime_error("awake failed");
    }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override {
        ++updates;
        if (throwInUpdate)
            throw std::runtime_error("update failed");
    }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

Recorder& AddRecorder(GameObject& object, std::string label) {
    auto& r = object.AddComponent<Recorder>();
    r.label = std::move(label);
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Debug::TakeLines();
    }
    Engine engine;
};

TEST_F(LifecycleTest, TemplateTreeIsAwokenDepthFirstAfterItIsBuilt) {
    Template templ = [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Root");
        AddRecorder(root, "root");
        GameObject& a = scene.CreateObject("A", &root.transform());
        GameObject& b = scene.CreateObject("B", &root.transform());
        AddRecorder(b, "b");
        AddRecorder(scene.CreateObject("A1", &a.transform()), "a1");
        AddRecorder(a, "a");
        // Nothing has been called while the tree is being built.
        EXPECT_TRUE(calls.empty());
        return root;
    };
    Object::Instantiate(templ);
    std::vector<std::string> expected{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                      "a1.Awake",   "a1.OnEnable",   "b.Awake", "b.OnEnable"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    engine.RunFrame();
    expected = {"root.Start", "a.Start", "a1.Start", "b.Start"};
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace Pelotrix
