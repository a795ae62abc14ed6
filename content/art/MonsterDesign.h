#pragma once

#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

namespace Pelotrix::Content::Art {

// One primitive of a model, in the model's own space: y up, the ground at y = 0, the face
// towards +z (the way a Transform's forward points).
struct Part {
    std::string name;
    MeshKind mesh = MeshKind::Sphere;
    Vector3 position;
    Vector3 scale = Vector3::One();
    Quaternion rotation;
    Color color = Color::White();
    bool unlit = false;
};

// A looping particle effect that belongs to a model (a fuse spark, a fairy's glitter, an aura).
struct EffectSpot {
    std::string name;
    ParticleKind kind = ParticleKind::Glow;
    Vector3 position;
    Color color = Color::White();
};

// Everything a monster of one kind and star level is drawn with. The 3D model and the
// portrait are both made from it, so the two always agree.
struct MonsterDesign {
    MobType type = MobType::Empty;
    Stars stars = Stars::One;
    float scale = 1;  // of the whole body; grows with the stars
    std::vector<Part> parts;
    std::vector<EffectSpot> effects;
};

// The kinds that have a model: the 23 monsters proper, in catalogue order.
const std::vector<MobType>& MonsterKinds();

// The DNA kind a monster is made of (the egg catalogue's); it sets the colour family.
// ArgumentOutOfRangeException("type") for the markers.
DNAType MonsterDnaType(MobType type);
// The colour family of a DNA kind: its bright accent colour.
Color DnaColor(DNAType type);

// ArgumentOutOfRangeException naming "type" for a marker kind, "stars" for `Stars::None`.
MonsterDesign DesignMonster(MobType type, Stars stars);

// Corners of the box that holds a part (its mesh bounds, transformed), in model space before
// the body's scale.
void PartBounds(const Part& part, Vector3& min, Vector3& max);
void DesignBounds(const MonsterDesign& design, Vector3& min, Vector3& max);

}  // namespace Pelotrix::Content::Art
