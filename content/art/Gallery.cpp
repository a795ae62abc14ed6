/*
 * Lays the monster kinds out on a wall of shelves: the list from MonsterKinds gives the wall's
 * size, that size places the camera, and one loop then fills a shelf per kind, row by row from the
 * top. Objects are added to the given scene and nothing is kept here, so a second call would add a
 * second set.
 */
#include "content/art/Gallery.h"

#include <string>

#include "content/art/EggModel.h"
#include "content/art/MonsterModel.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix::Content::Art {

namespace {

constexpr int kColumns = 2;    // kinds side by side
constexpr float kStep = 1.7f;  // between two models of a kind
constexpr float kRow = 2.05f;  // between two shelves
// Four places of 1.7 plus a gap of 0.6 make a block 7.4 wide, so two columns span 14.8.
constexpr float kBlock = 4 * kStep + 0.6f;

}  // namespace

void BuildGallery(Scene& scene) {
    const auto& kinds = MonsterKinds();
    // Rounds up so that an odd count still gets its last shelf: 23 kinds give (23 + 1) / 2 = 12
    // rows.
    int rows = static_cast<int>((kinds.size() + kColumns - 1) / kColumns);
    float width = kColumns * kBlock;
    float height = rows * kRow;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 30;
    camera.backgroundColor = Color::FromRgb(0xBDE0FE);
    // Far enough back that the whole wall fits a portrait screen's width.
    float distance =
        (width * 0.5f + 0.6f) / (camera.aspect() * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad));
    cameraObject.transform().localPosition = {0, height * 0.5f + 0.4f, distance};
    cameraObject.transform().LookAt(Vector3{0, height * 0.5f + 0.4f, 0});

    GameObject& lightObject = scene.CreateObject("GalleryLight");
    lightObject.transform().SetEulerAngles({40, 160, 0});
    auto& light = lightObject.AddComponent<Light>();
    light.ambientColor = Color(0.45f, 0.45f, 0.5f);

    for (size_t i = 0; i < kinds.size(); ++i) {
        MobType type = kinds[i];
        int column = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        // The camera looks along -z, so its right is -x: rows are laid out towards -x.
        float left = width * 0.5f - column * kBlock - 0.3f - kStep * 0.5f;
        // Row 0 is the top shelf; the last row comes out at y = 0.2, because height is rows *
        // kRow.
        float y = height - (row + 1) * kRow + 0.2f;

        GameObject& shelf = scene.CreateObject("GalleryShelf_" + ToString(type));
        shelf.transform().localPosition = {left - 1.5f * kStep, y - 0.06f, 0};
        shelf.transform().localScale = {kBlock - 0.3f, 0.12f, 1.6f};
        auto& renderer = shelf.AddComponent<MeshRenderer>();
        renderer.mesh = MeshKind::Box;
        renderer.material.color = Color::FromRgb(0xE9EDF2);

        // Relies on both enumerations listing the kinds in the same order, with eggs numbered one
        // lower; a kind inserted in just one of them would put the wrong egg beside the monsters.
        auto eggType = static_cast<DNAMain::EggType>(static_cast<int>(type) - 1);
        GameObject& egg = BuildEggModel(scene, eggType);
        egg.name = "Gallery_" + ToString(eggType);
        egg.transform().localPosition = {left, y, 0};

        for (Stars stars : {Stars::One, Stars::Two, Stars::Three}) {
            GameObject& monster = BuildMonsterModel(scene, type, stars);
            monster.name = "Gallery_" + ToString(type) + "_" + ToString(stars);
            // The egg holds the first place, so star value 0 stands 1.7 away from it and star
            // value 2 stands 5.1 away.
            monster.transform().localPosition = {left - kStep * (1 + static_cast<int>(stars)), y, 0};
            monster.transform().SetEulerAngles({0, 20, 0});
        }
    }
}

}  // namespace Pelotrix::Content::Art
