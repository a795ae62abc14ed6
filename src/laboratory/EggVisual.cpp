/*
 * Puts one egg on screen and takes it from its first look to the revealed monster. SetEggVisual
 * stores the egg, finds the animator and the screen, then starts a clip; timed calls from the
 * clips come back to dress the shell, swap it for the cracked one and bring up the claim button.
 * SetEggVisual has to run first, because the other methods work on the egg and handles it stores.
 * A tap and SetEgg meet through two flags, so either may come first.
 */
#include "laboratory/EggVisual.h"

#include <utility>
#include <vector>

#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "laboratory/EggUI.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix {

void EggVisual::SetEggVisual(DNAMain::EggPtr newEgg, EggAnimations animation, bool isUpgraded) {
    _egg = std::move(newEgg);
    isUpgrade = isUpgraded;
    // Both flags describe the previous egg. A stale _isDressed would let a tap crack the new shell
    // too early, and a stale _isTapPending would crack it without a tap.
    _isDressed = false;
    _isTapPending = false;
    _animator = GetComponentInChildren<Animator>(true);
    _eggUI = Object::FindObjectOfType<EggUI>(true);
    PlayAnimation(animation);
}

void EggVisual::PlayAnimation(EggAnimations animation) {
    if (Animator* animator = _animator.Get())
        animator->Play(ToString(animation));
}

void EggVisual::Tap() {
    if (EggUI* screen = _eggUI.Get())
        screen->HideTapText();
    // The intro dresses the shell a few frames in; cracking before that would skip it and
    // break the default shell on no monster.
    if (_egg && !_isDressed) {
        _isTapPending = true;
        return;
    }
    // Also reached without an egg: SetEgg returns early then, so a held tap would never be
    // released.
    StartCracking();
}

void EggVisual::StartCracking() {
    _isTapPending = false;
    if (Animator* animator = _animator.Get())
        animator->SetTrigger("tap");
}

Ref<GameObject>* EggVisual::Decoration(DNAMain::EggAttachment attachment) {
    switch (attachment) {
        case DNAMain::EggAttachment::None:
            return nullptr;
        case DNAMain::EggAttachment::Wings:
            return &wings;
        case DNAMain::EggAttachment::Horns:
            return &horns;
        case DNAMain::EggAttachment::Spikes:
            return &spikes;
        case DNAMain::EggAttachment::Leaf:
            return &leaf;
        case DNAMain::EggAttachment::Crown:
            return &crown;
    }
    throw ArgumentOutOfRangeException("Attachment");
}

void EggVisual::SetEgg() {
    if (!_egg || !eggs)
        return;
    // Set before the lookup, so an egg whose kind has no entry still counts as dressed and later
    // taps crack it at once.
    _isDressed = true;
    const EggObject* entry = eggs->Egg(_egg->EggType());
    if (entry == nullptr) {
        // Every kind the calculator makes has an entry; the looks stay as they are.
        if (_isTapPending)
            StartCracking();
        return;
    }
    if (isUpgrade) {
        if (EggUI* screen = _eggUI.Get())
            screen->Poof();
    }
    // All five go dark first, so an upgrade from a crowned egg to a horned one does not show both.
    for (Ref<GameObject>* decoration : {&crown, &spikes, &wings, &horns, &leaf}) {
        if (GameObject* object = decoration->Get())
            object->SetActive(false);
    }
    Ref<GameObject>* shown = Decoration(entry->Attachment);
    if (shown != nullptr) {
        if (GameObject* object = shown->Get())
            object->SetActive(true);
    }
    if (MeshRenderer* shell = eggMaterial.Get())
        shell->material.texture = entry->Texture;
    Transform* spawn = monsterSpawn.Get();
    if (spawn != nullptr && entry->Monster && entry->Monster->MonsterPrefab) {
        // An upgrade dresses the shell again: the model of the egg it replaced goes.
        std::vector<Transform*> previous = spawn->children();
        // The list was taken before the new model is added, so only earlier children are
        // destroyed.
        for (Transform* child : previous)
            Object::Destroy(&child->gameObject());
        Object::Instantiate(entry->Monster->MonsterPrefab, spawn);
    }
    // Comes last, so a held tap cracks the shell only after its look and monster are set.
    if (_isTapPending)
        StartCracking();
}

void EggVisual::Change() {
    if (GameObject* whole = egg.Get())
        whole->SetActive(false);
    if (GameObject* cracked = eggCut.Get())
        cracked->SetActive(true);
}

void EggVisual::MonsterAppeared() {
    if (EggUI* screen = _eggUI.Get())
        screen->ShowClaimMonsterButton();
}

}  // namespace Pelotrix
