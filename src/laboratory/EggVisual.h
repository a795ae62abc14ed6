#pragma once

#include <memory>

#include "foundation/Catalogue.h"
#include "foundation/Egg.h"
#include "laboratory/EggSO.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Animator;
class EggUI;
class MeshRenderer;

// The animated 3D egg of the egg screen. Its animator has one state per EggAnimations member;
// the intro and level-up clips call SetEgg once the shell is on screen, the cracking clip
// (entered by the "tap" trigger) calls Change and then MonsterAppeared.
class EggVisual : public Component {
public:
    std::shared_ptr<const EggSO> eggs;
    Ref<MeshRenderer> eggMaterial;  // the shell, whose material takes the kind's picture
    Ref<GameObject> crown;
    Ref<GameObject> spikes;
    Ref<GameObject> wings;
    Ref<GameObject> horns;
    Ref<GameObject> leaf;
    Ref<Transform> monsterSpawn;
    Ref<GameObject> egg;     // the whole shell
    Ref<GameObject> eggCut;  // the cracked shell
    bool isUpgrade = false;

    void SetEggVisual(DNAMain::EggPtr newEgg, EggAnimations animation, bool isUpgraded);
    // Enters the animator state named after the member ("Intro", "LevelUp", ...).
    void PlayAnimation(EggAnimations animation);
    // Starts the cracking and hides the tap hint. A tap before the shell has been dressed for
    // the egg waits for SetEgg, so the crack always breaks this egg's shell on its monster.
    void Tap();

    // Steps of the clips, called at their fixed times.
    // Dresses the shell for the remembered egg. ArgumentOutOfRangeException("Attachment") for a
    // decoration outside EggAttachment.
    void SetEgg();
    void Change();
    void MonsterAppeared();

    const DNAMain::EggPtr& CurrentEgg() const { return _egg; }
    // The shell wears the remembered egg's look (SetEgg has run since SetEggVisual).
    bool IsDressed() const { return _isDressed; }

private:
    void StartCracking();

    // The decoration object an attachment names; null for None.
    Ref<GameObject>* Decoration(DNAMain::EggAttachment attachment);

    DNAMain::EggPtr _egg;
    Ref<EggUI> _eggUI;
    Ref<Animator> _animator;
    bool _isDressed = false;
    bool _isTapPending = false;
};

}  // namespace Pelotrix
