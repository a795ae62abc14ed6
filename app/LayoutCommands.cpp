/*
 * Reports what the interface shows at this moment as JSON, and lets a script force a round's
 * result. VisibleElements walks the interface layer once and keeps the graphics that can be seen,
 * with their boxes in framebuffer pixels. LayoutQuery then names them, climbs the transform tree
 * to find each one's owner, and writes them out in the order of the walk. RegisterLayoutCommands
 * binds both abilities to script words.
 */
#include "app/LayoutCommands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayer.h"
#include "round/GameManager.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// Carries one visible graphic from the walk to the JSON. `object` is a borrowed pointer into the
// scene, so a list of these must be used up before a frame can run and destroy objects.
struct Element {
    const GameObject* object = nullptr;
    std::string kind;
    Rect rect;
    float textPx = 0;
    bool taps = false;
};

// The framebuffer box the glyphs of a text cover, and the size they are drawn at.
bool TextBox(const Text& text, const UiLayer::Node& node, Rect& box, float& pixels) {
    if (text.text.empty())
        return false;
    // The length of the vector that one local unit of height maps to. Using both entries keeps the
    // scale right for a rotated element: (-1.2, 1.6) gives 2, just as (0, 2) does.
    const float scale = std::hypot(node.matrix.At(0, 1), node.matrix.At(1, 1));
    Rect frame = RectTransform::BoundsOf(node.matrix, node.rect);
    TextSettings settings;
    // The fitted size is in local units while the frame is already in pixels, so the font is
    // scaled before layout; otherwise lines would wrap at the wrong places. A fitted size of 24 at
    // scale 1.5 is laid out at 36.
    settings.fontSize = text.FittedFontSize(node.rect.Size()) * scale;
    settings.alignment = text.alignment;
    settings.wrap = text.wrap;
    settings.lineSpacing = text.lineSpacing;
    TextLayout layout = TextLayout::Build(Font::Default(text.bold), text.text, frame.Size(), settings);
    Rect bounds = layout.Bounds();
    if (bounds.width <= 0 || bounds.height <= 0)
        return false;
    // Layout bounds are relative to the frame's corner: a frame at x 100 with glyphs starting at
    // 12 gives a box at 112.
    box = {frame.x + bounds.x, frame.y + bounds.y, bounds.width, bounds.height};
    pixels = settings.fontSize;
    return true;
}

// The callback leaves an element out by returning early, and the cheap visibility test comes first
// so that hidden texts are never laid out.
std::vector<Element> VisibleElements() {
    std::vector<Element> elements;
    UiLayer::Visitor visitor;
    visitor.graphic = [&elements](const UiLayer::Node& node) {
        const Graphic& graphic = *node.graphic;
        if (!node.drawn || graphic.DrawColor(node.alpha).a <= 0.01f)
            return;
        Element element;
        element.object = &graphic.gameObject();
        // Says that the element catches a tap, not that anything answers it: a plain image with
        // raycastTarget set can report true as well.
        element.taps = graphic.raycastTarget && node.blocksRaycasts;
        if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            if (!TextBox(*text, node, element.rect, element.textPx))
                return;
            element.kind = "text";
        } else {
            const auto* image = dynamic_cast<const UiImage*>(&graphic);
            Rect local = image != nullptr ? image->DrawnRect(node.rect) : node.rect;
            element.rect = RectTransform::BoundsOf(node.matrix, local);
            // A disabled Button is listed as a plain image, which LayoutQuery may later turn into
            // a panel; an enabled one keeps its kind.
            const Button* button = element.object->GetComponent<Button>();
            element.kind = button != nullptr && button->enabled() ? "button" : "image";
        }
        if (node.clipped) {
            // Only the part inside its viewport or mask shows; an element clipped away is not seen.
            Rect shown = Rect::Intersection(node.clip, element.rect);
            if (shown.width <= 0.5f || shown.height <= 0.5f)
                return;
            element.rect = shown;
        }
        // Catches thin elements that no clip applies to, such as one 200 wide and 0.4 high.
        if (element.rect.width <= 0.5f || element.rect.height <= 0.5f)
            return;
        elements.push_back(element);
    };
    UiLayer::Walk(visitor);
    return elements;
}

}  // namespace

// Works in two passes. Finding an element's owner can change that owner from image to panel, and
// the owner may stand earlier in the list, so no entry is written until every owner is known.
Json LayoutQuery(const Scene& scene) {
    std::vector<Element> elements = VisibleElements();
    // emplace keeps the first index should an object be listed twice.
    std::map<const GameObject*, size_t> listed;
    for (size_t i = 0; i < elements.size(); ++i)
        listed.emplace(elements[i].object, i);
    // Elements often share an owner, so each address is worked out once. The references handed out
    // stay valid as more are added, because std::map does not move its entries.
    std::map<const GameObject*, std::string> addresses;
    auto address = [&](const GameObject& object) -> const std::string& {
        auto it = addresses.find(&object);
        if (it == addresses.end())
            it = addresses.emplace(&object, AddressOf(scene, object)).first;
        return it->second;
    };
    std::vector<std::string> owners(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        // Starts at the parent, so an element with listed ancestors never owns itself. `root`
        // trails behind as the last transform reached; with no parent at all it is still the
        // element, which is then its own owner.
        const Transform* at = elements[i].object->transform().parent();
        const Transform* root = &elements[i].object->transform();
        for (; at != nullptr; at = at->parent()) {
            root = at;
            auto it = listed.find(&at->gameObject());
            if (it == listed.end())
                continue;
            // An image with elements drawn on it is a panel.
            if (elements[it->second].kind == "image")
                elements[it->second].kind = "panel";
            break;
        }
        // `at` is null only when the climb passed the top without meeting a listed ancestor.
        owners[i] = address(at != nullptr ? at->gameObject() : root->gameObject());
    }
    Json list = Json::array();
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& element = elements[i];
        auto pixel = [](float value) { return std::round(value * 10) / 10; };
        Json entry{{"name", address(*element.object)},
                   {"kind", element.kind},
                   {"rect",
                    {pixel(element.rect.x), pixel(element.rect.y), pixel(element.rect.width),
                     pixel(element.rect.height)}}};
        if (element.kind == "text")
            entry["text_px"] = pixel(element.textPx);
        entry["taps"] = element.taps;
        entry["owner"] = owners[i];
        list.push_back(std::move(entry));
    }
    return Json{{"layout", list}};
}

void RegisterLayoutCommands(ScriptRunner& runner) {
    runner.Register("layout", [&runner](const auto& words, const auto&) {
        if (words.size() != 1)
            throw UsageError("usage: layout");
        // The engine's scene is looked up when the command runs, not when it is registered, so the
        // query follows scene changes.
        runner.PrintLine(LayoutQuery(Engine::Current().scene()).dump());
    });
    // Ends the mahjong round now, as its fight ends, so its result screen can be looked at.
    runner.Register("round-end", [&runner](const auto& words, const auto&) {
        if (words.size() != 2 || (words[1] != "win" && words[1] != "lose"))
            throw UsageError("usage: round-end win|lose");
        auto* manager = Managers::GameManager::Instance();
        if (manager == nullptr)
            throw StepError("no mahjong round is being played");
        manager->ChangeState(words[1] == "win" ? Managers::GameState::Victory : Managers::GameState::Defeat);
        // Runs a frame before returning, so the next script command does not see the scene as it
        // stood right at the state change.
        runner.RunFrames(1);
    });
}

}  // namespace Pelotrix::App
