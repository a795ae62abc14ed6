#pragma once

#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "laboratory/EggRig.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {
class GameObject;
class Scene;
class Transform;
}  // namespace Pelotrix

namespace Pelotrix::Content::Art {

enum class ShellPattern { Gradient, Spots, Stripes, Zigzag, Stars, Dots, Hearts, Waves };

// The look of one egg kind: its rarity, decoration and shell picture.
struct EggLook {
    DNAMain::EggType type = DNAMain::EggType::ArmadilEgg;
    DNAMain::Rare rare = DNAMain::Rare::Common;
    DNAMain::EggAttachment attachment = DNAMain::EggAttachment::None;
    ShellPattern pattern = ShellPattern::Spots;
    Color base, pattern2;  // shell colour and pattern colour
};

// One look per egg kind, in `EggType` order. ArgumentOutOfRangeException("type") outside it.
const std::vector<EggLook>& EggLooks();
const EggLook& EggLookOf(DNAMain::EggType type);

// The shell's picture, wrapped round the egg (u round the egg, v from top to bottom). Rare
// and better kinds get a trim band: silver for `Rare`, gold above.
Image DrawEggShell(DNAMain::EggType type, int width = 256, int height = 128);
// Registered once per kind in the default texture registry.
TextureId EggShellTexture(DNAMain::EggType type);

// The egg seen from the front, for flat screens: the kind's shell wrapped round an egg outline,
// lit from the upper left and outlined, its decoration drawn round it, on a clear ground.
// ArgumentOutOfRangeException "type" as EggLookOf; "width" or "height" outside 16 to 1024.
Image DrawEggPortrait(DNAMain::EggType type, int width = 150, int height = 200);
// Registered once per kind in the default texture registry at 240 by 320 (sharp on a large
// phone), drawn when first shown.
TextureId EggPortrait(DNAMain::EggType type);

// The moments of the egg's clips at which its steps run.
namespace EggTimes {
inline constexpr float IntroLength = 1.2f;
inline constexpr float IntroSetEgg = 0.1f;  // while the egg is still tiny
inline constexpr float LevelUpLength = 1.6f;
inline constexpr float LevelUpSetEgg = 0.8f;  // at the height of the shaking, behind the puff
inline constexpr float IdleLength = 2.0f;
inline constexpr float JumpLength = 0.8f;
inline constexpr float CrackingLength = 2.4f;
inline constexpr float CrackingChange = 1.2f;           // the shell breaks
inline constexpr float CrackingMonsterAppeared = 1.9f;  // the monster has risen out of it
}  // namespace EggTimes

// What the egg rig shows of the kind: its look and shell texture.
EggRigLook EggRigLookOf(DNAMain::EggType type);

// Builds an egg of the kind: root "Egg" (EggRig) > "EggPivot" (Animator) > "egg" (shell,
// decorations "wings", "horns", "spikes", "leaf", "crown", trim and sparkle) and "eggCut";
// "monsterSpawn" hangs under the root, empty and shrunk to nothing until the shell breaks.
GameObject& BuildEggModel(Scene& scene, DNAMain::EggType type, Transform* parent = nullptr);

}  // namespace Pelotrix::Content::Art
