#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#ifdef __EMSCRIPTEN__
#include "platform/input/TouchTracker.h"
#endif
#include "platform/render/Image.h"
#include "platform/render/RenderList.h"

struct GLFWwindow;

namespace Pelotrix {

class GlRenderer;

// Memory the process keeps once its heap has grown to it (not trimmed back to the system), and
// the block size from which allocations are mapped on their own (larger frame buffers only).
inline constexpr int kHeapKeptBytes = 256 << 20;
inline constexpr int kHeapMmapThreshold = 32 << 20;

struct WindowSettings {
    int width = 540;
    int height = 1170;
    std::string title = "Pelotrix";
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

// A GLFW window with an OpenGL ES 3.0 context and the renderer that draws into it.
// Input arrives through callbacks during PollEvents and is handed out in order.
// All calls belong on the thread that created the window.
class GlfwWindow {
public:
    // Throws std::runtime_error with GLFW's reason when no window or context can be made.
    explicit GlfwWindow(const WindowSettings& settings = {});
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY set).
    static bool DisplayAvailable();

    // Processes pending window-system events and returns the input they produced since the
    // last call. Consecutive pointer moves are merged into the latest.
    std::vector<InputEvent> PollEvents();

    void Draw(const RenderList& list);
    void SwapBuffers();

    Vector2 Size() const;             // window size in screen coordinates
    Vector2 FramebufferSize() const;  // pixels; what RenderList 2D items and pointer positions use
    bool Focused() const { return _focused; }
    bool CloseRequested() const;

    // What was drawn since the last swap: call after Draw and before SwapBuffers.
    Image ReadPixels() const;
    bool Screenshot(const std::string& path) const;

    // Seconds between the two latest SwapBuffers, and spent in the latest Draw plus swap.
    double FrameSeconds() const { return _frameSeconds; }
    double DrawSeconds() const { return _drawSeconds; }
    const std::string& RendererName() const { return _rendererName; }
    GlRenderer& Renderer() { return *_renderer; }

#ifdef __EMSCRIPTEN__
    // A finger's change from the page's touch listeners, at a canvas pixel.
    void Touch(TouchPhase phase, int touchId, Vector2 point);
#endif

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnClose(GLFWwindow* window);
    void Push(const InputEvent& event);
    void SetFocus(bool focused);
    Vector2 ToFramebuffer(double x, double y) const;
#ifdef __EMSCRIPTEN__
    // The page lays the canvas out; its drawing buffer follows at the device's pixel ratio.
    void FitCanvas();
    void ListenToTouches();
    void StopTouches();
    TouchTracker _touches;
#endif

    GLFWwindow* _window = nullptr;
    std::unique_ptr<GlRenderer> _renderer;
    std::vector<InputEvent> _events;
    std::string _rendererName;
    bool _focused = true;
    bool _pointerDown = false;
    double _lastSwap = 0;
    double _drawStart = 0;
    double _frameSeconds = 0;
    double _drawSeconds = 0;
};

}  // namespace Pelotrix
