/*
 * Dresses an egg model for its kind and carries out the steps its animation clips call. One pass
 * over a look sets the decoration, shell texture, rarity trim, sparkle and puff colour. A step
 * that changes parts does so before raising its event, so listeners find the model already
 * updated. Parts that are not assigned are skipped.
 */
#include "laboratory/EggRig.h"

#include <utility>

#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"

namespace Pelotrix {

using DNAMain::EggAttachment;
using DNAMain::EggType;
using DNAMain::Rare;

void EggRig::ShowAttachment(EggAttachment attachment) {
    if (!IsDefined(attachment))
        throw ArgumentOutOfRangeException("attachment");
    using A = EggAttachment;
    const std::pair<EggAttachment, Ref<GameObject>> decorations[] = {
        {A::Wings, wings}, {A::Horns, horns}, {A::Spikes, spikes}, {A::Leaf, leaf}, {A::Crown, crown}};
    // Each decoration is switched on or off, so the previous one disappears; None matches no entry
    // and hides them all.
    for (const auto& [kind, object] : decorations)
        if (GameObject* o = object.Get())
            o->SetActive(kind == attachment);
}

void EggRig::ApplyLook(EggType eggType) {
    if (lookOf)
        ApplyLook(eggType, lookOf(eggType));
    else
        type = eggType;
}

void EggRig::ApplyLook(EggType eggType, const EggRigLook& look) {
    type = eggType;
    ShowAttachment(look.attachment);
    if (MeshRenderer* renderer = shell.Get())
        renderer->material.texture = look.shell;
    // Pieces of the broken shell without a texture stay untextured; only the others take the new
    // shell.
    if (GameObject* cut = eggCut.Get())
        for (MeshRenderer* renderer : cut->GetComponentsInChildren<MeshRenderer>(true))
            if (renderer->material.texture != kNoTexture)
                renderer->material.texture = look.shell;
    // Relies on the order of Rare's members: Epic and whatever ranks above it show the trim.
    if (GameObject* trim = rareTrim.Get())
        trim->SetActive(look.rare >= Rare::Epic);
    if (GameObject* glitter = sparkle.Get()) {
        // Kind and colour are set before the object is switched on, so a hidden sparkle appears in
        // the new look.
        if (auto* effect = glitter->GetComponent<ParticleEffect>()) {
            effect->kind = look.rare == Rare::Legendary ? ParticleKind::Sparks : ParticleKind::Glow;
            effect->color =
                look.rare == Rare::Legendary ? Color(1, 0.85f, 0.3f) : look.pattern.WithAlpha(0.6f);
        }
        glitter->SetActive(look.rare >= Rare::Epic);
    }
    if (ParticleEffect* puff = crackPuff.Get())
        puff->color = look.base;
}

bool EggRig::PlayAnimation(EggAnimations animation) {
    Animator* a = animator.Get();
    return a != nullptr && a->Play(ToString(animation));
}

void EggRig::Tap() {
    if (Animator* a = animator.Get())
        a->SetTrigger("tap");
}

void EggRig::SetEggStep() {
    // The look is taken from `type` at this moment, so with `lookOf` set, a kind assigned to the
    // field alone shows from here on.
    ApplyLook(type);
    OnSetEgg.Raise();
}

void EggRig::ChangeStep() {
    if (GameObject* whole = egg.Get())
        whole->SetActive(false);
    if (GameObject* cut = eggCut.Get())
        cut->SetActive(true);
    if (ParticleEffect* puff = crackPuff.Get())
        puff->Play();
    if (GameObject* spawn = monsterSpawn.Get())
        if (auto* reveal = spawn->GetComponent<Animation>())
            reveal->Play("Reveal");
    OnChange.Raise();
}

void EggRig::MonsterAppearedStep() {
    OnMonsterAppeared.Raise();
}

}  // namespace Pelotrix
