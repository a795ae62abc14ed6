/*
 * Runs whole engine frames and inspects the RenderList that Graphics leaves behind. The fixture
 * attaches Graphics to a fresh engine, helpers build objects in its scene, and Frame runs one
 * frame and returns the list. Tests then change the scene and run further frames to see what
 * follows. Graphics keeps overlays and the offset source outside the engine, so attaching must
 * come first and must clear what an earlier engine left. Rig tests also depend on the number of
 * frames run, because a blend advances with frame time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextMesh.h"

using namespace Pelotrix;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares the angle between the two rotations instead of their components, so one tolerance in
// degrees is enough.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0, 0.1f);  // degrees
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 1170);
        Graphics::Attach(engine);
        // Throws away lines logged earlier, so a test that counts log lines sees only its own.
        Debug::TakeLines();
    }

    // Renderers are told apart in the list by their colour, since the tests do not look for names
    // there.
    MeshRenderer& AddMesh(const char* name, Color color, Transform* parent = nullptr) {
        GameObject& object = engine.scene().CreateObject(name, parent);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.material.color = color;
        return renderer;
    }
    Camera& AddCamera(const char* name, Vector3 position, const char* tag = "Untagged") {
        GameObject& object = engine.scene().CreateObject(name);
        object.tag = tag;
        object.transform().localPosition = position;
        return object.AddComponent<Camera>();
    }
    // The component is enabled as soon as it is added, so the order of these calls decides between
    // rigs of equal priority.
    CameraRig& AddRig(const char* name, int priority, Vector3 position, Vector3 euler, float fov) {
        GameObject& object = engine.scene().CreateObject(name);
        object.transform().localPosition = position;
        object.transform().SetEulerAngles(euler);
        auto& rig = object.AddComponent<CameraRig>();
        rig.priority = priority;
        rig.fieldOfView = fov;
        return rig;
    }
    // The reference is to the latest frame kept by Graphics. Read what is needed from it before
    // running another frame.
    const RenderList& Frame() {
        engine.RunFrame();
        return Graphics::LastFrame();
    }

    Engine engine;
};

TEST_F(GraphicsTest, FillsTheListFromEveryKindOfRenderer) {
    AddMesh("Red", Color::Red()).mesh = MeshKind::Sphere;
    MeshRenderer& see = AddMesh("Clear", Color(0, 0, 1, 0.5f));
    see.mesh = MeshKind::Cone;
    see.material.unlit = true;
    see.material.texture = 42;
    AddMesh("Green", Color::Green());

    GameObject& label = engine.scene().CreateObject("Label");
    label.transform().localPosition = {1, 2, 3};
    label.transform().localScale = {1, 2, 1};
    auto& text = label.AddComponent<TextMesh>();
    text.text = "Hatch";
    text.fontSize = 0.25f;
    text.color = Color::Yellow();
    text.alignment = TextAlignment::UpperLeft;
    text.bold = true;
    engine.scene().CreateObject("Blank").AddComponent<TextMesh>();  // no text: draws nothing

    auto& burst = engine.scene().CreateObject("Burst").AddComponent<ParticleEffect>();
    burst.kind = ParticleKind::Burst;

    const RenderList& list = Frame();
    // Counts registered renderers, not drawn items: three meshes, two texts and one effect. The
    // blank text is included although it adds nothing to the list.
    EXPECT_EQ(Graphics::rendererCount(), 6u);
    ASSERT_EQ(list.meshes.size(), 3u);
    // Meshes are expected in the order they were created.
    EXPECT_EQ(list.meshes[0].mesh, MeshKind::Sphere);
    EXPECT_EQ(list.meshes[0].material.color, Color::Red());
    EXPECT_EQ(list.meshes[1].mesh, MeshKind::Cone);
    EXPECT_EQ(list.meshes[1].material.color, Color(0, 0, 1, 0.5f));
    EXPECT_TRUE(list.meshes[1].material.unlit);
    EXPECT_EQ(list.meshes[1].material.texture, 42u);
    EXPECT_EQ(list.meshes[2].material.color, Color::Green());

    ASSERT_EQ(list.texts3D.size(), 1u);
    const Text3DItem& item = list.texts3D[0];
    EXPECT_EQ(item.text, "Hatch");
    ExpectNear(item.position, {1, 2, 3});
    // 0.25 times the vertical scale of 2.
    EXPECT_FLOAT_EQ(item.fontSize, 0.5f);  // follows the vertical scale
    EXPECT_EQ(item.color, Color::Yellow());
    EXPECT_EQ(item.alignment, TextAlignment::UpperLeft);
    EXPECT_TRUE(item.bold);

    // The effect must already have particles after its first frame, one billboard for each.
    EXPECT_EQ(list.billboards.size(), burst.particleCount());
    EXPECT_GT(list.billboards.size(), 0u);
}

// The child sits 2 along the parent's turned z axis, so its centre is at 1 + 2 = 3 on x. Its scale
// of 2 stretches the local 0.5 to 1, which puts the next point at x = 4.
TEST_F(GraphicsTest, ModelMatricesFollowTheWorldTransform) {
    GameObject& parent = engine.scene().CreateObject("Parent");
    parent.transform().localPosition = {1, 0, 0};
    parent.transform().SetEulerAngles({0, 90, 0});
    MeshRenderer& child = AddMesh("Child", Color::White(), &parent.transform());
    child.transform().localPosition = {0, 0, 2};
    child.transform().localScale = {2, 2, 2};

    const RenderList& list = Frame();
    ASSERT_EQ(list.meshes.size(), 1u);
    // Turned 90 degrees about y, the child's local +z lies along world +x.
    ExpectNear(list.meshes[0].model.MultiplyPoint({0, 0, 0}), {3, 0, 0});
    ExpectNear(list.meshes[0].model.MultiplyPoint({0, 0, 0.5f}), {4, 0, 0});
    ExpectNear(list.meshes[0].model.MultiplyPoint({0, 0.5f, 0}), {3, 1, 0});

    // Only the parent moves. The child must follow in the next frame, with the turn kept: 0 + 2 on
    // x and 5 on y.
    parent.transform().localPosition = {0, 5, 0};
    const RenderList& moved = Frame();
    ASSERT_EQ(moved.meshes.size(), 1u);
    ExpectNear(moved.meshes[0].model.MultiplyPoint({0, 0, 0}), {2, 5, 0});
}

// Each case hides one of two meshes, checks that the other remains, and shows the hidden one again
// where that is possible.
TEST_F(GraphicsTest, SkipsWhatIsNotActiveAndEnabled) {
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&, GameObject&parent)> hide, show;
        bool immediate;  // destroying waits for the end of the frame
    };
    const Case cases[] = {
        {"object inactive", [](MeshRenderer& r, GameObject&) { r.gameObject().SetActive(false); },
         [](MeshRenderer& r, GameObject&) { r.gameObject().SetActive(true); }, true},
        {"parent inactive", [](MeshRenderer&, GameObject& p) { p.SetActive(false); },
         [](MeshRenderer&, GameObject& p) { p.SetActive(true); }, true},
        {"component disabled", [](MeshRenderer& r, GameObject&) { r.SetEnabled(false); },
         [](MeshRenderer& r, GameObject&) { r.SetEnabled(true); }, true},
        {"object destroyed", [](MeshRenderer& r, GameObject&) { Object::Destroy(&r.gameObject()); }, nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = engine.scene().CreateObject("Parent");
        MeshRenderer& hidden = AddMesh("Hidden", Color::Red(), &parent.transform());
        MeshRenderer& kept = AddMesh("Kept", Color::Green());
        ASSERT_EQ(Frame().meshes.size(), 2u);

        c.hide(hidden, parent);
        // An object given to Destroy is still drawn in the frame that ends its life, so that case
        // counts 2 here and 1 in the following frame.
        EXPECT_EQ(Frame().meshes.size(), c.immediate ? 1u : 2u);
        const RenderList& list = Frame();
        ASSERT_EQ(list.meshes.size(), 1u);
        EXPECT_EQ(list.meshes[0].material.color, Color::Green());
        // The destroyed case has no way back, and the renderer it referred to is gone by now.
        if (c.show) {
            c.show(hidden, parent);
            EXPECT_EQ(Frame().meshes.size(), 2u);
        }
        // Destroying the parent takes the hidden child with it. The first frame carries out the
        // destruction and the second must be empty, so the next case starts clean.
        Object::Destroy(&parent);
        Object::Destroy(&kept.gameObject());
        Frame();
        EXPECT_EQ(Frame().meshes.size(), 0u);
    }
}

TEST_F(GraphicsTest, OverlaysRunAfterTheRenderersByOrder) {
    AddMesh("Shape", Color::White());
    std::vector<std::string> calls;
    // Builds an overlay that notes how many meshes the list held when it ran, which proves the
    // renderers came first. The name is captured by value because the parameter is gone when the
    // overlay runs, while calls must outlive every frame.
    auto record = [&](std::string name) {
        return [&calls, name](RenderList& list) {
            calls.push_back(name + ":" + std::to_string(list.meshes.size()));
            list.AddRect({0, 0, 1, 1}, Color::White());
        };
    };
    Graphics::AddOverlay(5, record("ui"));
    Graphics::AddOverlay(-1, record("back"));
    Graphics::OverlayId dropped = Graphics::AddOverlay(0, record("dropped"));
    Graphics::AddOverlay(5, record("popup"));
    // Order 2 puts the failing overlay between "back" and "ui". The later ones must still run, and
    // the exception must end up as one log line.
    Graphics::AddOverlay(2, [](RenderList&) { throw std::runtime_error("overlay failed"); });
    Graphics::RemoveOverlay(dropped);

    const RenderList& list = Frame();
    // Lower orders run first, and the two with order 5 keep the order in which they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"back:1", "ui:1", "popup:1"}));
    EXPECT_EQ(list.ui.size(), 3u);
    std::vector<std::string> log = Debug::TakeLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("overlay failed"), std::string::npos);

    // An overlay may remove itself while it draws; it is not called again.
    calls.clear();
    Graphics::OverlayId once = 0;
    // The id is captured by reference because it is assigned only after AddOverlay returns. By the
    // time the overlay runs it holds the real value.
    once = Graphics::AddOverlay(1, [&](RenderList&) {
        calls.push_back("once");
        Graphics::RemoveOverlay(once);
    });
    Frame();
    Frame();
    // The removal happens while the overlays are being run, so it must neither skip "ui" and
    // "popup" in that frame nor leave "once" in the next.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"back:1", "once", "ui:1", "popup:1", "back:1", "ui:1", "popup:1"}));
}

TEST_F(GraphicsTest, ScreenOffsetComesFromItsSource) {
    Vector2 shake{3, -2};
    // The source is asked again in each frame, so changing the captured variable is enough to
    // change the offset. Setting it to null brings the offset back to zero.
    Graphics::SetScreenOffsetSource([&] { return shake; });
    EXPECT_EQ(Frame().screenOffset, Vector2(3, -2));
    shake = {0.5f, 0};
    EXPECT_EQ(Frame().screenOffset, Vector2(0.5f, 0));
    Graphics::SetScreenOffsetSource(nullptr);
    EXPECT_EQ(Frame().screenOffset, Vector2());
}

TEST_F(GraphicsTest, CameraAndLightOfTheFrame) {
    // With no camera or light in the scene the list keeps its default values.
    const RenderList& bare = Frame();
    EXPECT_EQ(bare.camera.position, CameraState().position);
    EXPECT_EQ(bare.ambient, RenderList().ambient);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = AddCamera("First", {1, 0, 0});
    // Created second on purpose, so the tag and not the creation order must make it the main
    // camera.
    Camera& tagged = AddCamera("Tagged", {0, 2, -5}, "MainCamera");
    tagged.fieldOfView = 40;
    tagged.nearClipPlane = 0.5f;
    tagged.farClipPlane = 80;
    tagged.backgroundColor = Color::Red();
    tagged.transform().SetEulerAngles({30, 0, 0});

    GameObject& sun = engine.scene().CreateObject("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // pointing straight down
    auto& light = sun.AddComponent<Light>();
    light.color = Color::Yellow();
    light.intensity = 0.7f;
    light.ambientColor = Color(0.1f, 0.2f, 0.3f);

    EXPECT_EQ(Camera::main(), &tagged);
    const RenderList& list = Frame();
    ExpectNear(list.camera.position, {0, 2, -5});
    ExpectSameRotation(list.camera.rotation, Quaternion::Euler(30, 0, 0));
    EXPECT_FLOAT_EQ(list.camera.fieldOfView, 40);
    EXPECT_FLOAT_EQ(list.camera.nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(list.camera.farClipPlane, 80);
    EXPECT_EQ(list.clearColor, Color::Red());
    // The light shines along its object's forward axis. Turned 90 degrees about x, +z becomes -y.
    ExpectNear(list.light.direction, {0, -1, 0});
    EXPECT_EQ(list.light.color, Color::Yellow());
    EXPECT_FLOAT_EQ(list.light.intensity, 0.7f);
    EXPECT_EQ(list.ambient, Color(0.1f, 0.2f, 0.3f));

    // Without the tagged camera the first enabled one is the main camera.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    ExpectNear(Frame().camera.position, {1, 0, 0});
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The active rig is the enabled one with the highest priority, and among equals the one enabled
// last. Active is read without running a frame, so enabling and disabling must take effect at
// once.
TEST_F(GraphicsTest, TheHighestPriorityActiveRigIsChosen) {
    CameraRig& low = AddRig("Low", 5, {}, {}, 60);
    EXPECT_EQ(CameraRig::Active(), &low);
    CameraRig& high = AddRig("High", 20, {}, {}, 60);
    EXPECT_EQ(CameraRig::Active(), &high);
    CameraRig& equal = AddRig("Equal", 20, {}, {}, 60);
    EXPECT_EQ(CameraRig::Active(), &equal);  // enabled last among equals
    high.gameObject().SetActive(false);
    high.gameObject().SetActive(true);
    EXPECT_EQ(CameraRig::Active(), &high);  // enabled again, so now the latest
    high.SetEnabled(false);
    equal.gameObject().SetActive(false);
    EXPECT_EQ(CameraRig::Active(), &low);
    low.SetEnabled(false);
    EXPECT_EQ(CameraRig::Active(), nullptr);
}

// Follows one camera through a cut, a blend, direct following and a second cut. The rigs write to
// the camera's own transform, so its starting position of 9, 9, 9 is lost in the first frame.
TEST_F(GraphicsTest, RigsDriveTheMainCameraWithABlendOnSwitch) {
    Camera& camera = AddCamera("Main Camera", {9, 9, 9}, "MainCamera");
    CameraRig& menu = AddRig("Menu", 10, {0, 10, -10}, {45, 0, 0}, 60);
    CameraRig& play = AddRig("Play", 10, {4, 2, -6}, {10, 30, 0}, 80);
    play.gameObject().SetActive(false);

    // The first rig after none cuts straight to its pose.
    const RenderList& cut = Frame();
    ExpectNear(cut.camera.position, {0, 10, -10});
    ExpectSameRotation(cut.camera.rotation, Quaternion::Euler(45, 0, 0));
    EXPECT_FLOAT_EQ(cut.camera.fieldOfView, 60);
    ExpectNear(camera.transform().position(), {0, 10, -10});

    // Both switches happen before the next frame. A frame without a rig in between would make the
    // new rig cut in instead of blending.
    menu.gameObject().SetActive(false);
    play.gameObject().SetActive(true);
    ExpectNear(Frame().camera.position, {0, 10, -10});  // the blend starts where the camera is
    engine.RunFrames(11);
    const RenderList& middle = Frame();  // 0.2 s after the switch: smooth step at one half
    // Half of the way from 0, 10, -10 to 4, 2, -6, and half of the way from 60 to 80 degrees of
    // view.
    ExpectNear(middle.camera.position, {2, 6, -8});
    EXPECT_NEAR(middle.camera.fieldOfView, 70, 1e-3f);
    ExpectSameRotation(middle.camera.rotation,
                       Quaternion::Slerp(Quaternion::Euler(45, 0, 0), Quaternion::Euler(10, 30, 0), 0.5f));
    engine.RunFrames(6);  // 0.3 s: past the middle, eased toward the end
    // The blend takes 0.4 s, so 0.3 s is three quarters of it. Smooth step turns 0.75 into 3 *
    // 0.5625 - 2 * 0.4219 = 0.844, which puts x at 3.375.
    float eased = Mathf::SmoothStep(0, 1, 0.75f);
    ExpectNear(Graphics::LastFrame().camera.position, Vector3::Lerp({0, 10, -10}, {4, 2, -6}, eased));
    // Seven more frames and the one below bring the time past 0.4 s, so the pose must have stopped
    // exactly at the rig.
    engine.RunFrames(7);
    const RenderList& done = Frame();
    ExpectNear(done.camera.position, {4, 2, -6});
    ExpectSameRotation(done.camera.rotation, Quaternion::Euler(10, 30, 0));
    EXPECT_FLOAT_EQ(done.camera.fieldOfView, 80);

    // After the blend the camera follows the rig at once.
    play.transform().localPosition = {4, 3, -6};
    ExpectNear(Frame().camera.position, {4, 3, -6});

    // No rig: the camera stays; the next rig cuts in.
    play.gameObject().SetActive(false);
    ExpectNear(Frame().camera.position, {4, 3, -6});
    // The previous frame had no rig, so this one takes over at its full pose without a blend.
    menu.gameObject().SetActive(true);
    ExpectNear(Frame().camera.position, {0, 10, -10});
}

// The first engine is destroyed before the second is attached. The overlay and offset source it
// leaves must be gone, so the count stays at 1 and the offset is zero.
TEST(GraphicsAttach, ANewEngineStartsWithoutTheLastOnesOverlays) {
    int calls = 0;
    {
        Engine first;
        Graphics::Attach(first);
        Graphics::AddOverlay(0, [&](RenderList&) { ++calls; });
        Graphics::SetScreenOffsetSource([] { return Vector2{4, 4}; });
        first.RunFrame();
        EXPECT_EQ(calls, 1);
    }
    Engine second;
    Graphics::Attach(second);
    second.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Graphics::LastFrame().screenOffset, Vector2());
}

}  // namespace
