#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Testing {

// Records the pointer hooks its object receives, as "<label>.<hook>".
class PointerRecorder : public Component {
public:
    std::string label;
    std::vector<std::string>* log = nullptr;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerDrag(const PointerEventData&) override { Note("drag"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    void Note(const char* hook) {
        // A recorder added without Recorder() has no log and drops its entries.
        if (log != nullptr)
            log->push_back(label + "." + hook);
    }
};

// A 1080x1920 screen, where one canvas unit is one pixel and canvas point (0, 0) is the
// screen's top-left corner for elements anchored there. Input and dispatch run in frames.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        Input::Attach(engine);
        PointerDispatch::Attach(engine);
    }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = engine.scene().CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    // An element anchored and pivoted at the parent's top-left corner.
    RectTransform& Box(const std::string& name, GameObject& parent, Rect rect) {
        GameObject& object = engine.scene().CreateObject(name, &parent.transform());
        auto& element = object.AddComponent<RectTransform>();
        element.Place({0, 0}, rect.Position(), rect.Size());
        return element;
    }
    UiImage& ImageBox(const std::string& name, GameObject& parent, Rect rect) {
        return Box(name, parent, rect).gameObject().AddComponent<UiImage>();
    }
    PointerRecorder& Recorder(GameObject& object, std::string label) {
        auto& r = object.AddComponent<PointerRecorder>();
        r.label = std::move(label);
        // Recorders share one log, so it also shows the order of hooks across objects.
        r.log = &log;
        return r;
    }

    void Pointer(InputEventType type, Vector2 at) {
        // One event per frame, so a press and its release are seen in separate frames.
        Input::Push(InputEvent::Pointer(type, at));
        engine.RunFrame();
    }
    void Tap(Vector2 at) {
        Pointer(InputEventType::PointerDown, at);
        Pointer(InputEventType::PointerUp, at);
    }
    // Press, `steps` moves in equal parts (one a frame), release.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        Pointer(InputEventType::PointerDown, from);
        // Counting from 1 puts the last move on `to`: from x = 0 to 100 in 10 steps it visits 10,
        // 20 and so on up to 100. The cast keeps the division from truncating to 0, and with zero
        // steps the loop is skipped.
        for (int i = 1; i <= steps; ++i)
            Pointer(InputEventType::PointerMove, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Pointer(InputEventType::PointerUp, to);
    }

    Engine engine;
    std::vector<std::string> log;
};

}  // namespace Pelotrix::Testing
