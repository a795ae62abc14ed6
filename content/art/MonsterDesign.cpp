/*
 * Turns a monster kind and star count into plain data: a list of coloured mesh parts and effect
 * spots. DesignMonster looks the kind up in a table, fills a Sketch through that row's draw
 * function, lets AddStarFeatures measure the result and build round it, and last has Finish turn
 * the whole model and copy it out. The star count reaches the draw functions as a level from 0 to
 * 2, which they use to add or enlarge parts. The draw functions share no changeable state beyond
 * the Sketch passed to them. PartBounds serves both that measuring and DesignBounds.
 */
#include "content/art/MonsterDesign.h"

#include <algorithm>
#include <cmath>

#include "foundation/Exceptions.h"

namespace Pelotrix::Content::Art {

namespace {

using M = MeshKind;

constexpr Color kWhite = Color::FromRgb(0xF8F9FA);
constexpr Color kPupil = Color::FromRgb(0x1D1D2B);
constexpr Color kGold = Color::FromRgb(0xF5C518);

// Scales red, green and blue but keeps alpha. A factor above 1 brightens, as the 1.5 for Bizun's
// muzzle does, and nothing here clamps the result to 1.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Collects the parts of one model. Designs are written facing -z (towards a viewer in front);
// Finish turns the whole model round so that the face looks along +z.
class Sketch {
public:
    Sketch(Color main, Color second, Color accent) : main(main), second(second), accent(accent) {}

    // The first two come from the kind's table row and the accent from its DNA family, so an
    // accent part changes colour with the family and not with the kind.
    Color main, second, accent;
    // Computed from the main colour on each call, so a kind needs no third colour in the table.
    Color dark() const { return Shade(main, 0.55f); }

    // Returns the part inside the list so that a caller can set a further field, as in
    // Add(...).unlit = true. The next Add may move the list's storage, so use the reference within
    // the same statement and don't keep it.
    Part& Add(std::string name, MeshKind mesh, Vector3 position, Vector3 scale, Color color,
              Vector3 euler = {}) {
        Part part;
        part.name = std::move(name);
        part.mesh = mesh;
        part.position = position;
        part.scale = scale;
        part.rotation = Quaternion::Euler(euler);
        part.color = color;
        _parts.push_back(part);
        return _parts.back();
    }
    // Same size on all three axes and no rotation; a part that needs turning has to use the
    // overload above with a full scale.
    Part& Add(std::string name, MeshKind mesh, Vector3 position, float size, Color color) {
        return Add(std::move(name), mesh, position, {size, size, size}, color);
    }
    // The part on the right (+x) and its mirror image on the left.
    void Pair(const std::string& name, MeshKind mesh, Vector3 position, Vector3 scale, Color color,
              Vector3 euler = {}, bool unlit = false) {
        // The names get the suffixes R and L, so "Ear" becomes "EarR" and "EarL". Both sides
        // receive the same unlit flag.
        Add(name + "R", mesh, position, scale, color, euler).unlit = unlit;
        // Mirroring in the plane x = 0 negates x and also the turns about y and z, while a turn
        // about x stays. A right horn at x = 0.3 rolled by -60 degrees gets a left partner at x =
        // -0.3 rolled by +60, so both lean outwards.
        Add(name + "L", mesh, {-position.x, position.y, position.z}, scale, color,
            {euler.x, -euler.y, -euler.z})
            .unlit = unlit;
    }
    void Pair(const std::string& name, MeshKind mesh, Vector3 position, float size, Color color,
              Vector3 euler = {}, bool unlit = false) {
        Pair(name, mesh, position, {size, size, size}, color, euler, unlit);
    }
    // A pair of eyes: white, pupil and glint, the right one at `position`.
    void Eyes(Vector3 position, float size, Color iris = kPupil) {
        // The three layers step towards the viewer, to smaller z, so that each shows in front of
        // the one before: for size 0.1 the pupil sits 0.03 and the glint 0.048 ahead of the white.
        // Being pairs, the glints are mirrored too and both lie on the outer side of their eye.
        Pair("Eye", M::Sphere, position, {size, size, size * 0.8f}, kWhite);
        Pair("Pupil", M::Sphere, position + Vector3{0, -size * 0.05f, -size * 0.3f},
             {size * 0.55f, size * 0.6f, size * 0.4f}, iris);
        Pair("Glint", M::Sphere, position + Vector3{size * 0.12f, size * 0.15f, -size * 0.48f},
             {size * 0.18f, size * 0.18f, size * 0.1f}, kWhite, {}, true);
    }
    // Parts spaced evenly round a circle in the xy plane facing the viewer (petals), each turned
    // so that its own y axis points outwards.
    void Ring(const std::string& name, int count, Vector3 centre, float radius, Vector3 scale, Color color,
              float startDegrees = 90) {
        for (int i = 0; i < count; ++i) {
            // The first part stands at the top, at 90 degrees, and the rest follow at equal steps:
            // five petals stand at 90, 162, 234, 306 and 378 degrees. Multiplying by 360.0f first
            // keeps the division in floating point. A count of 0 skips the loop, so it never
            // divides by zero.
            float a = startDegrees + 360.0f * i / count;
            float r = a * Mathf::Deg2Rad;
            // A part's y axis already points to 90 degrees when unrotated, so the roll is the
            // angle less 90: the top petal keeps a roll of 0 and the one at 162 degrees gets 72.
            Add(name + std::to_string(i), M::Sphere,
                centre + Vector3{std::cos(r) * radius, std::sin(r) * radius, 0}, scale, color,
                {0, 0, a - 90});
        }
    }
    void Effect(std::string name, ParticleKind kind, Vector3 position, Color color) {
        // The position is in the same viewer-facing space as the parts, and Finish turns both, so
        // an effect can share the coordinates of the part it belongs to.
        _effects.push_back({std::move(name), kind, position, color});
    }

    // Turns the model to face +z and hands the parts over.
    void Finish(MonsterDesign& design) {
        // A half turn about y maps (x, y, z) to (-x, y, -z). Parts named with R therefore end up
        // at negative x in the finished design.
        Quaternion turn = Quaternion::Euler(0, 180, 0);
        for (Part& part : _parts) {
            // The turn is multiplied in from the left so that it acts in the model's space, about
            // the origin, and not about each part's own axes. The sketch's own parts are changed
            // as well, so call Finish once: a second call would append another set, turned back to
            // face -z.
            part.position = turn * part.position;
            part.rotation = turn * part.rotation;
            design.parts.push_back(part);
        }
        for (EffectSpot& effect : _effects) {
            effect.position = turn * effect.position;
            design.effects.push_back(effect);
        }
    }

    // Lets AddStarFeatures measure the drawing before Finish, while it still faces -z. An Add
    // during a walk over this list could invalidate the iterators.
    const std::vector<Part>& parts() const { return _parts; }

private:
    std::vector<Part> _parts;
    std::vector<EffectSpot> _effects;
};

// Adds two mirrored pairs at x and -x. The height is used both as the centre's y and as the y
// scale, so on a mesh that reaches one unit below its centre the leg ends at y = 0 for whatever
// height is passed.
void Legs4(Sketch& s, float x, float zFront, float zBack, float height, float width, Color color) {
    s.Pair("LegFront", M::Cylinder, {x, height, zFront}, {width, height, width}, color);
    s.Pair("LegBack", M::Cylinder, {x, height, zBack}, {width, height, width}, color);
}

void Armadil(Sketch& s, int level) {
    s.Add("Shell", M::Sphere, {0, 0.45f, 0.05f}, {0.8f, 0.62f, 0.95f}, s.main);
    // Three, four or five bands by level. The minimum matters, since the loop divides by bands -
    // 1.
    int bands = 3 + level;
    for (int i = 0; i < bands; ++i) {
        // Spreads the bands from z = -0.25 to 0.3, both ends included; three bands stand at -0.25,
        // 0.025 and 0.3.
        float z = -0.25f + 0.55f * i / (bands - 1);
        // Shrinks a band the further it lies from the shell's centre at z = 0.05, to follow the
        // rounding: the band at -0.25 gets 1 - 0.3 * 1.4 = 0.58 of the full size.
        float depth = 1 - std::abs(z - 0.05f) * 1.4f;
        s.Add("Band" + std::to_string(i), M::Sphere, {0, 0.45f, z}, {0.84f * depth, 0.66f * depth, 0.1f},
              s.dark());
    }
    s.Add("Head", M::Sphere, {0, 0.36f, -0.45f}, {0.4f, 0.36f, 0.42f}, s.second);
    // A turn of -90 degrees about x lays the cone's y axis along -z, so it points at the viewer.
    // The tail below uses +100 instead, which points it backwards and a little down.
    s.Add("Snout", M::Cone, {0, 0.32f, -0.68f}, {0.16f, 0.18f, 0.16f}, s.second, {-90, 0, 0});
    s.Add("Nose", M::Sphere, {0, 0.32f, -0.77f}, 0.07f, kPupil);
    s.Pair("Ear", M::Cone, {0.13f, 0.56f, -0.42f}, {0.12f, 0.18f, 0.08f}, s.second, {0, 0, -20});
    s.Eyes({0.11f, 0.42f, -0.6f}, 0.1f);
    Legs4(s, 0.26f, -0.22f, 0.3f, 0.1f, 0.15f, s.dark());
    s.Add("Tail", M::Cone, {0, 0.22f, 0.6f}, {0.14f, 0.34f, 0.14f}, s.dark(), {100, 0, 0});
}

void Bizun(Sketch& s, int level) {
    Color horn = Color::FromRgb(0xF1E9D2);
    // Capsules and cylinders have their length along y; the 90 degree turn about x lays this one
    // along z, from head to tail. After such a turn the y scale sets the body's length and the z
    // scale its height.
    s.Add("Body", M::Capsule, {0, 0.5f, 0.1f}, {0.75f, 0.42f, 0.7f}, s.main, {90, 0, 0});
    s.Add("Hump", M::Sphere, {0, 0.78f, -0.08f}, {0.82f, 0.58f, 0.62f}, s.second);
    s.Add("Head", M::Sphere, {0, 0.55f, -0.5f}, {0.46f, 0.42f, 0.42f}, s.main);
    s.Add("Muzzle", M::Sphere, {0, 0.44f, -0.68f}, {0.32f, 0.22f, 0.2f}, Shade(s.main, 1.5f));
    s.Pair("Nostril", M::Sphere, {0.06f, 0.45f, -0.78f}, 0.05f, kPupil);
    // The lower piece leans out by 60 degrees and the tip by just 10, so the two straight cones
    // together read as a horn curving upwards.
    s.Pair("Horn", M::Cone, {0.3f, 0.78f, -0.5f}, {0.11f, 0.34f, 0.11f}, horn, {0, 0, -60});
    s.Pair("HornTip", M::Cone, {0.44f, 0.96f, -0.5f}, {0.07f, 0.16f, 0.07f}, horn, {0, 0, -10});
    s.Add("Beard", M::Sphere, {0, 0.28f, -0.6f}, {0.2f, 0.24f, 0.12f}, s.second);
    s.Eyes({0.15f, 0.62f, -0.66f}, 0.09f);
    Legs4(s, 0.22f, -0.2f, 0.36f, 0.14f, 0.17f, s.dark());
    s.Add("Tail", M::Capsule, {0, 0.6f, 0.55f}, {0.06f, 0.14f, 0.06f}, s.second, {-30, 0, 0});
    // Both higher levels get the same ring. The quarter turn stands the flat cylinder upright so
    // that its face looks at the viewer.
    if (level > 0)
        s.Add("NoseRing", M::Cylinder, {0, 0.38f, -0.8f}, {0.1f, 0.012f, 0.1f}, kGold, {90, 0, 0});
}

// Crabs share a body; the kinds differ in colour, shell spikes and the shield.
void Crab(Sketch& s, int level, bool spiky, bool shield) {
    // The parts up to the mouth are common to the crab kinds; the two flags then add to them and,
    // for the shield, also change the claw size.
    s.Add("Shell", M::Sphere, {0, 0.38f, 0}, {0.92f, 0.46f, 0.7f}, s.main);
    s.Add("Belly", M::Sphere, {0, 0.3f, -0.12f}, {0.7f, 0.3f, 0.5f}, s.second);
    s.Pair("Stalk", M::Cylinder, {0.15f, 0.66f, -0.18f}, {0.05f, 0.12f, 0.05f}, s.main);
    s.Eyes({0.15f, 0.8f, -0.2f}, 0.15f);
    // A shield bearer keeps small claws of 0.26 at each level, and the others grow from 0.3 to
    // 0.34 and 0.38. Just the claw's ball follows this value; the arm and the pincers keep their
    // size and place.
    float claw = shield ? 0.26f : 0.3f + 0.04f * level;
    s.Pair("Arm", M::Capsule, {0.5f, 0.45f, -0.25f}, {0.12f, 0.16f, 0.12f}, s.main, {0, 0, -50});
    s.Pair("Claw", M::Sphere, {0.68f, 0.6f, -0.34f}, {claw, claw * 0.8f, claw * 0.7f}, s.main);
    s.Pair("PincerTop", M::Cone, {0.64f, 0.8f, -0.36f}, {0.12f, 0.22f, 0.1f}, s.main, {0, 0, 25});
    s.Pair("PincerBottom", M::Cone, {0.78f, 0.76f, -0.36f}, {0.1f, 0.18f, 0.08f}, s.dark(), {0, 0, -20});
    for (int i = 0; i < 3; ++i) {
        float z = -0.05f + 0.17f * i;
        s.Pair("Leg" + std::to_string(i), M::Capsule, {0.44f, 0.16f, z}, {0.06f, 0.18f, 0.06f}, s.dark(),
               {0, 0, 55});
    }
    s.Add("Mouth", M::Sphere, {0, 0.3f, -0.34f}, {0.14f, 0.05f, 0.05f}, kPupil);
    if (spiky) {
        // Four, five or six spikes, spread from x = -0.3 to 0.3 with both ends included. The count
        // must stay above 1, because the spacing divides by spikes - 1.
        int spikes = 4 + level;
        for (int i = 0; i < spikes; ++i) {
            float x = -0.3f + 0.6f * i / (spikes - 1);
            // Height and lean follow the curve of the shell. With four spikes the outer ones at x
            // = 0.3 and -0.3 sit at y = 0.51 and lean 18 degrees outwards, and the inner ones at
            // 0.1 and -0.1 sit at 0.57 and lean 6.
            s.Add("Spike" + std::to_string(i), M::Cone, {x, 0.6f - std::abs(x) * 0.3f, 0.08f},
                  {0.12f, 0.2f, 0.12f}, s.accent, {0, 0, -x * 60});
        }
    }
    if (shield) {
        // Rim, plate, boss and gem step towards the viewer from z = -0.52 to -0.62. The rim is the
        // widest and lies furthest back, so just its edge shows as a gold border round the plate.
        s.Add("ShieldRim", M::Cylinder, {0, 0.42f, -0.52f}, {0.66f, 0.02f, 0.66f}, kGold, {90, 0, 0});
        s.Add("Shield", M::Cylinder, {0, 0.42f, -0.55f}, {0.6f, 0.025f, 0.6f}, Color::FromRgb(0x3A86FF),
              {90, 0, 0});
        s.Add("ShieldBoss", M::Sphere, {0, 0.42f, -0.58f}, {0.2f, 0.2f, 0.08f}, kWhite);
        if (level > 0)
            s.Add("ShieldGem", M::Sphere, {0, 0.42f, -0.62f}, 0.08f, s.accent).unlit = true;
    }
}

void Owl(Sketch& s, int level) {
    s.Add("Body", M::Sphere, {0, 0.5f, 0}, {0.72f, 0.92f, 0.66f}, s.main);
    s.Add("Belly", M::Sphere, {0, 0.4f, -0.12f}, {0.52f, 0.6f, 0.46f}, s.second);
    // The middle feather sits 0.04 higher than its neighbours through i % 2, and the turn of 180
    // degrees makes the cones point down.
    for (int i = 0; i < 3; ++i)
        s.Add("Feather" + std::to_string(i), M::Cone, {-0.1f + 0.1f * i, 0.3f + 0.04f * (i % 2), -0.35f},
              {0.06f, 0.08f, 0.04f}, s.dark(), {180, 0, 0});
    // Builds its own eyes from flat discs instead of calling Eyes. Keep the order of the z values,
    // -0.27, -0.29, -0.3 and -0.32, or a larger disc would cover a smaller one.
    s.Pair("EyeRing", M::Cylinder, {0.15f, 0.7f, -0.27f}, {0.32f, 0.015f, 0.32f}, s.accent, {90, 0, 0});
    s.Pair("EyeDisc", M::Cylinder, {0.15f, 0.7f, -0.29f}, {0.25f, 0.015f, 0.25f}, kWhite, {90, 0, 0});
    s.Pair("Pupil", M::Sphere, {0.15f, 0.7f, -0.3f}, {0.13f, 0.13f, 0.05f}, kPupil);
    s.Pair("Glint", M::Sphere, {0.17f, 0.73f, -0.32f}, {0.04f, 0.04f, 0.02f}, kWhite, {}, true);
    s.Add("Beak", M::Cone, {0, 0.58f, -0.34f}, {0.09f, 0.14f, 0.09f}, kGold, {160, 0, 0});
    s.Pair("Tuft", M::Cone, {0.2f, 0.95f, -0.04f}, {0.13f, 0.24f, 0.1f}, s.main, {0, 0, -22});
    s.Pair("Wing", M::Sphere, {0.36f, 0.46f, 0.04f}, {0.17f, 0.52f, 0.42f}, s.dark(), {0, 0, 12});
    s.Pair("Foot", M::Sphere, {0.13f, 0.04f, -0.14f}, {0.15f, 0.07f, 0.2f}, kGold);
    if (level > 0)
        s.Pair("Brow", M::Box, {0.15f, 0.88f, -0.26f}, {0.2f, 0.04f, 0.04f}, s.dark(), {0, 0, -15});
}

void Pincerdeer(Sketch& s, int level) {
    s.Add("Body", M::Capsule, {0, 0.6f, 0.1f}, {0.42f, 0.34f, 0.44f}, s.main, {90, 0, 0});
    // The hooves on the next line repeat this call's x of 0.13 and front z of -0.14, so a change
    // to the leg positions has to be made in both.
    Legs4(s, 0.13f, -0.14f, 0.34f, 0.22f, 0.08f, s.dark());
    s.Pair("Hoof", M::Cylinder, {0.13f, 0.03f, -0.14f}, {0.1f, 0.03f, 0.1f}, kPupil);
    s.Add("Neck", M::Cylinder, {0, 0.86f, -0.2f}, {0.15f, 0.2f, 0.15f}, s.main, {-30, 0, 0});
    s.Add("Head", M::Sphere, {0, 1.05f, -0.34f}, {0.32f, 0.3f, 0.34f}, s.main);
    s.Add("Snout", M::Sphere, {0, 0.99f, -0.5f}, {0.17f, 0.14f, 0.15f}, s.second);
    s.Add("Nose", M::Sphere, {0, 1.01f, -0.58f}, 0.06f, kPupil);
    s.Eyes({0.1f, 1.1f, -0.47f}, 0.08f);
    s.Pair("Ear", M::Sphere, {0.2f, 1.12f, -0.3f}, {0.16f, 0.07f, 0.06f}, s.main, {0, 0, -20});
    // Antlers that end in claws.
    s.Pair("Antler", M::Cylinder, {0.1f, 1.26f, -0.3f}, {0.05f, 0.1f, 0.05f}, s.second, {0, 0, -25});
    // The outer cone leans 45 degrees outwards and the inner one 10 degrees inwards, which leaves
    // the opening of the claw between them.
    s.Pair("PincerOuter", M::Cone, {0.22f, 1.45f, -0.3f}, {0.12f, 0.26f, 0.08f}, s.accent, {0, 0, -45});
    s.Pair("PincerInner", M::Cone, {0.13f, 1.48f, -0.3f}, {0.09f, 0.2f, 0.07f}, s.accent, {0, 0, 10});
    // Three to five spots run forwards along the back in a zigzag: (i % 2) * 2 - 1 is -1 for even
    // and +1 for odd i, so x goes -0.12, 0.12, -0.12 while z goes 0.25, 0.13, 0.01.
    for (int i = 0; i < 3 + level; ++i)
        s.Add("Spot" + std::to_string(i), M::Sphere, {0.12f * ((i % 2) * 2 - 1), 0.82f, 0.25f - 0.12f * i},
              0.08f, s.second);
    s.Add("Tail", M::Sphere, {0, 0.72f, 0.48f}, 0.12f, kWhite);
}

void Blueberry(Sketch& s, int level) {
    Color leaf = Color::FromRgb(0x52B788);
    s.Add("Berry", M::Sphere, {0, 0.46f, 0}, 0.86f, s.main);
    s.Add("Shine", M::Sphere, {-0.2f, 0.7f, -0.3f}, {0.12f, 0.1f, 0.05f}, kWhite).unlit = true;
    // Five leaflets stand in a circle in the xz plane, seen from above, so Ring doesn't fit here.
    // The two tilts split 40 degrees by direction: at angle 0 the cone leans about z towards +x,
    // and near 90 degrees it leans about x towards +z, so each one opens outwards.
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * i * Mathf::Deg2Rad;
        s.Add("Calyx" + std::to_string(i), M::Cone, {std::cos(a) * 0.09f, 0.88f, std::sin(a) * 0.09f},
              {0.08f, 0.1f, 0.08f}, s.dark(), {std::sin(a) * 40, 0, -std::cos(a) * 40});
    }
    s.Add("Stem", M::Cylinder, {0, 0.95f, 0}, {0.04f, 0.06f, 0.04f}, Color::FromRgb(0x6B4226));
    s.Pair("Leaf", M::Sphere, {0.14f, 0.96f, 0}, {0.3f, 0.07f, 0.15f}, leaf, {0, 0, -25});
    // The side leaves are there at each level; the higher two add one that points backwards.
    if (level > 0)
        s.Add("LeafBack", M::Sphere, {0, 0.97f, 0.14f}, {0.15f, 0.07f, 0.3f}, leaf, {25, 0, 0});
    s.Eyes({0.15f, 0.54f, -0.36f}, 0.13f);
    s.Pair("Cheek", M::Sphere, {0.28f, 0.4f, -0.31f}, {0.1f, 0.07f, 0.05f}, s.accent);
    s.Add("Smile", M::Sphere, {0, 0.38f, -0.41f}, {0.12f, 0.04f, 0.04f}, kPupil);
    s.Pair("Arm", M::Sphere, {0.44f, 0.42f, -0.02f}, 0.13f, s.dark());
    s.Pair("Foot", M::Sphere, {0.18f, 0.04f, -0.1f}, {0.2f, 0.08f, 0.26f}, s.dark());
}

void Cactus(Sketch& s, int level) {
    Color pot = Color::FromRgb(0xC8553D);
    s.Add("Pot", M::Cylinder, {0, 0.15f, 0}, {0.5f, 0.15f, 0.5f}, pot);
    s.Add("PotRim", M::Cylinder, {0, 0.3f, 0}, {0.58f, 0.05f, 0.58f}, Shade(pot, 0.8f));
    s.Add("Stem", M::Capsule, {0, 0.68f, 0}, {0.4f, 0.3f, 0.4f}, s.main);
    // Each arm is bent from two capsules: this one is rolled by 90 degrees to lie along x, and the
    // next stands upright at its outer end.
    s.Pair("ArmOut", M::Capsule, {0.26f, 0.62f, 0}, {0.14f, 0.09f, 0.14f}, s.main, {0, 0, 90});
    s.Pair("ArmUp", M::Capsule, {0.36f, 0.76f, 0}, {0.13f, 0.12f, 0.13f}, s.main);
    for (int i = 0; i < 3; ++i)
        s.Add("Rib" + std::to_string(i), M::Capsule, {-0.1f + 0.1f * i, 0.68f, -0.17f}, {0.03f, 0.22f, 0.03f},
              s.dark());
    // Placed by hand on the stem and on the tips of the arms. The loop below counts to 6, so it
    // must change together with this list.
    const Vector3 spikes[] = {{0.2f, 0.85f, -0.08f},   {-0.2f, 0.55f, -0.08f}, {0.19f, 0.5f, -0.1f},
                              {-0.18f, 0.88f, -0.08f}, {0.4f, 0.86f, -0.05f},  {-0.4f, 0.86f, -0.05f}};
    // The sign of x picks the roll, -40 degrees on the right and +40 on the left, so spikes on
    // opposite sides are turned as mirror images although they are added singly.
    for (int i = 0; i < 6; ++i)
        s.Add("Spike" + std::to_string(i), M::Cone, spikes[i], {0.04f, 0.08f, 0.04f}, kWhite,
              {-90, 0, spikes[i].x > 0 ? -40.0f : 40.0f});
    // Five, six or seven petals. The bloom after it sits 0.02 nearer to the viewer so that it
    // covers the petals' inner ends.
    s.Ring("Petal", 5 + level, {0, 1.02f, 0}, 0.08f, {0.1f, 0.12f, 0.06f}, s.accent);
    s.Add("Bloom", M::Sphere, {0, 1.02f, -0.02f}, 0.08f, kGold);
    s.Eyes({0.09f, 0.74f, -0.17f}, 0.08f);
    s.Add("Mouth", M::Sphere, {0, 0.62f, -0.19f}, {0.07f, 0.03f, 0.03f}, kPupil);
}

void Spiderbat(Sketch& s, int level) {
    Color wing = Color::FromRgb(0x2E2247);
    Color eye = Color::FromRgb(0xFF3B3B);
    s.Add("Body", M::Sphere, {0, 0.58f, 0}, {0.62f, 0.56f, 0.56f}, s.main);
    // A roll past 90 degrees points the cone outwards and slightly down; with a depth of 0.05 it
    // becomes a flat wing. The lower wing is rolled further, to -130, so the two spread like a
    // fan.
    s.Pair("WingUpper", M::Cone, {0.56f, 0.72f, 0.05f}, {0.4f, 0.55f, 0.05f}, wing, {0, 0, -105});
    s.Pair("WingLower", M::Cone, {0.5f, 0.56f, 0.05f}, {0.32f, 0.46f, 0.05f}, wing, {0, 0, -130});
    s.Pair("WingBone", M::Capsule, {0.5f, 0.76f, 0.02f}, {0.04f, 0.3f, 0.04f}, s.main, {0, 0, -100});
    s.Pair("Ear", M::Cone, {0.16f, 0.88f, -0.05f}, {0.11f, 0.2f, 0.08f}, s.main, {0, 0, -15});
    // Unlit spheres stand in for the white, pupil and glint of Eyes, so the colour stays the same
    // in shade. There are two pairs at level 0 and a third from level 1.
    s.Pair("EyeBig", M::Sphere, {0.1f, 0.64f, -0.25f}, 0.1f, eye, {}, true);
    s.Pair("EyeSmall", M::Sphere, {0.2f, 0.74f, -0.2f}, 0.07f, eye, {}, true);
    if (level > 0)
        s.Pair("EyeTop", M::Sphere, {0.06f, 0.8f, -0.2f}, 0.05f, eye, {}, true);
    s.Pair("Fang", M::Cone, {0.06f, 0.42f, -0.25f}, {0.04f, 0.09f, 0.04f}, kWhite, {180, 0, 0});
    // Four pairs make eight legs. The roll of 35 degrees leans the upper end of each leg in
    // towards the body and spreads the lower end outwards.
    for (int i = 0; i < 4; ++i) {
        float z = -0.15f + 0.12f * i;
        s.Pair("Leg" + std::to_string(i), M::Capsule, {0.28f, 0.22f, z}, {0.04f, 0.2f, 0.04f}, kPupil,
               {0, 0, 35});
    }
}

void Worm(Sketch& s, int level) {
    // Runs from the tail on the ground at the back to the raised neck in front. The sizes below go
    // with these entries by index, so both lists need the same length and order.
    const Vector3 segments[] = {{0, 0.14f, 0.48f}, {0, 0.17f, 0.24f}, {0, 0.26f, 0.0f}, {0, 0.48f, -0.16f}};
    const float sizes[] = {0.28f, 0.32f, 0.35f, 0.36f};
    // Even segments take the main colour and odd ones the second, so the body is banded at each
    // level.
    for (int i = 0; i < 4; ++i)
        s.Add("Segment" + std::to_string(i), M::Sphere, segments[i], sizes[i], i % 2 ? s.second : s.main);
    s.Add("Head", M::Sphere, {0, 0.78f, -0.26f}, 0.44f, s.main);
    s.Eyes({0.1f, 0.84f, -0.44f}, 0.11f);
    s.Add("Smile", M::Sphere, {0, 0.7f, -0.47f}, {0.13f, 0.04f, 0.04f}, kPupil);
    s.Pair("Cheek", M::Sphere, {0.16f, 0.72f, -0.42f}, {0.07f, 0.05f, 0.04f}, Color::FromRgb(0xFF8FAB));
    s.Pair("Antenna", M::Cylinder, {0.08f, 1.04f, -0.26f}, {0.025f, 0.1f, 0.025f}, s.dark(), {0, 0, -15});
    s.Pair("AntennaBall", M::Sphere, {0.11f, 1.14f, -0.26f}, 0.08f, s.accent);
    // No stripe at level 0, then one on segment 1 and a second on segment 2. The index i + 1 must
    // stay below 4, which holds for levels up to 3. The factor 1.04 makes a stripe wider than its
    // segment, 0.333 against 0.32, so that it isn't swallowed by it.
    for (int i = 0; i < level; ++i)
        s.Add("Stripe" + std::to_string(i), M::Sphere, segments[i + 1] + Vector3{0, 0.02f, 0},
              {sizes[i + 1] * 1.04f, 0.06f, sizes[i + 1] * 1.04f}, s.accent);
}

void BlueFlower(Sketch& s, int level) {
    Color stem = Color::FromRgb(0x2D9F4A);
    Color centre = Color::FromRgb(0xFFF3B0);
    s.Add("Stem", M::Cylinder, {0, 0.35f, 0}, {0.08f, 0.35f, 0.08f}, stem);
    s.Pair("Leaf", M::Sphere, {0.17f, 0.32f, 0}, {0.3f, 0.08f, 0.13f}, stem, {0, 0, -35});
    s.Pair("Root", M::Sphere, {0.1f, 0.03f, 0}, {0.16f, 0.06f, 0.22f}, Shade(stem, 0.7f));
    // Both rings use the same count and start angle, so each tip falls on the outer end of its
    // petal. Changing the count in one of them would shift the tips into the gaps.
    s.Ring("Petal", 5 + level, {0, 0.86f, 0}, 0.27f, {0.26f, 0.3f, 0.1f}, s.main);
    s.Ring("PetalTip", 5 + level, {0, 0.86f, -0.01f}, 0.33f, {0.1f, 0.1f, 0.06f}, s.accent);
    s.Add("Face", M::Sphere, {0, 0.86f, -0.05f}, {0.32f, 0.32f, 0.14f}, centre);
    s.Eyes({0.06f, 0.9f, -0.12f}, 0.07f);
    s.Add("Smile", M::Sphere, {0, 0.8f, -0.12f}, {0.07f, 0.025f, 0.02f}, kPupil);
}

void Flower(Sketch& s, int level) {
    Color stem = Color::FromRgb(0x2D9F4A);
    Color pot = Color::FromRgb(0x9C6644);
    // The cone is turned upside down so that the pot is wide at the top and narrow at the foot.
    s.Add("Pot", M::Cone, {0, 0.16f, 0}, {0.46f, 0.32f, 0.46f}, pot, {180, 0, 0});
    s.Add("PotRim", M::Cylinder, {0, 0.32f, 0}, {0.48f, 0.04f, 0.48f}, Shade(pot, 1.2f));
    s.Add("Band", M::Cylinder, {0, 0.2f, 0}, {0.36f, 0.03f, 0.36f}, s.accent);
    s.Add("Stem", M::Cylinder, {0, 0.55f, 0}, {0.06f, 0.26f, 0.06f}, stem);
    s.Pair("Leaf", M::Sphere, {0.13f, 0.55f, 0}, {0.24f, 0.07f, 0.12f}, stem, {0, 0, 30});
    // Two petals more per level, so 10, 12 and 14. The long side of a petal is y, which Ring turns
    // outwards.
    s.Ring("Petal", 10 + 2 * level, {0, 0.98f, 0}, 0.26f, {0.11f, 0.24f, 0.06f}, s.main);
    s.Add("Centre", M::Sphere, {0, 0.98f, -0.03f}, {0.34f, 0.34f, 0.14f}, s.second);
    s.Eyes({0.07f, 1.02f, -0.1f}, 0.07f);
    s.Add("Smile", M::Sphere, {0, 0.92f, -0.1f}, {0.08f, 0.025f, 0.02f}, kWhite);
}

void Bomb(Sketch& s, int level) {
    Color spark = Color::FromRgb(0xFFB703);
    s.Add("Body", M::Sphere, {0, 0.46f, 0}, 0.86f, s.main);
    s.Add("Shine", M::Sphere, {-0.2f, 0.7f, -0.3f}, {0.12f, 0.1f, 0.05f}, Shade(kWhite, 0.8f)).unlit = true;
    s.Add("Cap", M::Cylinder, {0, 0.88f, 0}, {0.24f, 0.06f, 0.24f}, Color::FromRgb(0x8D99AE));
    s.Add("Fuse", M::Cylinder, {0.04f, 1.0f, 0}, {0.04f, 0.1f, 0.04f}, Color::FromRgb(0xD9C5A0), {0, 0, -20});
    // The spark and its particles use the same point, at the upper end of the tilted fuse; moving
    // one means moving the other.
    s.Add("Spark", M::Sphere, {0.08f, 1.12f, 0}, 0.12f, spark).unlit = true;
    s.Effect("FuseSparks", ParticleKind::Sparks, {0.08f, 1.12f, 0}, spark);
    s.Eyes({0.15f, 0.52f, -0.37f}, 0.14f);
    s.Pair("Brow", M::Box, {0.15f, 0.66f, -0.36f}, {0.18f, 0.05f, 0.05f}, s.accent, {0, 0, -22});
    s.Add("Mouth", M::Sphere, {0, 0.34f, -0.4f}, {0.16f, 0.05f, 0.05f}, Color::FromRgb(0xE63946));
    s.Pair("Foot", M::Sphere, {0.18f, 0.05f, -0.08f}, {0.2f, 0.1f, 0.28f}, s.accent);
    // None at level 0, then one pair at y = 0.62 and a second at 0.4. The index goes before the
    // side letter, as in "Rivet0R".
    for (int i = 0; i < level; ++i)
        s.Pair("Rivet" + std::to_string(i), M::Sphere, {0.36f, 0.62f - 0.22f * i, -0.2f}, 0.06f, kGold);
}

void DarkDragon(Sketch& s, int level) {
    Color glow = Color::FromRgb(0xE0AAFF);
    Color horn = Color::FromRgb(0xD3D3D3);
    s.Add("Body", M::Capsule, {0, 0.56f, 0.05f}, {0.52f, 0.3f, 0.46f}, s.main);
    s.Add("Belly", M::Sphere, {0, 0.5f, -0.12f}, {0.36f, 0.52f, 0.3f}, s.second);
    s.Add("Head", M::Sphere, {0, 1.02f, -0.1f}, {0.42f, 0.36f, 0.42f}, s.main);
    s.Add("Snout", M::Sphere, {0, 0.95f, -0.34f}, {0.26f, 0.2f, 0.26f}, s.main);
    s.Pair("Nostril", M::Sphere, {0.05f, 0.98f, -0.46f}, 0.04f, glow, {}, true);
    s.Pair("Horn", M::Cone, {0.14f, 1.26f, -0.02f}, {0.09f, 0.28f, 0.09f}, horn, {-25, 0, -15});
    // A flat glowing eye with a narrow slit 0.03 in front of it. Eyes isn't used because its white
    // and round pupil would lose this look.
    s.Pair("Eye", M::Sphere, {0.12f, 1.08f, -0.28f}, {0.1f, 0.08f, 0.06f}, glow, {}, true);
    s.Pair("Slit", M::Box, {0.12f, 1.08f, -0.31f}, {0.015f, 0.07f, 0.01f}, kPupil);
    s.Pair("Wing", M::Cone, {0.52f, 0.9f, 0.2f}, {0.55f, 0.75f, 0.05f}, Shade(s.main, 0.6f), {0, 0, -70});
    s.Pair("WingBone", M::Capsule, {0.48f, 1.0f, 0.17f}, {0.05f, 0.34f, 0.05f}, horn, {0, 0, -70});
    s.Add("Tail", M::Cone, {0, 0.24f, 0.5f}, {0.22f, 0.64f, 0.22f}, s.main, {70, 0, 0});
    s.Add("TailSpike", M::Cone, {0, 0.12f, 0.82f}, {0.16f, 0.2f, 0.05f}, s.accent, {90, 0, 0});
    // Three to five spikes go down the back, each 0.22 lower and 0.05 further back than the last:
    // the first stands at y = 1.15, z = 0.24 and the third at y = 0.71, z = 0.34.
    int spikes = 3 + level;
    for (int i = 0; i < spikes; ++i)
        s.Add("BackSpike" + std::to_string(i), M::Cone, {0, 1.15f - 0.22f * i, 0.24f + 0.05f * i},
              {0.1f, 0.18f, 0.1f}, s.accent, {40, 0, 0});
    s.Pair("Foot", M::Sphere, {0.17f, 0.06f, -0.06f}, {0.18f, 0.12f, 0.26f}, s.main);
    s.Pair("Claw", M::Cone, {0.17f, 0.05f, -0.2f}, {0.05f, 0.08f, 0.05f}, horn, {-90, 0, 0});
}

void FireDragon(Sketch& s, int level) {
    Color belly = Color::FromRgb(0xFFBA08);
    Color wing = Color::FromRgb(0xD00000);
    Color flame = Color::FromRgb(0xFFDD00);
    s.Add("Body", M::Sphere, {0, 0.5f, 0.05f}, {0.76f, 0.62f, 0.8f}, s.main);
    s.Add("Belly", M::Sphere, {0, 0.45f, -0.18f}, {0.52f, 0.46f, 0.42f}, belly);
    s.Add("Head", M::Sphere, {0, 0.98f, -0.26f}, {0.5f, 0.44f, 0.46f}, s.main);
    s.Add("Snout", M::Sphere, {0, 0.9f, -0.5f}, {0.32f, 0.22f, 0.24f}, Shade(s.main, 1.15f));
    s.Pair("Nostril", M::Sphere, {0.06f, 0.94f, -0.61f}, 0.04f, kPupil);
    s.Eyes({0.14f, 1.05f, -0.46f}, 0.11f);
    s.Pair("Cheek", M::Sphere, {0.2f, 0.92f, -0.44f}, {0.09f, 0.06f, 0.04f}, s.accent);
    for (int i = 0; i < 3 + level; ++i) {
        // Centres the row on x = 0 whatever its length: three flames start at -0.1, four at -0.15
        // and five at -0.2, in steps of 0.1. The float factor comes first, so the division by 2
        // doesn't drop the half for an odd sum.
        float x = -0.1f * (2 + level) / 2 + 0.1f * i;
        // Odd flames stand 0.05 higher, are 0.08 taller and take the brighter yellow, which makes
        // the crest uneven. The roll of -x * 80 fans them outwards, by 8 degrees at x = 0.1.
        s.Add("Flame" + std::to_string(i), M::Cone, {x, 1.24f + (i % 2) * 0.05f, -0.22f},
              {0.1f, 0.22f + (i % 2) * 0.08f, 0.1f}, i % 2 ? flame : belly, {0, 0, -x * 80})
            .unlit = true;
    }
    s.Pair("Wing", M::Cone, {0.44f, 0.86f, 0.22f}, {0.38f, 0.48f, 0.05f}, wing, {0, 30, -60});
    s.Add("TailBase", M::Sphere, {0, 0.28f, 0.48f}, {0.3f, 0.26f, 0.3f}, s.main);
    s.Add("TailTip", M::Sphere, {0, 0.36f, 0.68f}, 0.2f, s.main);
    s.Add("TailFlame", M::Cone, {0, 0.56f, 0.74f}, {0.16f, 0.3f, 0.16f}, flame).unlit = true;
    // Placed just above the middle of the tail flame, so it has to follow if the tail is moved.
    s.Effect("TailFire", ParticleKind::Glow, {0, 0.58f, 0.74f}, Color(1, 0.6f, 0.1f, 0.8f));
    s.Pair("Leg", M::Sphere, {0.26f, 0.1f, -0.1f}, {0.22f, 0.2f, 0.28f}, s.main);
}

void Fairy(Sketch& s, int level) {
    Color skin = Color::FromRgb(0xFFE5D9);
    Color hair = Color::FromRgb(0xFFD166);
    // The alpha of 0.6 lets what lies behind the wings show through.
    Color wing = Color(0.74f, 0.88f, 1.0f, 0.6f);
    s.Add("Dress", M::Cone, {0, 0.3f, 0}, {0.52f, 0.6f, 0.52f}, s.main);
    s.Add("Hem", M::Cylinder, {0, 0.02f, 0}, {0.54f, 0.02f, 0.54f}, s.accent);
    s.Add("Torso", M::Capsule, {0, 0.62f, 0}, {0.2f, 0.12f, 0.18f}, s.main);
    // The hair is larger than the head and set 0.07 further back, so it surrounds the head but
    // leaves the face free.
    s.Add("Hair", M::Sphere, {0, 0.94f, 0.05f}, {0.42f, 0.4f, 0.4f}, hair);
    s.Add("Head", M::Sphere, {0, 0.9f, -0.02f}, 0.36f, skin);
    s.Pair("Bun", M::Sphere, {0.18f, 1.08f, 0.06f}, 0.14f, hair);
    s.Eyes({0.07f, 0.92f, -0.17f}, 0.07f, Color::FromRgb(0x3A86FF));
    s.Pair("Blush", M::Sphere, {0.11f, 0.85f, -0.16f}, {0.05f, 0.03f, 0.02f}, s.accent);
    s.Pair("WingUpper", M::Sphere, {0.3f, 0.86f, 0.16f}, {0.44f, 0.2f, 0.03f}, wing, {0, 20, -35});
    s.Pair("WingLower", M::Sphere, {0.24f, 0.6f, 0.16f}, {0.3f, 0.15f, 0.03f}, wing, {0, 20, 30});
    s.Add("Wand", M::Cylinder, {0.3f, 0.62f, -0.1f}, {0.025f, 0.16f, 0.025f}, kGold, {0, 0, -20});
    // The level shows just in the star, which grows from 0.09 to 0.11 and 0.13. The glitter effect
    // below shares its position.
    s.Add("WandStar", M::Sphere, {0.36f, 0.8f, -0.1f}, 0.09f + 0.02f * level, kWhite).unlit = true;
    s.Effect("Glitter", ParticleKind::Sparks, {0.36f, 0.8f, -0.1f}, Color(1, 0.9f, 1));
}

void Ghost(Sketch& s, int level) {
    // The body, hem and arms share this one translucent colour so that they read as a single
    // sheet; the face parts stay opaque.
    Color body = s.main.WithAlpha(0.88f);
    s.Add("Body", M::Capsule, {0, 0.62f, 0}, {0.62f, 0.34f, 0.56f}, body);
    // Six balls at steps of 60 degrees form the wavy lower edge, on an ellipse that is 0.22 wide
    // and 0.2 deep to match the body's narrower depth.
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * i * Mathf::Deg2Rad;
        s.Add("Hem" + std::to_string(i), M::Sphere, {std::cos(a) * 0.22f, 0.3f, std::sin(a) * 0.2f}, 0.22f,
              body);
    }
    s.Pair("Arm", M::Sphere, {0.34f, 0.6f, -0.05f}, {0.16f, 0.24f, 0.14f}, body, {0, 0, -35});
    s.Pair("Eye", M::Sphere, {0.11f, 0.74f, -0.25f}, {0.1f, 0.17f, 0.06f}, kPupil);
    s.Pair("Glint", M::Sphere, {0.13f, 0.79f, -0.28f}, {0.03f, 0.04f, 0.02f}, kWhite, {}, true);
    s.Add("Mouth", M::Sphere, {0, 0.56f, -0.27f}, {0.1f, 0.12f, 0.05f}, kPupil);
    s.Pair("Cheek", M::Sphere, {0.2f, 0.62f, -0.22f}, {0.07f, 0.04f, 0.03f}, s.accent);
    s.Effect("Haunt", ParticleKind::Glow, {0, 0.6f, 0}, s.accent.WithAlpha(0.5f));
    if (level > 0)
        s.Add("Tongue", M::Sphere, {0, 0.51f, -0.28f}, {0.06f, 0.04f, 0.03f}, Color::FromRgb(0xFF8FAB));
}

void Mutant(Sketch& s, int level) {
    s.Add("Body", M::Sphere, {0, 0.5f, 0}, {0.76f, 0.76f, 0.7f}, s.main);
    // The lumps, arms and eyes are added singly with their own places and sizes, because this kind
    // is meant to be lopsided and Pair would mirror them.
    s.Add("LumpRight", M::Sphere, {0.26f, 0.76f, -0.06f}, 0.36f, s.second);
    s.Add("LumpLeft", M::Sphere, {-0.3f, 0.36f, -0.04f}, 0.4f, s.second);
    s.Add("LumpTop", M::Sphere, {0.06f, 0.92f, 0.12f}, 0.3f, s.main);
    // Three lists used with one index: place, size and lean of each eye. The leans of 22, 0 and
    // -25 degrees tilt the outer stalks away from the middle.
    const Vector3 eyes[] = {{-0.16f, 1.05f, -0.12f}, {0.05f, 1.14f, -0.1f}, {0.26f, 1.02f, -0.12f}};
    const float eyeSizes[] = {0.16f, 0.2f, 0.14f};
    const float lean[] = {22, 0, -25};
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        s.Add("Stalk" + n, M::Cylinder, eyes[i] + Vector3{0, -0.12f, 0.02f}, {0.05f, 0.1f, 0.05f}, s.main,
              {0, 0, lean[i]});
        s.Add("Eye" + n, M::Sphere, eyes[i], eyeSizes[i], kWhite);
        // The offset and scale grow with the eye, so a pupil keeps its proportions: for the eye of
        // 0.2 it sits 0.08 nearer to the viewer.
        s.Add("Pupil" + n, M::Sphere, eyes[i] + Vector3{0, 0, -eyeSizes[i] * 0.4f},
              {eyeSizes[i] * 0.45f, eyeSizes[i] * 0.55f, eyeSizes[i] * 0.3f}, Color::FromRgb(0xD00000));
    }
    s.Add("Mouth", M::Sphere, {0, 0.44f, -0.32f}, {0.38f, 0.14f, 0.1f}, kPupil);
    for (int i = 0; i < 4; ++i)
        s.Add("Tooth" + std::to_string(i), M::Cone, {-0.12f + 0.08f * i, 0.49f, -0.36f},
              {0.05f, 0.07f, 0.03f}, kWhite, {180, 0, 0});
    s.Add("BigArm", M::Capsule, {0.48f, 0.44f, -0.05f}, {0.24f, 0.24f, 0.24f}, s.main, {0, 0, -20});
    s.Add("Fist", M::Sphere, {0.56f, 0.18f, -0.1f}, 0.32f, s.second);
    s.Add("SmallArm", M::Capsule, {-0.42f, 0.58f, -0.02f}, {0.1f, 0.12f, 0.1f}, s.main, {0, 0, 50});
    // Five places for the loop below, which uses the first three at level 0 and all five at level
    // 2. A further level would read past the end unless a place is added.
    const Vector3 pustules[] = {{-0.2f, 0.7f, -0.28f},
                                {0.32f, 0.5f, -0.22f},
                                {-0.3f, 0.2f, -0.2f},
                                {0.2f, 0.9f, -0.12f},
                                {-0.05f, 0.25f, -0.33f}};
    for (int i = 0; i < 3 + level; ++i)
        s.Add("Pustule" + std::to_string(i), M::Sphere, pustules[i], 0.08f, s.accent).unlit = true;
}

void Rabbit(Sketch& s, int level) {
    s.Add("Body", M::Sphere, {0, 0.38f, 0.05f}, {0.62f, 0.66f, 0.6f}, s.main);
    s.Add("Belly", M::Sphere, {0, 0.34f, -0.1f}, {0.42f, 0.46f, 0.4f}, s.second);
    s.Add("Head", M::Sphere, {0, 0.86f, -0.05f}, {0.52f, 0.46f, 0.46f}, s.main);
    // Used both as the y scale and in the centre height of 1.08 + ear, so longer ears grow upwards
    // while their roots stay near the same height on the head.
    float ear = 0.22f + 0.03f * level;
    s.Pair("Ear", M::Capsule, {0.11f, 1.08f + ear, 0}, {0.14f, ear, 0.08f}, s.main, {0, 0, -8});
    // Built from the same value at 0.8 of the length and 0.03 nearer to the viewer, so the pink
    // lining keeps a fur border at each level.
    s.Pair("EarInner", M::Capsule, {0.115f, 1.08f + ear, -0.03f}, {0.08f, ear * 0.8f, 0.04f}, s.accent,
           {0, 0, -8});
    s.Eyes({0.12f, 0.92f, -0.22f}, 0.1f);
    s.Add("Nose", M::Sphere, {0, 0.82f, -0.28f}, {0.07f, 0.05f, 0.05f}, s.accent);
    s.Add("Teeth", M::Box, {0, 0.74f, -0.26f}, {0.08f, 0.07f, 0.02f}, kWhite);
    s.Pair("Whisker", M::Box, {0.16f, 0.8f, -0.24f}, {0.14f, 0.008f, 0.008f}, kPupil, {0, 0, -8});
    s.Pair("Foot", M::Sphere, {0.17f, 0.05f, -0.15f}, {0.19f, 0.1f, 0.34f}, s.main);
    s.Add("Tail", M::Sphere, {0, 0.32f, 0.38f}, 0.2f, kWhite);
}

void Scarecrow(Sketch& s, int level) {
    Color burlap = Color::FromRgb(0xD4A373);
    Color hat = Color::FromRgb(0x8B5E34);
    Color pole = Color::FromRgb(0x7F5539);
    Color straw = Color::FromRgb(0xF2CC60);
    s.Add("Pole", M::Cylinder, {0, 0.35f, 0}, {0.07f, 0.35f, 0.07f}, pole);
    s.Add("Shirt", M::Box, {0, 0.7f, 0}, {0.44f, 0.42f, 0.24f}, s.accent);
    s.Add("Patch", M::Box, {0.1f, 0.62f, -0.125f}, {0.12f, 0.12f, 0.01f}, s.second, {0, 0, 12});
    // Rolled by 90 degrees to lie along x. The sleeves and hands share its height of 0.82, so they
    // look threaded onto it and must move with it.
    s.Add("Crossbar", M::Cylinder, {0, 0.82f, 0}, {0.06f, 0.46f, 0.06f}, pole, {0, 0, 90});
    s.Pair("Sleeve", M::Capsule, {0.3f, 0.82f, 0}, {0.14f, 0.1f, 0.14f}, s.accent, {0, 0, 90});
    s.Pair("Hand", M::Cone, {0.52f, 0.82f, 0}, {0.12f, 0.14f, 0.12f}, straw, {0, 0, -90});
    s.Pair("StrawLeg", M::Cone, {0.1f, 0.42f, 0}, {0.1f, 0.16f, 0.1f}, straw, {180, 0, 0});
    s.Add("Head", M::Sphere, {0, 1.12f, 0}, 0.38f, burlap);
    s.Add("Brim", M::Cylinder, {0, 1.28f, 0}, {0.64f, 0.02f, 0.64f}, hat, {-6, 0, 6});
    // Brim, band and cone are tilted by nearly the same angles so that the hat sits askew as one
    // piece.
    s.Add("Hat", M::Cone, {0, 1.46f, 0.02f}, {0.32f, 0.38f, 0.32f}, hat, {-10, 0, 8});
    s.Add("HatBand", M::Cylinder, {0, 1.33f, 0}, {0.3f, 0.025f, 0.3f}, s.second, {-6, 0, 6});
    s.Pair("Button", M::Cylinder, {0.07f, 1.15f, -0.18f}, {0.08f, 0.01f, 0.08f}, kPupil, {90, 0, 0});
    // The stitches stand at x = -0.075, -0.025, 0.025 and 0.075, centred across the mouth line
    // that follows.
    for (int i = 0; i < 4; ++i)
        s.Add("Stitch" + std::to_string(i), M::Box, {-0.075f + 0.05f * i, 1.03f, -0.175f},
              {0.01f, 0.05f, 0.01f}, kPupil);
    s.Add("Mouth", M::Box, {0, 1.03f, -0.17f}, {0.17f, 0.01f, 0.01f}, kPupil);
    if (level > 0)
        s.Add("Crow", M::Sphere, {0.42f, 0.9f, 0}, {0.12f, 0.1f, 0.16f}, kPupil);
}

void Snake(Sketch& s, int level) {
    Color belly = Color::FromRgb(0xE9C46A);
    Color pattern = Color::FromRgb(0x264653);
    // Ten balls at steps of 36 degrees on a circle of radius 0.3 overlap into the lower coil. Each
    // third one from index 0 takes the pattern colour, which puts the marks at 0, 3, 6 and 9;
    // since 9 is next to 0, two marks meet there.
    for (int i = 0; i < 10; ++i) {
        float a = 36.0f * i * Mathf::Deg2Rad;
        s.Add("CoilLow" + std::to_string(i), M::Sphere,
              {std::cos(a) * 0.3f, 0.13f, std::sin(a) * 0.3f + 0.05f}, 0.27f, i % 3 == 0 ? pattern : s.main);
    }
    for (int i = 0; i < 8; ++i) {
        // The extra 0.3 is in radians, about 17 degrees, and shifts the upper coil so that its
        // balls don't start in line with the lower ones.
        float a = 45.0f * i * Mathf::Deg2Rad + 0.3f;
        s.Add("CoilHigh" + std::to_string(i), M::Sphere,
              {std::cos(a) * 0.2f, 0.32f, std::sin(a) * 0.2f + 0.05f}, 0.24f, i % 3 == 1 ? pattern : s.main);
    }
    s.Add("Neck", M::Capsule, {0, 0.6f, -0.06f}, {0.22f, 0.18f, 0.22f}, s.main, {-12, 0, 0});
    s.Add("NeckBelly", M::Capsule, {0, 0.6f, -0.14f}, {0.14f, 0.16f, 0.1f}, belly, {-12, 0, 0});
    // The hood and its inner face widen by the same 0.06 per level, so the dark border between
    // them keeps its width.
    s.Add("Hood", M::Sphere, {0, 0.9f, -0.04f}, {0.58f + 0.06f * level, 0.52f, 0.1f}, pattern);
    s.Add("HoodInner", M::Sphere, {0, 0.88f, -0.08f}, {0.44f + 0.06f * level, 0.42f, 0.06f}, s.main);
    s.Add("Head", M::Sphere, {0, 1.04f, -0.16f}, {0.36f, 0.28f, 0.44f}, s.main);
    s.Pair("Eye", M::Sphere, {0.11f, 1.1f, -0.32f}, {0.1f, 0.09f, 0.07f}, kGold);
    s.Pair("Slit", M::Box, {0.11f, 1.1f, -0.355f}, {0.015f, 0.07f, 0.01f}, kPupil);
    s.Add("Tongue", M::Box, {0, 0.98f, -0.44f}, {0.025f, 0.012f, 0.14f}, Color::FromRgb(0xFF4D6D));
    // Turning the right prong by -25 degrees about y swings its front end outwards; the mirrored
    // left one gets +25, and the tongue splits towards the viewer.
    s.Pair("Fork", M::Box, {0.015f, 0.98f, -0.52f}, {0.012f, 0.012f, 0.05f}, Color::FromRgb(0xFF4D6D),
           {0, -25, 0});
    for (int i = 0; i < 3; ++i)
        s.Add("HoodMark" + std::to_string(i), M::Sphere, {-0.14f + 0.14f * i, 0.78f, -0.11f}, 0.07f,
              s.accent);
}

void Wolf(Sketch& s, int level) {
    s.Add("Body", M::Capsule, {0, 0.55f, 0.12f}, {0.46f, 0.34f, 0.46f}, s.main, {90, 0, 0});
    s.Add("Chest", M::Sphere, {0, 0.6f, -0.2f}, {0.42f, 0.44f, 0.36f}, s.second);
    s.Add("Head", M::Sphere, {0, 0.92f, -0.32f}, {0.42f, 0.38f, 0.38f}, s.main);
    s.Add("Snout", M::Box, {0, 0.84f, -0.52f}, {0.18f, 0.14f, 0.24f}, s.second);
    s.Add("Nose", M::Sphere, {0, 0.88f, -0.64f}, 0.08f, kPupil);
    s.Pair("Ear", M::Cone, {0.14f, 1.14f, -0.3f}, {0.13f, 0.22f, 0.08f}, s.main, {0, 0, -12});
    s.Pair("EarInner", M::Cone, {0.14f, 1.12f, -0.33f}, {0.07f, 0.14f, 0.03f}, s.second, {0, 0, -12});
    // Passing the accent replaces the default dark pupil, so this kind's eyes show the colour of
    // its DNA family.
    s.Eyes({0.1f, 0.98f, -0.47f}, 0.08f, s.accent);
    s.Pair("Brow", M::Box, {0.1f, 1.05f, -0.47f}, {0.1f, 0.025f, 0.025f}, s.dark(), {0, 0, -15});
    Legs4(s, 0.15f, -0.1f, 0.34f, 0.2f, 0.13f, s.main);
    s.Pair("Paw", M::Sphere, {0.15f, 0.03f, -0.13f}, {0.15f, 0.07f, 0.18f}, s.second);
    s.Add("Tail", M::Capsule, {0, 0.76f, 0.52f}, {0.17f, 0.24f, 0.17f}, s.main, {-50, 0, 0});
    s.Add("TailTip", M::Sphere, {0, 0.92f, 0.66f}, 0.16f, s.second);
    // One scar at level 1 and two at level 2, on the left side only, the second 0.05 below the
    // first.
    for (int i = 0; i < level; ++i)
        s.Add("Scar" + std::to_string(i), M::Box, {-0.12f, 1.0f - 0.05f * i, -0.45f}, {0.02f, 0.1f, 0.01f},
              Color::FromRgb(0xE63946), {0, 0, 30});
}

// One table row: everything that sets a kind apart. Adding a kind means adding a row as well as
// its draw function.
struct KindArt {
    MobType type;
    DNAType dna;
    // Packed as 0xRRGGBB; DesignMonster converts them with Color::FromRgb.
    uint32_t main, second;
    // A plain function pointer, so a row may hold a function or a lambda without captures. The
    // crab rows use such lambdas to fix the two flags of Crab that the signature has no room for.
    void (*draw)(Sketch&, int);
};

// Colours: the kind's own, with the DNA family as the accent colour.
const KindArt kKinds[] = {
    {MobType::Armadil, DNAType::Strength, 0xA98467, 0xE6CCB2, Armadil},
    {MobType::Bizun, DNAType::Strength, 0x6F4E37, 0x3B2A20, Bizun},
    {MobType::CrabRed, DNAType::Strength, 0xE63946, 0xFFB4A2,
     [](Sketch& s, int l) { Crab(s, l, false, false); }},
    {MobType::CrabGreen, DNAType::Atom, 0x52B788, 0xD8F3DC,
     [](Sketch& s, int l) { Crab(s, l, true, false); }},
    {MobType::Owl, DNAType::Agility, 0x8D6E63, 0xD7CCC8, Owl},
    {MobType::Pincerdeer, DNAType::Strength, 0xC68B59, 0xF1DCC2, Pincerdeer},
    {MobType::Blueberry, DNAType::Strength, 0x4361EE, 0x2A3DB8, Blueberry},
    {MobType::Cactus, DNAType::Strength, 0x2D9F4A, 0x95D5B2, Cactus},
    {MobType::Spiderbat, DNAType::Agility, 0x5A4A8A, 0x2E2247, Spiderbat},
    {MobType::Worm, DNAType::Agility, 0xE0A458, 0xF5CB7A, Worm},
    {MobType::BlueFlower, DNAType::Atom, 0x4EA8DE, 0xFFF3B0, BlueFlower},
    {MobType::Bomb, DNAType::Atom, 0x2B2D42, 0x8D99AE, Bomb},
    {MobType::CrabWithBlueShield, DNAType::Love, 0xF4A259, 0xFFE8C2,
     [](Sketch& s, int l) { Crab(s, l, false, true); }},
    {MobType::DarkDragon, DNAType::Strength, 0x3C096C, 0x7B2CBF, DarkDragon},
    {MobType::FireDragon, DNAType::Love, 0xE85D04, 0xFFBA08, FireDragon},
    {MobType::Fairy, DNAType::Love, 0xFFAFCC, 0xFFE5EC, Fairy},
    {MobType::Flower, DNAType::Atom, 0xFFC300, 0x7F4F24, Flower},
    {MobType::Ghost, DNAType::Agility, 0xE8F1F2, 0xFFFFFF, Ghost},
    {MobType::Mutant, DNAType::Atom, 0x80B918, 0x55A630, Mutant},
    {MobType::Rabbit, DNAType::Love, 0xF1E3D3, 0xFFFFFF, Rabbit},
    {MobType::Scarecrow, DNAType::Atom, 0xD4A373, 0xB5838D, Scarecrow},
    {MobType::Snake, DNAType::Agility, 0x2A9D8F, 0xE9C46A, Snake},
    {MobType::Wolf, DNAType::Agility, 0x6C757D, 0xDEE2E6, Wolf},
};

// Searches the table by type, so the order of the rows doesn't matter. The reference stays valid,
// because the table lives as long as the program. A type without a row throws, and callers rely on
// that as their check of the argument.
const KindArt& ArtOf(MobType type) {
    for (const KindArt& art : kKinds)
        if (art.type == type)
            return art;
    throw ArgumentOutOfRangeException("type");
}

// Star features shared by every kind: from two stars a pedestal and a pair of power orbs in
// the DNA colour, at three stars a gold rim, a crown on the highest point and an aura.
void AddStarFeatures(Sketch& s, int level) {
    // Level 0 is left as drawn. Must run after the draw function, since the new parts are placed
    // from its bounds, and before Finish, since "front" is still -z here.
    if (level == 0)
        return;
    // Starts inside out so that the first part replaces both limits.
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    // Where the highest part stands, copied: adding parts below moves the list.
    Vector3 top;
    bool haveTop = false;
    // Measures the drawn parts only; the adding begins once this loop has ended.
    for (const Part& part : s.parts()) {
        Vector3 lo, hi;
        PartBounds(part, lo, hi);
        min = Vector3::Min(min, lo);
        max = Vector3::Max(max, hi);
        // The maximum already includes this part, so the test passes when the part is the highest
        // so far or within 0.0001 of it; in a tie the later part wins. With tops at 1.0, 1.3 and
        // 1.2, the second is kept. What is stored is the part's centre, of which x and z are used
        // later.
        if (!haveTop || hi.y > max.y - 1e-4f) {
            top = part.position;
            haveTop = true;
        }
    }
    // Half the larger side of the footprint plus a margin of 0.1: a model 0.8 wide and 1.2 deep
    // gets a radius of 0.7, and the pedestal a scale of 1.4.
    float radius = std::max(max.x - min.x, max.z - min.z) * 0.5f + 0.1f;
    // The y is 0 and not the model's lowest point, so the pedestal lies on the ground even if the
    // parts begin above it.
    Vector3 centre{(min.x + max.x) * 0.5f, 0, (min.z + max.z) * 0.5f};
    s.Add("Pedestal", M::Cylinder, centre + Vector3{0, 0.012f, 0}, {radius * 2, 0.012f, radius * 2},
          s.accent.WithAlpha(0.75f));
    float orbY = (min.y + max.y) * 0.5f;
    // Pair mirrors about x = 0, so the distance of both orbs comes from the model's right edge,
    // also for a lopsided kind.
    s.Pair("Orb", M::Sphere, {max.x + 0.14f, orbY, centre.z}, 0.12f, s.accent, {}, true);
    if (level < 2)
        return;
    // Wider than the pedestal by 0.12 and only half as thick, so it shows as a gold edge round its
    // foot.
    s.Add("PedestalRim", M::Cylinder, centre + Vector3{0, 0.006f, 0},
          {radius * 2 + 0.12f, 0.006f, radius * 2 + 0.12f}, kGold);
    s.Pair("OrbHalo", M::Sphere, {max.x + 0.14f, orbY + 0.2f, centre.z}, 0.07f, kGold, {}, true);
    // Stands over the centre of the highest part but takes its height from the bounds, so it
    // clears that part's tip. For a kind whose highest part is one of a pair, such as an ear, the
    // crown sits on that side.
    Vector3 crown{top.x, max.y + 0.02f, top.z};
    s.Add("CrownBand", M::Cylinder, crown + Vector3{0, 0.05f, 0}, {0.28f, 0.05f, 0.28f}, kGold);
    // Five points at steps of 72 degrees, on a circle of 0.11 that lies inside the band's edge.
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * i * Mathf::Deg2Rad;
        s.Add("CrownPoint" + std::to_string(i), M::Cone,
              crown + Vector3{std::cos(a) * 0.11f, 0.16f, std::sin(a) * 0.11f}, {0.08f, 0.14f, 0.08f}, kGold);
    }
    // Set 0.14 towards -z, which Finish turns to the front of the model.
    s.Add("CrownGem", M::Sphere, crown + Vector3{0, 0.06f, -0.14f}, 0.07f, Color::FromRgb(0xE63946)).unlit =
        true;
    s.Effect("Aura", ParticleKind::Glow, {0, orbY, centre.z}, s.accent.WithAlpha(0.45f));
}

}  // namespace

const std::vector<MobType>& MonsterKinds() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<MobType> kinds = [] {
        std::vector<MobType> out;
        // Walks the numbers from the first kind to the last, both included, so the enumeration
        // must have no gaps between them. A number without a table row would still be listed here
        // and then throw in DesignMonster.
        for (int i = static_cast<int>(MobType::Armadil); i <= static_cast<int>(MobType::Wolf); ++i)
            out.push_back(static_cast<MobType>(i));
        return out;
    }();
    return kinds;
}

DNAType MonsterDnaType(MobType type) {
    return ArtOf(type).dna;
}

// The switch has no default branch; a value cast from an unknown number falls through to the throw
// at the end.
Color DnaColor(DNAType type) {
    switch (type) {
        case DNAType::Atom:
            return Color::FromRgb(0x3EC1F3);
        case DNAType::Agility:
            return Color::FromRgb(0x7BD93B);
        case DNAType::Strength:
            return Color::FromRgb(0xF2542D);
        case DNAType::Love:
            return Color::FromRgb(0xF25CA2);
    }
    throw ArgumentOutOfRangeException("type");
}

MonsterDesign DesignMonster(MobType type, Stars stars) {
    const KindArt& art = ArtOf(type);
    // Checked before the cast because the level is used as a loop bound over fixed lists in some
    // draw functions, where a larger value would read past their end. The type was checked first,
    // so with two bad arguments the exception names "type".
    if (stars != Stars::One && stars != Stars::Two && stars != Stars::Three)
        throw ArgumentOutOfRangeException("stars");
    int level = static_cast<int>(stars);
    MonsterDesign design;
    design.type = type;
    design.stars = stars;
    // Gives 1, 1.22 and 1.44. The factor is only stored: the parts keep their unscaled
    // coordinates, and whoever builds the model has to apply it.
    design.scale = 1.0f + 0.22f * level;
    Sketch sketch(Color::FromRgb(art.main), Color::FromRgb(art.second), DnaColor(art.dna));
    // The order of these three calls matters: the star features measure what was drawn, and the
    // turn has to come last so that it covers them as well.
    art.draw(sketch, level);
    AddStarFeatures(sketch, level);
    sketch.Finish(design);
    return design;
}

// Gives the box, parallel to the axes, that encloses the part in the model's space. It is taken
// from the mesh's own box, so for a turned part it can be larger than the shape itself. Earlier
// values in min and max are overwritten.
void PartBounds(const Part& part, Vector3& min, Vector3& max) {
    const Mesh& mesh = Mesh::Get(part.mesh);
    Vector3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    // Applies the scale first, then the rotation and then the position, so the scale acts along
    // the part's own axes.
    Matrix4x4 m = Matrix4x4::TRS(part.position, part.rotation, part.scale);
    min = {1e9f, 1e9f, 1e9f};
    max = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the low or high side of one axis, so 0 to 7 cover the eight corners:
        // i = 5, binary 101, takes high x, low y and high z. All eight are needed, as a rotation
        // can make any of them the outermost.
        Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        Vector3 p = m.MultiplyPoint(corner);
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
}

// Joins the boxes of the parts and leaves out effects and the design's scale, which a caller has
// to multiply in for the final size. A design without parts returns min at 1e9 and max at -1e9, so
// min greater than max marks the empty case.
void DesignBounds(const MonsterDesign& design, Vector3& min, Vector3& max) {
    min = {1e9f, 1e9f, 1e9f};
    max = {-1e9f, -1e9f, -1e9f};
    for (const Part& part : design.parts) {
        Vector3 lo, hi;
        PartBounds(part, lo, hi);
        min = Vector3::Min(min, lo);
        max = Vector3::Max(max, hi);
    }
}

}  // namespace Pelotrix::Content::Art
