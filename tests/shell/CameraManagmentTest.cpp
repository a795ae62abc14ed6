/*
 * Checks that CameraManagment turns island cameras on and off, both by direct calls and by key
 * presses. The fixture builds a scene with four inactive camera objects, hands them to the
 * component and runs one frame before each test. Press pushes a key event and runs the frame that
 * handles it, after which the tests read the objects' active flags.
 */
#include "shell/CameraManagment.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/Exceptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"

namespace Pelotrix {
namespace {

class CameraManagmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Attach(engine);
        engine.RegisterScene(3, [](Scene&) {});
        engine.LoadSceneNow(3);
        Scene& scene = engine.scene();
        cameras = &scene.CreateObject("CameraManagment").AddComponent<CameraManagment>();
        for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
            GameObject& camera = scene.CreateObject(ToString(type) + "IslandCamera");
            // Cameras start switched off, so one found active later was turned on by the code
            // under test.
            camera.SetActive(false);
            objects[type] = &camera;
        }
        cameras->atomIslandCamera = objects[DNAType::Atom];
        cameras->agilityIslandCamera = objects[DNAType::Agility];
        cameras->strengthIslandCamera = objects[DNAType::Strength];
        cameras->loveIslandCamera = objects[DNAType::Love];
        engine.RunFrame();
    }

    // No key-up is sent, though Z is pressed repeatedly, so the tests count on each key-down event
    // acting as a new press.
    void Press(KeyCode key) {
        Input::Push(InputEvent::Key(InputEventType::KeyDown, key));
        engine.RunFrame();
    }

    // Returning the flags as one map lets a single comparison also catch a camera that should have
    // stayed off.
    std::map<DNAType, bool> Shown() const {
        std::map<DNAType, bool> shown;
        for (const auto& [type, object] : objects)
            shown[type] = object->activeSelf();
        return shown;
    }

    Engine engine;
    // This pointer and those in the map refer to objects in the engine's scene and do not own
    // them.
    CameraManagment* cameras = nullptr;
    std::map<DNAType, GameObject*> objects;
};

TEST_F(CameraManagmentTest, SwitchesTheCameraOfEachIsland) {
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
        cameras->SetCameraActive(type, true);
        std::map<DNAType, bool> expected{{DNAType::Atom, false},
                                         {DNAType::Agility, false},
                                         {DNAType::Strength, false},
                                         {DNAType::Love, false}};
        expected[type] = true;
        EXPECT_EQ(Shown(), expected) << ToString(type);
        EXPECT_EQ(cameras->ActiveIslandType(), type);
        cameras->SetCameraActive(type, false);
        EXPECT_FALSE(objects[type]->activeSelf()) << ToString(type);
    }
}

TEST_F(CameraManagmentTest, AValueOutsideTheDnaKindsIsRejected) {
    try {
        cameras->SetCameraActive(static_cast<DNAType>(7), true);
        // FAIL returns from the test rather than throwing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "islandType");
    }
    // Nothing valid was set before, so Atom is the starting value, left untouched by the rejected
    // call.
    EXPECT_EQ(cameras->ActiveIslandType(), DNAType::Atom);
}

TEST_F(CameraManagmentTest, KeysSwitchIslandCamerasOnAndZTheLastOneOff) {
    const std::map<KeyCode, DNAType> keys{{KeyCode::A, DNAType::Atom},
                                          {KeyCode::S, DNAType::Love},
                                          {KeyCode::D, DNAType::Agility},
                                          {KeyCode::F, DNAType::Strength}};
    for (const auto& [key, type] : keys) {
        Press(key);
        EXPECT_TRUE(objects[type]->activeSelf()) << ToString(type);
        EXPECT_EQ(cameras->ActiveIslandType(), type);
        Press(KeyCode::Z);
        EXPECT_FALSE(objects[type]->activeSelf()) << ToString(type);
    }
    // A turns Atom on and F adds Strength without turning Atom off. Z then switches off only
    // Strength, the latest, and Atom stays on.
    Press(KeyCode::A);
    Press(KeyCode::F);
    Press(KeyCode::Z);
    EXPECT_TRUE(objects[DNAType::Atom]->activeSelf());
    EXPECT_FALSE(objects[DNAType::Strength]->activeSelf());
}

}  // namespace
}  // namespace Pelotrix
