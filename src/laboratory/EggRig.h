#pragma once

#include <functional>

#include "foundation/Catalogue.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

class GameObject;

// What an egg rig shows of one kind: its decoration, rarity, shell and pattern colours and the
// shell's texture. The art that builds the rig knows them.
struct EggRigLook {
    DNAMain::EggAttachment attachment = DNAMain::EggAttachment::None;
    DNAMain::Rare rare = DNAMain::Rare::Common;
    Color base, pattern;
    TextureId shell = kNoTexture;
};

// Sits on the root of an egg model and holds its parts. The animator (on the "EggPivot"
// child) has one state per `EggAnimations` member, named after it: Intro and LevelUp run
// into Idle, Jump back into Idle, and the trigger "tap" leads from any state into Cracking,
// which holds its last pose. The clips' events are raised here for game code to subscribe:
// OnSetEgg by Intro and LevelUp, OnChange and OnMonsterAppeared by Cracking.
class EggRig : public Component {
public:
    DNAMain::EggType type = DNAMain::EggType::ArmadilEgg;
    // The look of a kind, given by the model's builder; without it a kind change keeps the parts
    // as they are.
    std::function<EggRigLook(DNAMain::EggType)> lookOf;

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

    // Shows the kind's texture, decoration and rarity trim (its look from `lookOf`).
    // ArgumentOutOfRangeException naming "attachment" for a decoration outside the enumeration.
    void ApplyLook(DNAMain::EggType eggType);
    void ApplyLook(DNAMain::EggType eggType, const EggRigLook& look);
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

}  // namespace Pelotrix
