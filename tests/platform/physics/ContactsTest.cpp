#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/CameraMath.h"

namespace Pelotrix {
namespace {

std::vector<std::string> contacts;  // "receiver<-other" in call order

class ContactRecorder : public Component {
public:
    std::string label;
    std::function<void(Collider&)> reaction;
    bool throws = false;

    void OnContactBegin(Collider& other) override {
        contacts.push_back(label + "<-" + other.gameObject().name);
        if (throws)
            throw std::runtime_error("contact failed");
        if (reaction)
            reaction(other);
    }
};

class ContactCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        contacts.clear();
        Debug::TakeLines();
    }

    // A monster: a unit box collider, a body when it moves, and a recorder named after it.
    GameObject& Monster(std::string name, Vector3 position, bool moving = true) {
        GameObject& object = GameObject::Create(name);
        object.transform().localPosition = position;
        object.AddComponent<BoxCollider>();
        if (moving)
            object.AddComponent<Rigidbody>();
        object.AddComponent<ContactRecorder>().label = std::move(name);
        return object;
    }

    // Puts the object at `position` during the frame's input phase, as a drag does, then runs it.
    void DragTo(GameObject& object, Vector3 position) {
        object.transform().localPosition = position;
        engine.RunFrame();
    }

    Engine engine;
};

TEST_F(ContactCallbacks, DraggedMonsterBeginsOnceWhileTouchingAndAgainAfterSeparating) {
    GameObject& dragged = Monster("Dragged", {-3, 0, 0});
    Monster("Resting", {0, 0, 0});
    engine.RunFrame();
    EXPECT_TRUE(contacts.empty());

    const struct {
        float x;
        std::vector<std::string> expected;
    } path[] = {
        {-1.5f, {}},
        {-0.9f, {"Dragged<-Resting", "Resting<-Dragged"}},  // both have bodies: both hear of it
        {-0.5f, {}},
        {0.2f, {}},
        {-0.9f, {}},
        {-2, {}},
        {-0.95f, {"Dragged<-Resting", "Resting<-Dragged"}},
    };
    for (const auto& step : path) {
        contacts.clear();
        DragTo(dragged, {step.x, 0, 0});
        EXPECT_EQ(contacts, step.expected) << "at x = " << step.x;
    }
}

TEST_F(ContactCallbacks, OnlyMovingObjectsHearOfTheirContacts) {
    GameObject& mover = Monster("Mover", {-3, 0, 0});
    Monster("Wall", {0, 0, 0}, false);
    Monster("OtherWall", {0.5f, 0, 0}, false);  // two resting colliders overlapping: nothing
    engine.RunFrame();
    EXPECT_TRUE(contacts.empty());
    DragTo(mover, {-0.8f, 0, 0});
    EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-Wall"}));
    contacts.clear();
    DragTo(mover, {0, 0, 0});
    EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-OtherWall"}));
}

TEST_F(ContactCallbacks, EveryActiveComponentOfTheObjectHearsEachBeginOnce) {
    GameObject& mover = Monster("Mover", {-3, 0, 0});
    mover.AddComponent<ContactRecorder>().label = "Second";
    auto& disabled = mover.AddComponent<ContactRecorder>();
    disabled.label = "Disabled";
    disabled.SetEnabled(false);
    // A second collider on the touched object is a second contact.
    GameObject& wall = Monster("Wall", {0, 0, 0}, false);
    auto& head = wall.AddComponent<SphereCollider>();
    head.center = {0, 2, 0};
    head.radius = 1;
    engine.RunFrame();
    DragTo(mover, {-0.8f, 0, 0});
    EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-Wall", "Second<-Wall"}));
    contacts.clear();
    DragTo(mover, {-0.8f, 0.9f, 0});  // still touching the box, now the sphere too
    EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-Wall", "Second<-Wall"}));
}

TEST_F(ContactCallbacks, BodyOnAParentMovesItsChildCollider) {
    GameObject& body = GameObject::Create("Body");
    body.transform().localPosition = {-3, 0, 0};
    body.AddComponent<Rigidbody>();
    body.AddComponent<ContactRecorder>().label = "Body";
    GameObject& part = GameObject::Create("Part", &body.transform());
    part.AddComponent<BoxCollider>();
    part.AddComponent<ContactRecorder>().label = "Part";
    Monster("Wall", {0, 0, 0}, false);
    engine.RunFrame();
    DragTo(body, {-0.8f, 0, 0});
    EXPECT_EQ(contacts, (std::vector<std::string>{"Part<-Wall", "Body<-Wall"}));

    // Without the body the child rests: no more contacts when it touches again.
    contacts.clear();
    Object::Destroy(body.GetComponent<Rigidbody>());
    DragTo(body, {-3, 0, 0});
    DragTo(body, {-0.8f, 0, 0});
    EXPECT_TRUE(contacts.empty());
}

// Ways to end a contact while the two still touch, and how a new contact comes about.
struct EndCase {
    const char* name;
    std::function<void(GameObject& mover, GameObject& wall)> end;
    std::function<void(GameObject& mover, GameObject& wall)> again;
};

TEST_F(ContactCallbacks, DisabledOrDestroyedCollidersEndTheirContacts) {
    const EndCase cases[] = {
        {"mover's collider disabled and enabled",
         [](GameObject& m, GameObject&) { m.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject& m, GameObject&) { m.GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"wall deactivated and activated", [](GameObject&, GameObject& w) { w.SetActive(false); },
         [](GameObject&, GameObject& w) { w.SetActive(true); }},
        {"wall destroyed and another built there", [](GameObject&, GameObject& w) { Object::Destroy(&w); },
         [](GameObject&, GameObject&) {
             GameObject& other = GameObject::Create("Wall");
             other.AddComponent<BoxCollider>();
         }},
    };
    for (const EndCase& c : cases) {
        contacts.clear();
        GameObject& mover = Monster("Mover", {-3, 0, 0});
        GameObject& wall = Monster("Wall", {0, 0, 0}, false);
        Ref<GameObject> moverRef(mover), wallRef(wall);
        engine.RunFrame();
        DragTo(mover, {-0.8f, 0, 0});
        EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-Wall"})) << c.name;
        contacts.clear();
        c.end(mover, wall);
        engine.RunFrames(2);
        EXPECT_TRUE(contacts.empty()) << c.name;
        c.again(mover, wall);
        engine.RunFrame();
        EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-Wall"})) << c.name;
        for (GameObject* root : engine.scene().RootObjects())
            Object::Destroy(root);
        engine.RunFrame();
        EXPECT_FALSE(moverRef) << c.name;
        EXPECT_FALSE(wallRef) << c.name;
    }
}

TEST_F(ContactCallbacks, ObjectsDestroyedByAContactHearOfNoFurtherContactsInThatStep) {
    // A merge: the first contact destroys both monsters, so neither reacts to any other contact
    // found in the same step, not even the reverse of the first.
    GameObject& dragged = Monster("Dragged", {-3, 0, 0});
    GameObject& partner = Monster("Partner", {0, 0, 0});
    Monster("Bystander", {-0.9f, 0, 0.8f});  // already touching Partner
    GameObject* partnerPtr = &partner;
    GameObject* draggedPtr = &dragged;
    dragged.GetComponent<ContactRecorder>()->reaction = [&](Collider& other) {
        if (&other.gameObject() == partnerPtr) {
            Object::Destroy(draggedPtr);
            Object::Destroy(partnerPtr);
        }
    };
    engine.RunFrame();
    contacts.clear();
    DragTo(dragged, {-0.4f, 0, 0.4f});  // touches Partner and Bystander at once
    EXPECT_EQ(contacts, (std::vector<std::string>{"Dragged<-Partner"}));
    contacts.clear();
    engine.RunFrames(2);
    EXPECT_TRUE(contacts.empty());
    EXPECT_EQ(GameObject::Find("Dragged"), nullptr);
}

TEST_F(ContactCallbacks, ThrowingReceiverIsLoggedAndTheOthersStillHear) {
    GameObject& mover = Monster("Mover", {-3, 0, 0});
    mover.GetComponent<ContactRecorder>()->throws = true;
    mover.AddComponent<ContactRecorder>().label = "Second";
    Monster("Wall", {0, 0, 0}, false);
    engine.RunFrame();
    Debug::TakeLines();
    DragTo(mover, {-0.8f, 0, 0});
    EXPECT_EQ(contacts, (std::vector<std::string>{"Mover<-Wall", "Second<-Wall"}));
    std::vector<std::string> lines = Debug::TakeLines();
    ASSERT_FALSE(lines.empty());
    bool logged = false;
    for (const std::string& line : lines)
        logged = logged || (line.find("OnContactBegin") != std::string::npos &&
                            line.find("Mover") != std::string::npos &&
                            line.find("contact failed") != std::string::npos);
    EXPECT_TRUE(logged);
}

// The nursery's drag: the main camera's ray through the pointer picks the ground, and the monster
// follows the hit point at ground height until it touches another monster.
class Dragger : public Component {
public:
    CameraState camera;
    Vector2 screenSize{540, 1170};
    Vector2 pointer;
    int groundMask = 0;
    std::vector<Vector3> hits;

protected:
    void Update() override {
        Ray ray = CameraMath::ScreenPointToRay(camera, screenSize, pointer);
        if (std::optional<RaycastHit> hit = Physics::Raycast(ray, Physics::Infinity, groundMask)) {
            hits.push_back(hit->point);
            transform().SetPosition({hit->point.x, 0, hit->point.z});
        }
    }
};

TEST_F(ContactCallbacks, DragRayMovesTheMonsterOverTheGroundUntilItTouchesAnother) {
    LayerMask::SetLayerName(9, "Ground");
    GameObject& ground = GameObject::Create("Ground");
    ground.layer = LayerMask::NameToLayer("Ground");
    auto& slab = ground.AddComponent<BoxCollider>();
    slab.size = {40, 1, 40};
    slab.center = {0, -0.5f, 0};
    GameObject& dragged = Monster("Dragged", {0, 0, 0});
    Monster("Partner", {0, 0, 6});
    auto& dragger = dragged.AddComponent<Dragger>();
    dragger.groundMask = LayerMask::GetMask("Ground");
    dragger.camera.position = {0, 12, -8};
    dragger.camera.rotation = Quaternion::Euler(50, 0, 0);

    // Screen points from below the middle upwards: the ground points run away from the camera.
    int begun = 0;
    for (float y = 900; y >= 300; y -= 20) {
        dragger.pointer = {270, y};
        contacts.clear();
        engine.RunFrame();
        ASSERT_FALSE(dragger.hits.empty());
        Vector3 hit = dragger.hits.back();
        EXPECT_NEAR(hit.y, 0, 1e-3f);
        // The hit lies on the pointer's ray.
        Ray ray = CameraMath::ScreenPointToRay(dragger.camera, dragger.screenSize, dragger.pointer);
        Vector3 along = hit - ray.origin;
        EXPECT_NEAR(Vector3::Cross(along, ray.direction).Magnitude(), 0, 1e-2f);
        begun += static_cast<int>(std::count(contacts.begin(), contacts.end(), "Dragged<-Partner"));
    }
    // It walked across the partner and out beyond it: one begin for the whole crossing.
    EXPECT_GT(dragged.transform().position().z, 7.0f);
    EXPECT_EQ(begun, 1);
    LayerMask::ResetNames();
}

}  // namespace
}  // namespace Pelotrix
