/*
 * Adds the script commands that act on and read what the player sees. Pointer and key commands
 * push events into Input and run frames so that the game handles them; queries look up an object
 * and print one JSON line. Named and ScreenPointOf resolve names before any input is pushed, so a
 * step naming a missing object fails without touching the game. Wrong arguments throw UsageError,
 * and steps that cannot be carried out throw StepError.
 */
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Text.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// The count includes the command word itself, so `tap NAME` expects 2.
void ExpectWords(const std::vector<std::string>& words, size_t count, const char* usage) {
    if (words.size() != count)
        throw UsageError(std::string("usage: ") + usage);
}

GameObject& Named(ScriptRunner& runner, const std::string& name) {
    GameObject* object = runner.FindNamed(name);
    if (object == nullptr)
        throw StepError("no active object named \"" + name + "\"");
    return *object;
}

Vector2 ScreenPointOf(const GameObject& object, const std::string& name) {
    std::optional<Vector2> point = PointerDispatch::ScreenPoint(object);
    if (!point)
        throw StepError("\"" + name + "\" has no place on screen");
    return *point;
}

float Coordinate(const std::string& text, const char* what) {
    auto value = ParseFloat(text);
    if (!value)
        throw UsageError(std::string(what) + " must be a number of pixels, got \"" + text + "\"");
    return *value;
}

// Press in one frame, release in the next, through the frame's input like a player's tap.
void TapAt(ScriptRunner& runner, Vector2 point) {
    // Each event needs a frame of its own: the frame run after the press lets the game see the
    // pointer down before the release is queued.
    Input::Push(InputEvent::Pointer(InputEventType::PointerDown, point));
    runner.RunFrames(1);
    Input::Push(InputEvent::Pointer(InputEventType::PointerUp, point));
    runner.RunFrames(1);
}

}  // namespace

void RegisterPresentationCommands(ScriptRunner& runner) {
    // The handlers hold the runner by reference, so it has to outlive them.
    runner.Register("tap", [&runner](const auto& words, const auto&) {
        ExpectWords(words, 2, "tap NAME");
        TapAt(runner, ScreenPointOf(Named(runner, words[1]), words[1]));
    });
    runner.Register("tap-at", [&runner](const auto& words, const auto&) {
        ExpectWords(words, 3, "tap-at X Y");
        TapAt(runner, {Coordinate(words[1], "X"), Coordinate(words[2], "Y")});
    });
    runner.Register("drag", [&runner](const auto& words, const auto&) {
        ExpectWords(words, 3, "drag NAME TO");
        Vector2 start = ScreenPointOf(Named(runner, words[1]), words[1]);
        // Frames run during the drag can destroy the target, so it is held through a Ref that is
        // asked again at each step instead of a plain reference.
        Ref<GameObject> target = &Named(runner, words[2]);
        Input::Push(InputEvent::Pointer(InputEventType::PointerDown, start));
        runner.RunFrames(1);
        constexpr int kMoveFrames = 10;
        // Holds the last point reached. If the target is gone or has no place on screen, the
        // pointer rests there and the drag still runs to its release.
        Vector2 at = start;
        for (int i = 1; i <= kMoveFrames; ++i) {
            // Toward where the target is now: it may move while the drag goes on (a list).
            if (GameObject* to = target.Get()) {
                // Each step is a fraction of the way from the start, not from the last point. From
                // x 100 to a target at x 300, step 1 gives 120, step 5 gives 200 and step 10 gives
                // 300, so the last move lands on the target even if it has shifted meanwhile.
                if (auto point = PointerDispatch::ScreenPoint(*to))
                    at = start + (*point - start) * (static_cast<float>(i) / kMoveFrames);
            }
            Input::Push(InputEvent::Pointer(InputEventType::PointerMove, at));
            runner.RunFrames(1);
        }
        // Released where the last move ended, so the drop does not jump to a point the game has
        // not seen.
        Input::Push(InputEvent::Pointer(InputEventType::PointerUp, at));
        runner.RunFrames(1);
    });
    runner.Register("key", [&runner](const auto& words, const auto&) {
        ExpectWords(words, 2, "key K");
        KeyCode key = KeyCodeFromName(words[1]);
        // KeyCode::None stands for a name that matches no key, so it is refused before anything is
        // pushed.
        if (key == KeyCode::None)
            throw UsageError("unknown key \"" + words[1] + "\"");
        Input::Push(InputEvent::Key(InputEventType::KeyDown, key));
        runner.RunFrames(1);
        // Released with the next frame's input, so the key is down in exactly one frame.
        Input::Push(InputEvent::Key(InputEventType::KeyUp, key));
    });
    runner.Register("text", [&runner](const auto& words, const auto&) {
        ExpectWords(words, 2, "text NAME");
        GameObject& object = Named(runner, words[1]);
        const Text* text = object.GetComponent<Text>();
        if (text == nullptr)
            throw StepError("\"" + words[1] + "\" shows no text");
        // The name is echoed as it was typed in the script, not read from the object.
        runner.PrintLine(Json{{"name", words[1]}, {"text", text->text}}.dump());
    });
    runner.Register("interactable", [&runner](const auto& words, const auto&) {
        ExpectWords(words, 2, "interactable NAME");
        GameObject& object = Named(runner, words[1]);
        const Button* button = object.GetComponent<Button>();
        if (button == nullptr)
            throw StepError("\"" + words[1] + "\" is not a button");
        runner.PrintLine(Json{{"name", words[1]}, {"interactable", button->IsInteractable()}}.dump());
    });
    runner.Register("screenshot", [&runner](const auto& words, const std::string& rest) {
        // The path comes from rest and not from words[1], so more than two words are allowed here,
        // unlike in the other commands.
        if (words.size() < 2)
            throw UsageError("usage: screenshot PATH");
        Session& session = runner.session();
        // Checked before the backend is asked, so a headless session gets a message that names the
        // missing option.
        if (!session.hasWindow())
            throw StepError("screenshot needs a window: run the session with --window");
        if (!session.engine().backend().Screenshot(rest))
            throw StepError("cannot write the screenshot to " + rest);
    });
    // Commands whose platform modules are not in this build answer exit 3.
    for (const char* name : {"ads", "tiles", "events", "haptics"}) {
        // The handler captures this string by value because it outlives the loop pass; a reference
        // would dangle by the time the command runs.
        std::string command = name;
        runner.Register(command, [command](const auto&, const auto&) {
            throw StepError("\"" + command + "\" is not available in this build yet");
        });
    }
}

}  // namespace Pelotrix::App
