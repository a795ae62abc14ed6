/*
 * Works out afresh at the end of each frame whether anything it watches is showing, and switches
 * its own group only when the answer changes. Start first adds the objects known by name to the
 * watched list.
 */
#include "shell/HiddenWhile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"

namespace Pelotrix::UI {

void HiddenWhile::Start() {
    // The search matches prefixes, so a search for "Tab" could also bring "TabBar"; the comparison
    // keeps exact names only, and every object that bears the name is watched.
    for (const std::string& name : otherNames)
        for (GameObject* object : Scene::Current().FindByPrefix(name))
            if (object->name == name)
                others.emplace_back(object);
}

void HiddenWhile::LateUpdate() {
    bool hide = false;
    for (const Ref<GameObject>& other : others)
        if (const GameObject* object = other.Get(); object != nullptr && object->activeInHierarchy())
            hide = true;
    for (const Ref<CanvasGroup>& handle : shownGroups)
        if (const CanvasGroup* other = handle.Get();
            other != nullptr && other->gameObject().activeInHierarchy() && other->alpha > 0.05f)
            hide = true;
    CanvasGroup* shown = group.Get();
    // Without a group _hidden keeps its old value, so a pending change is still applied once a
    // group is set.
    if (shown == nullptr || hide == _hidden)
        return;
    _hidden = hide;
    shown->SetShown(!hide);
}

}  // namespace Pelotrix::UI
