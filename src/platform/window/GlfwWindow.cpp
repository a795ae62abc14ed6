/*
 * Turns one OpenGL ES window into a source of input events and a target for render lists. GLFW
 * callbacks find their object through the window's user pointer, and the pointer ones convert
 * positions to framebuffer pixels. They queue events in _events, which PollEvents then hands over
 * whole. Draw and SwapBuffers bracket each frame, and the two clock readings they share give the
 * frame and draw times. GLFW's initialised flag and last error text are kept per process, not per
 * window.
 */
#include "platform/window/GlfwWindow.h"

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <stdexcept>
#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include "platform/core/Debug.h"
#include "platform/window/GlRenderer.h"

namespace Pelotrix {

namespace {

bool gInitialised = false;
// GLFW calls signal failure only by their result; the reason arrives through OnGlfwError and is
// kept here for the constructor's exceptions.
std::string gLastError;

void OnGlfwError(int code, const char* description) {
    gLastError = std::string(description ? description : "unknown error") + " (" + std::to_string(code) + ")";
}

// Letters, digits and function keys are mapped by offset, so KeyCode must list each of these runs
// in GLFW's order: GLFW_KEY_C is two past A and becomes KeyCode::A + 2. Keys without a mapping
// give None, which OnKey drops.
KeyCode ToKeyCode(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + key - GLFW_KEY_0);
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - GLFW_KEY_F1);
    switch (key) {
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_BACKSPACE:
            return KeyCode::Backspace;
        case GLFW_KEY_TAB:
            return KeyCode::Tab;
        case GLFW_KEY_DELETE:
            return KeyCode::Delete;
        case GLFW_KEY_LEFT:
            return KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT:
            return KeyCode::RightArrow;
        case GLFW_KEY_UP:
            return KeyCode::UpArrow;
        case GLFW_KEY_DOWN:
            return KeyCode::DownArrow;
        case GLFW_KEY_LEFT_SHIFT:
            return KeyCode::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT:
            return KeyCode::RightShift;
        case GLFW_KEY_LEFT_CONTROL:
            return KeyCode::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// Returns null on failure. Hints persist in GLFW between windows, so they are reset first;
// otherwise an EGL request made for one window would carry over to the next.
GLFWwindow* CreateContextWindow(const WindowSettings& s, bool egl) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_RESIZABLE, s.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, s.visible ? GLFW_TRUE : GLFW_FALSE);
    if (egl)
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    return glfwCreateWindow(s.width, s.height, s.title.c_str(), nullptr, nullptr);
}

// The GL driver allocates and frees megabytes of scratch memory every frame. glibc would hand
// the top of its heap back to the system after each free and map large blocks afresh each
// time, so every frame paid for dozens of brk calls and a thousand page faults; a heap that
// keeps what it once grew to costs nothing per frame. Done once, before the driver loads.
void KeepHeapBetweenFrames() {
#ifndef __EMSCRIPTEN__
    static bool done = false;
    if (done)
        return;
    done = true;
    // With these limits a 20 MiB block is cut from the heap and its space stays for reuse, while a
    // 40 MiB block gets its own mapping, which goes back to the system when freed.
    mallopt(M_TRIM_THRESHOLD, kHeapKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapMmapThreshold);
#endif
}

}  // namespace

bool GlfwWindow::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent. No connection is tried, so window
    // creation can still fail after a true result.
    return (x && *x) || (wayland && *wayland);
#endif
}

GlfwWindow::GlfwWindow(const WindowSettings& settings) {
    KeepHeapBetweenFrames();
    // GLFW accepts an error callback before glfwInit, and setting it first lets a failed start
    // report its reason.
    glfwSetErrorCallback(OnGlfwError);
    // GLFW stays initialised for the rest of the process: terminating it unloads the GL driver,
    // whose process-lifetime allocations would then read as leaks, and a later window would
    // pay for loading the driver again.
    if (!gInitialised && !glfwInit())
        throw std::runtime_error("Cannot start GLFW: " + gLastError);
    gInitialised = true;
    _window = CreateContextWindow(settings, false);
    if (!_window) {
        // Some drivers only offer ES contexts through EGL.
        std::string nativeError = gLastError;
        // The second attempt can overwrite gLastError, so the first reason was copied beforehand
        // and the exception can give both.
        _window = CreateContextWindow(settings, true);
        if (!_window) {
            throw std::runtime_error("Cannot create an OpenGL ES 3.0 window: " + nativeError +
                                     "; EGL: " + gLastError);
        }
    }
    // The swap interval, the glGetString calls and the renderer's constructor below all act on the
    // current context, so this comes first.
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(settings.vsync ? 1 : 0);
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetCursorPosCallback(_window, OnCursorPos);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetWindowFocusCallback(_window, OnFocus);
    glfwSetWindowIconifyCallback(_window, OnIconify);
    glfwSetWindowCloseCallback(_window, OnClose);

    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString returns null on error, and a std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    _rendererName = text(GL_RENDERER) + " / " + text(GL_VERSION);
    try {
        _renderer = std::make_unique<GlRenderer>();
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the window has to be
        // destroyed here.
        glfwDestroyWindow(_window);
        throw;
    }
    // Starts the clock for the first frame, whose time would otherwise count from GLFW's start.
    _lastSwap = glfwGetTime();
#ifdef __EMSCRIPTEN__
    ListenToTouches();
#endif
}

GlfwWindow::~GlfwWindow() {
#ifdef __EMSCRIPTEN__
    StopTouches();
#endif
    // The renderer needs its context current while it is destroyed, and another window's may be
    // current by now. It must also go before the window, which takes the context with it.
    glfwMakeContextCurrent(_window);
    _renderer.reset();
    glfwDestroyWindow(_window);
}

// On a display with two pixels per screen unit, a 540-wide window has a 1080-wide framebuffer, so
// x = 100 becomes 200. A zero window size uses a scale of 1 to avoid dividing by zero.
Vector2 GlfwWindow::ToFramebuffer(double x, double y) const {
    int w = 0, h = 0, fw = 0, fh = 0;
    glfwGetWindowSize(_window, &w, &h);
    glfwGetFramebufferSize(_window, &fw, &fh);
    float sx = w > 0 ? static_cast<float>(fw) / w : 1, sy = h > 0 ? static_cast<float>(fh) / h : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Only a move directly after another move replaces it. Down, move, move, up becomes down, last
// move, up, so no move is carried across a press or release.
void GlfwWindow::Push(const InputEvent& event) {
    if (event.type == InputEventType::PointerMove && !_events.empty() &&
        _events.back().type == InputEventType::PointerMove) {
        _events.back() = event;
        return;
    }
    _events.push_back(event);
}

// Focus and iconify callbacks both end here, and minimising may fire both; comparing with the
// current state yields one event per change.
void GlfwWindow::SetFocus(bool focused) {
    if (focused == _focused)
        return;
    _focused = focused;
    Push(InputEvent::Focus(focused));
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    if (button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    Vector2 p = self->ToFramebuffer(x, y);
    // _pointerDown keeps presses and releases paired: a second press, or a release with no press
    // before it, is ignored.
    if (action == GLFW_PRESS && !self->_pointerDown) {
        self->_pointerDown = true;
        self->Push(InputEvent::Pointer(InputEventType::PointerDown, p));
    } else if (action == GLFW_RELEASE && self->_pointerDown) {
        self->_pointerDown = false;
        self->Push(InputEvent::Pointer(InputEventType::PointerUp, p));
    }
}

void GlfwWindow::OnCursorPos(GLFWwindow* window, double x, double y) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    self->Push(InputEvent::Pointer(InputEventType::PointerMove, self->ToFramebuffer(x, y)));
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
    KeyCode code = ToKeyCode(key);
    // Auto-repeat is dropped, so a held key gives one KeyDown and later one KeyUp.
    if (code == KeyCode::None || action == GLFW_REPEAT)
        return;
    self->Push(InputEvent::Key(action == GLFW_PRESS ? InputEventType::KeyDown : InputEventType::KeyUp, code));
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window))->SetFocus(focused == GLFW_TRUE);
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window))->SetFocus(iconified != GLFW_TRUE);
}

void GlfwWindow::OnClose(GLFWwindow* window) {
    // The application decides when to end; the request is only reported.
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window))->Push(InputEvent::CloseRequested());
}

std::vector<InputEvent> GlfwWindow::PollEvents() {
#ifdef __EMSCRIPTEN__
    FitCanvas();
#endif
    glfwPollEvents();
    std::vector<InputEvent> out;
    // Swapping leaves _events empty, so each event is returned once, including any queued outside
    // this call.
    out.swap(_events);
    return out;
}

bool GlfwWindow::CloseRequested() const {
    return glfwWindowShouldClose(_window) == GLFW_TRUE;
}

// The size is read on every draw, so a resized window needs no separate handling.
void GlfwWindow::Draw(const RenderList& list) {
    glfwMakeContextCurrent(_window);
    _drawStart = glfwGetTime();
    Vector2 size = FramebufferSize();
    _renderer->Draw(list, static_cast<int>(size.x), static_cast<int>(size.y));
}

void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(_window);
    double now = glfwGetTime();
    _frameSeconds = now - _lastSwap;
    _drawSeconds = now - _drawStart;
    _lastSwap = now;
}

Vector2 GlfwWindow::Size() const {
    int w = 0, h = 0;
    glfwGetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 GlfwWindow::FramebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Image GlfwWindow::ReadPixels() const {
    glfwMakeContextCurrent(_window);
    Vector2 size = FramebufferSize();
    return _renderer->ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Like ReadPixels, this belongs between Draw and SwapBuffers. False means the image could not be
// written.
bool GlfwWindow::Screenshot(const std::string& path) const {
    Image image = ReadPixels();
    if (!image.WritePng(path))
        return false;
    return true;
}

}  // namespace Pelotrix
