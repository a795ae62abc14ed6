/*
 * Waits for the skeleton player's completion event and then requests the laboratory scene once.
 * Without a player it logs an error and subscribes to nothing, so this component requests no
 * scene.
 */
#include "shell/Loading.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Pelotrix {

void Loading::Start() {
    skeletonAnimation = GetComponent<SkeletonAnimation>();
    SkeletonAnimation* player = skeletonAnimation.Get();
    if (player == nullptr) {
        Debug::LogError("Loading on '" + gameObject().name + "' has no skeleton animation to wait for");
        return;
    }
    _complete = player->Complete.Add(
        [this](const std::string& animation) { SkeletonAnimationOnComplete(animation); });
}

void Loading::OnDestroy() {
    // The handler captures this, so it must come off a player that outlives the component.
    if (SkeletonAnimation* player = skeletonAnimation.Get())
        player->Complete.Remove(_complete);
}

void Loading::SkeletonAnimationOnComplete(const std::string&) {
    // The event may come again before the scene changes; the flag ignores repeats.
    if (_laboratoryRequested)
        return;
    _laboratoryRequested = true;
    SceneManager::LoadScene(LaboratoryIndex);
}

}  // namespace Pelotrix
