#pragma once

#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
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

// Sits on the root of an egg model and holds its parts. The animator (on the "EggPivot"
// child) has one state per `EggAnimations` member, named after it: Intro and LevelUp run
// into Idle, Jump back into Idle, and the trigger "tap" leads from any state into Cracking,
// which holds its last pose. The clips' events are raised here for game code to subscribe:
// OnSetEgg by Intro and LevelUp, OnChange and OnMonsterAppeared by Cracking.
class EggRig : public Component {
public:
    DNAMain::EggType type = DNAMain::EggType::ArmadilEgg;

    Event<> OnSetEgg;
    Event<> OnChange;
    Event<> OnMonsterAppeared;

    Ref<Animator> animator;
    Ref<MeshRenderer> shell;  // the shell whose material carries the kind's texture
    Ref<GameObject> egg;      // the whole shell with its decorations and shine
    Ref<GameObject> eggCut;   // the broken shell, hidden until the break
    Ref<GameObject> monsterSpawn;
    Ref<GameObject> wings, horns, spikes, leaf, crown;
    Ref<GameObject> rareTrim, sparkle;  // shown on rarer kinds
    Ref<ParticleEffect> crackPuff;

    // Shows the kind's texture, decoration and rarity trim. ArgumentOutOfRangeException naming
    // "attachment" for a decoration outside the enumeration.
    void ApplyLook(DNAMain::EggType eggType);
    void ShowAttachment(DNAMain::EggAttachment attachment);
    // Starts the state named after the member; false when the animator lacks it.
    bool PlayAnimation(EggAnimations animation);
    // Sets the trigger "tap".
    void Tap();

    // The steps the clips call at their fixed times; raised events come last.
    void SetEggStep();
    void ChangeStep();  // hides the shell, shows the broken one and lifts the monster out
    void MonsterAppearedStep();
};

// Builds an egg of the kind: root "Egg" (EggRig) > "EggPivot" (Animator) > "egg" (shell,
// decorations "wings", "horns", "spikes", "leaf", "crown", trim and sparkle) and "eggCut";
// "monsterSpawn" hangs under the root, empty and shrunk to nothing until the shell breaks.
GameObject& BuildEggModel(Scene& scene, DNAMain::EggType type, Transform* parent = nullptr);

}  // namespace Pelotrix::Content::Art
