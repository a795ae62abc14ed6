#include "app/TutorialCommands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "shell/NextStepHint.h"
#include "shell/TutorialPointer.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// The six stages' overlays, then our own hint for the moments between them.
const char* const kOverlays[] = {"TapTutorial",     "DNABuyTutorial",  "IncubatorTutorial", "MergeTutorial",
                                 "LibraryTutorial", "MahjongTutorial", "FirstRunHint"};

// The name a `tap` or `drag` argument gives the object: NAME for the first active object of
// that name, NAME#K for a later one.
std::string Address(const Scene& scene, const GameObject& object) {
    int index = 0;
    for (const GameObject* same : scene.FindByPrefix(object.name)) {
        if (same == &object)
            break;
        if (same->name == object.name && same->activeInHierarchy())
            ++index;
    }
    return index == 0 ? object.name : object.name + "#" + std::to_string(index);
}

const char* ButtonOf(Location location) {
    switch (location) {
        case Location::Laboratory:
            return "LaboratoryButton";
        case Location::Incubator:
            return "IncubatorButton";
        case Location::Nurseling:
            return "NurseryButton";
        case Location::Mahjong:
            return "MahjongButton";
        case Location::Library:
            return "LibraryButton";
    }
    return "";
}

Json HintQuery(const Scene& scene) {
    Json overlays = Json::array();
    Json targets = Json::array();
    for (const char* name : kOverlays) {
        GameObject* overlay = scene.FindActiveByName(name);
        if (overlay == nullptr)
            continue;
        overlays.push_back(name);
        if (auto* pointer = overlay->GetComponent<UI::TutorialPointer>())
            for (const Ref<GameObject>& target : pointer->targets)
                if (const GameObject* object = target.Get(); object != nullptr && object->activeInHierarchy())
                    targets.push_back(Address(scene, *object));
    }
    Json pulsing = Json::array();
    for (const UI::NextStepHint* hint : scene.FindObjectsOfType<UI::NextStepHint>())
        if (auto location = hint->Pulsing())
            pulsing.push_back(ButtonOf(*location));
    return Json{{"hint", {{"overlays", overlays}, {"targets", targets}, {"pulsing", pulsing}}}};
}

}  // namespace

void RegisterTutorialCommands(ScriptRunner& runner) {
    runner.Register("hint", [&runner](const auto& words, const auto&) {
        if (words.size() != 1)
            throw UsageError("usage: hint");
        runner.PrintLine(HintQuery(Engine::Current().scene()).dump());
    });
}

}  // namespace Pelotrix::App
