// The browser side of the window: the canvas's size and touches straight from the page.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cmath>

#include "platform/window/GlfwWindow.h"

namespace {

Pelotrix::GlfwWindow* gTouchWindow = nullptr;

// clang-format off
// Touches are taken on the way down to the canvas and go no further: the emulated window's
// own touch handling and the mouse events a browser makes up after a touch would each press
// again. A lifted finger is the user gesture that lets the page's sound start.
EM_JS(void, pelotrix_listen_touches, (), {
    var canvas = Module['canvas'];
    var resumeSound = function() {
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
        }
    };
    var listen = function(type, phase) {
        window.addEventListener(type, function(event) {
            if (event.target !== canvas) return;
            event.preventDefault();
            event.stopPropagation();
            var rect = canvas.getBoundingClientRect();
            var sx = rect.width > 0 ? canvas.width / rect.width : 1;
            var sy = rect.height > 0 ? canvas.height / rect.height : 1;
            for (var i = 0; i < event.changedTouches.length; ++i) {
                var touch = event.changedTouches[i];
                _pelotrix_web_touch(phase, touch.identifier, (touch.clientX - rect.left) * sx,
                                    (touch.clientY - rect.top) * sy);
            }
            if (phase >= 2) resumeSound();
        }, {capture: true, passive: false});
    };
    listen('touchstart', 0);
    listen('touchmove', 1);
    listen('touchend', 2);
    listen('touchcancel', 3);
    window.addEventListener('mousedown', resumeSound, true);
    window.addEventListener('keydown', resumeSound, true);
});

// Sets the drawing buffer to the canvas's laid-out size in device pixels. The emulated window
// would treat a size equal to the screen's as a request for full screen, so the canvas and
// the window's record are set directly.
EM_JS(int, pelotrix_fit_canvas, (), {
    var canvas = Module['canvas'];
    var rect = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(rect.width * ratio));
    var h = Math.max(1, Math.round(rect.height * ratio));
    if (rect.width <= 0 || rect.height <= 0 || (canvas.width === w && canvas.height === h)) return 0;
    canvas.width = w;
    canvas.height = h;
    if (GLFW.active) {
        GLFW.active.width = w;
        GLFW.active.height = h;
    }
    return 1;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pelotrix_web_touch(int phase, int touchId, double x, double y) {
    if (gTouchWindow)
        gTouchWindow->Touch(static_cast<Pelotrix::TouchPhase>(phase), touchId,
                            {static_cast<float>(x), static_cast<float>(y)});
}

namespace Pelotrix {

void GlfwWindow::ListenToTouches() {
    static bool listening = false;
    gTouchWindow = this;
    if (!listening)
        pelotrix_listen_touches();
    listening = true;
}

void GlfwWindow::StopTouches() {
    if (gTouchWindow == this)
        gTouchWindow = nullptr;
}

void GlfwWindow::Touch(TouchPhase phase, int touchId, Vector2 point) {
    if (auto event = _touches.Touch(phase, touchId, point))
        Push(*event);
}

void GlfwWindow::FitCanvas() {
    pelotrix_fit_canvas();
}

}  // namespace Pelotrix

#endif
