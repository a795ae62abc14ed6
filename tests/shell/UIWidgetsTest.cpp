/*
 * Tests the small interface widgets: hiding, scaling, fading, bouncing, rotating, fitting the safe
 * area, pooled income labels and the frame rate request. Each test builds its element under a
 * shared canvas through Element, then advances the engine by a counted number of frames and reads
 * the resulting transform or canvas group. The expected values take a frame as one sixtieth of a
 * second, so 60 frames are one second. Time, Screen and Input are global, so tests set what they
 * need from them before reading a result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/MathHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CanvasSafeArea.h"
#include "shell/FPSMonitor.h"
#include "shell/UIBouncer.h"
#include "shell/UIFadeOut.h"
#include "shell/UIHider.h"
#include "shell/UIIncomeParticlePool.h"
#include "shell/UIRotator.h"
#include "shell/UIScaler.h"

namespace Pelotrix::UI {
namespace {

class UIWidgetsTest : public ::testing::Test {
protected:
    // One test pauses the game through the global time scale. Restoring it here keeps that from
    // reaching the tests that follow, even if an assertion ends the test early.
    void TearDown() override { Time::SetTimeScale(1); }

    // One element under a root canvas; `configure` adds components inside the creation step.
    template <typename F>
    GameObject& Element(F&& configure) {
        Scene& scene = engine.scene();
        // The step closes only when this function returns. Fields set in configure are therefore
        // in place when the components wake, for example isHidden, which already shows in the
        // alpha before any frame.
        Scene::CreationStep step(scene);
        // Created by the first call and reused afterwards, so several elements in one test are
        // siblings under the same canvas.
        if (canvas == nullptr) {
            canvas = &scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
        }
        GameObject& object = scene.CreateObject("Element", &canvas->transform());
        object.AddComponent<RectTransform>();
        configure(object);
        return object;
    }

    Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(UIWidgetsTest, HiderReachesFullAlphaAfterItsShowTimeEvenWhilePaused) {
    UIHider* hider = nullptr;
    CanvasGroup* group = nullptr;
    Element([&](GameObject& object) {
        group = &object.AddComponent<CanvasGroup>();
        hider = &object.AddComponent<UIHider>();
        hider->isHidden = true;
    });
    // Being hidden at the start is applied without waiting for a frame and without a fade.
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    engine.RunFrame();
    // From here on scaled time stands still, so the fade can only advance if the hider uses
    // unscaled time.
    Time::SetTimeScale(0);
    engine.RunFrame();

    hider->Show();
    engine.RunFrame();
    // Interactivity follows the target at once; the alpha fades.
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 0.1f);
    // With the frame above, 9 of the 18 frames have passed, so the alpha should be near the
    // middle. The wide bounds leave the exact shape of the fade open.
    engine.RunFrames(8);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    engine.RunFrames(9);  // 18 frames: 0.3 s
    EXPECT_FLOAT_EQ(group->alpha, 1);

    hider->Hide();
    engine.RunFrame();
    // Clicks are refused from the first frame of hiding, while the alpha has only begun to fall.
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_LT(group->alpha, 1);
}

TEST_F(UIWidgetsTest, HiderAlphaRunsBetweenItsShownAndHiddenValues) {
    UIHider* hider = nullptr;
    CanvasGroup* group = nullptr;
    Element([&](GameObject& object) {
        group = &object.AddComponent<CanvasGroup>();
        hider = &object.AddComponent<UIHider>();
        hider->showAlpha = 0.8f;
        hider->hideAlpha = 0.2f;
    });
    // The instant variants need no frame: the alpha is at its end value as soon as the call
    // returns.
    hider->HideInstantly();
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    hider->ShowInstantly();
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
}

TEST_F(UIWidgetsTest, HiderWithoutShowTimeChangesInOneFrame) {
    // Zero and a negative time both mean an immediate change, so one frame has to take the alpha
    // the whole way.
    for (float showTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(showTime);
        UIHider* hider = nullptr;
        CanvasGroup* group = nullptr;
        Element([&](GameObject& object) {
            group = &object.AddComponent<CanvasGroup>();
            hider = &object.AddComponent<UIHider>();
            hider->showTime = showTime;
        });
        engine.RunFrame();
        hider->Hide();
        engine.RunFrame();
        EXPECT_FLOAT_EQ(group->alpha, 0);
        hider->Show();
        engine.RunFrame();
        EXPECT_FLOAT_EQ(group->alpha, 1);
    }
}

TEST_F(UIWidgetsTest, ScalerOvershootsWhileShowingAndEndsAtItsFullScale) {
    UIScaler* scaler = nullptr;
    GameObject& object = Element([&](GameObject& o) {
        scaler = &o.AddComponent<UIScaler>();
        scaler->isHidden = true;
        // One second makes the progress easy to follow: each frame advances it by one sixtieth.
        scaler->showTime = 1;
        scaler->maxScale = Vector3(2, 2, 1);
    });
    EXPECT_EQ(object.transform().localScale, Vector3(0, 0, 0));
    engine.RunFrame();
    scaler->Show();
    float largestFactor = 0;
    int largestFrame = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        engine.RunFrame();
        // Progress falls from 1 to 0 while showing, so a is the share already shown, and s is that
        // share eased by a smoothstep.
        float a = 1 - scaler->Progress();
        float s = a * a * (3 - 2 * a);
        if (s > 0) {
            // Dividing by the full scale of 2 and by s leaves only the overshoot factor. At a =
            // 0.625, s is about 0.684 and x about 2 * 0.684 * 1.4 = 1.91, so the overshoot would
            // not show in the raw scale, which is still below 2. The test for s > 0 avoids a
            // division by zero.
            float factor = object.transform().localScale.x / (2 * s);
            if (factor > largestFactor) {
                largestFactor = factor;
                largestFrame = frame;
            }
        }
    }
    // Highest halfway through the last three quarters (a = 0.625), at 1 + bounceKoef.
    EXPECT_NEAR(largestFactor, 1.4f, 1e-3f);
    // The peak falls at 37.5 frames, between two whole ones, so a tolerance of one frame accepts
    // either neighbour.
    EXPECT_NEAR(largestFrame, 0.625f * 60, 1);
    // Exact equality: the overshoot must have died away completely by the last frame.
    EXPECT_EQ(object.transform().localScale, Vector3(2, 2, 1));
}

TEST_F(UIWidgetsTest, ScalerHidesWithoutOvershoot) {
    UIScaler* scaler = nullptr;
    GameObject& object = Element([&](GameObject& o) { scaler = &o.AddComponent<UIScaler>(); });
    engine.RunFrame();
    scaler->Hide();
    float previous = object.transform().localScale.x;
    for (int frame = 0; frame < 31; ++frame) {
        engine.RunFrame();
        float now = object.transform().localScale.x;
        // Each frame is compared with the one before, so even a brief growth on the way down would
        // fail.
        EXPECT_LE(now, previous) << "frame " << frame;
        EXPECT_LE(now, 1.0f);
        previous = now;
    }
    EXPECT_EQ(object.transform().localScale, Vector3(0, 0, 0));
}

TEST_F(UIWidgetsTest, FadeOutWaitsASecondThenFadesInOverTheNext) {
    UIFadeOut* fade = nullptr;
    CanvasGroup* group = nullptr;
    Element([&](GameObject& object) {
        group = &object.AddComponent<CanvasGroup>();
        fade = &object.AddComponent<UIFadeOut>();
    });
    engine.RunFrame();
    // Starts the fade from a hidden state, so the alpha has to stay at 0 until the wait is over.
    fade->HideInstantly();
    fade->Show();
    // One frame short of the one-second wait, so nothing may have changed yet.
    engine.RunFrames(59);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    // Frame 61 is just past the wait, and the group takes clicks although the fade has barely
    // begun.
    engine.RunFrames(2);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    // Now at frame 91, about half a second into the one-second fade.
    engine.RunFrames(30);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    // Frame 122 lies just beyond the wait and the fade together, which take 120 frames.
    engine.RunFrames(31);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(UIWidgetsTest, HidingDuringTheWaitCancelsTheFadeIn) {
    UIFadeOut* fade = nullptr;
    CanvasGroup* group = nullptr;
    Element([&](GameObject& object) {
        group = &object.AddComponent<CanvasGroup>();
        fade = &object.AddComponent<UIFadeOut>();
    });
    engine.RunFrame();
    fade->Show();
    // Half of the wait, so the delayed fade is still pending when the element is hidden.
    engine.RunFrames(30);
    fade->HideInstantly();
    // Three seconds are longer than the two that wait and fade need, so a fade that had not been
    // cancelled would be visible by now.
    engine.RunFrames(180);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // Cancelling does not block later calls, and the instant variant skips the wait.
    fade->ShowInstantly();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
}

TEST_F(UIWidgetsTest, BouncerPulsesOncePerBounceTime) {
    UIBouncer* bouncer = nullptr;
    GameObject& object = Element([&](GameObject& o) {
        bouncer = &o.AddComponent<UIBouncer>();
        bouncer->bounceTime = 1;
        bouncer->bounceKoef = 0.1f;
    });
    std::vector<float> scales;
    // Two whole pulses of 60 frames each. Entry i holds the scale after frame i + 1.
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrame();
        scales.push_back(object.transform().localScale.x);
    }
    float largest = *std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(largest, 1.1f, 1e-3f);
    // Largest at 37.5 % of the pulse, at rest in its last quarter.
    auto peak = std::max_element(scales.begin(), scales.begin() + 60) - scales.begin();
    // The peak is due at 22.5 frames. The tolerance covers both that half frame and the offset of
    // one between an entry's index and its frame.
    EXPECT_NEAR(static_cast<float>(peak), 0.375f * 60, 1.5f);
    // Entry 50 is the scale after 51 of 60 frames, or 85 % of the pulse, which is within the
    // resting quarter.
    EXPECT_FLOAT_EQ(scales[50], 1);
    EXPECT_GT(scales[60 + 22], 1.09f);  // the next pulse
}

TEST_F(UIWidgetsTest, StoppedBouncerKeepsItsScale) {
    UIBouncer* bouncer = nullptr;
    GameObject& object = Element([&](GameObject& o) { bouncer = &o.AddComponent<UIBouncer>(); });
    engine.RunFrames(10);
    Vector3 scale = object.transform().localScale;
    // Makes sure that the pulse is under way. At a scale of 1 the test could not tell keeping the
    // scale from resetting it.
    ASSERT_GT(scale.x, 1);
    // Stopping freezes the element wherever the pulse has taken it. A caller that wants the normal
    // size back has to set it itself.
    bouncer->IsBouncing(false);
    engine.RunFrames(30);
    EXPECT_EQ(object.transform().localScale, scale);
    EXPECT_FALSE(bouncer->IsBouncing());
}

TEST_F(UIWidgetsTest, RotatorTurnsClockwiseOnScreen) {
    UIRotator* rotator = nullptr;
    GameObject& object = Element([&](GameObject& o) {
        rotator = &o.AddComponent<UIRotator>();
        rotator->rotationSpeed = 90;
    });
    engine.RunFrame();
    // Transforms a local point 100 units to the right into screen coordinates, so the turn is
    // judged as the player sees it, whatever the sign of the local rotation.
    Vector3 before = RectTransform::ScreenMatrixOf(object.transform()).MultiplyPoint(Vector3(100, 0, 0));
    Vector3 centre = RectTransform::ScreenMatrixOf(object.transform()).MultiplyPoint(Vector3(0, 0, 0));
    // At 90 degrees a second, 60 frames turn the element by 90 degrees.
    engine.RunFrames(60);  // a quarter turn
    Vector3 after = RectTransform::ScreenMatrixOf(object.transform()).MultiplyPoint(Vector3(100, 0, 0));
    // The point right of the centre has swung down (screen y grows downwards).
    EXPECT_GT(before.x, centre.x + 1);
    EXPECT_NEAR(after.x, centre.x, 3);
    EXPECT_GT(after.y, centre.y + 1);
    rotator->IsRotation(false);
    // Taken after the stop, so ten further frames must leave the rotation exactly as it is.
    Quaternion held = object.transform().localRotation;
    engine.RunFrames(10);
    EXPECT_EQ(object.transform().localRotation, held);
}

TEST_F(UIWidgetsTest, SafeAreaFitsThePanel) {
    struct Case {
        const char* label;
        Rect safe;
        Vector2 sizeDelta;
        float scale;
        Vector3 position;
    };
    // A 1000 x 2000 screen with a parent of the same size in its own units.
    const std::vector<Case> cases{
        {"whole screen", Rect{0, 0, 1000, 2000}, Vector2(0, 0), 1, Vector3(0, 0, 0)},
        {"notch at the top", Rect{0, 100, 1000, 1900}, Vector2(0, -100), 1, Vector3(0, 50, 0)},
        {"rounded sides", Rect{50, 0, 900, 2000}, Vector2(0, 2000 * (1 / 0.9f - 1)), 0.9f, Vector3(0, 0, 0)},
    };
    // For the notch, the height shrinks by 100 and the centre moves by half of that, 50. For the
    // rounded sides, the width gives the scale 900 / 1000 = 0.9. The panel is then made taller by
    // 2000 * (1 / 0.9 - 1), about 222, because 2222 * 0.9 is 2000 again and so still fills the
    // height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Screen size and safe area are global, so they are set before the panel is created and
        // starts.
        Screen::SetSize(1000, 2000);
        Screen::SetSafeArea(c.safe);
        GameObject* panel = nullptr;
        Element([&](GameObject& parent) {
            // One unit of the parent equals one pixel here, so safe area numbers and expected
            // offsets can be compared directly.
            parent.GetComponent<RectTransform>()->sizeDelta = Vector2(1000, 2000);
            panel = &engine.scene().CreateObject("Safe", &parent.transform());
            // A stretched panel takes its size from the parent and sizeDelta is only the
            // difference, which is why the whole screen expects zero.
            panel->AddComponent<RectTransform>().Stretch();
            panel->AddComponent<CanvasSafeArea>();
        });
        engine.RunFrame();
        auto& rect = *panel->GetComponent<RectTransform>();
        EXPECT_NEAR(rect.sizeDelta.x, c.sizeDelta.x, 1e-2f);
        EXPECT_NEAR(rect.sizeDelta.y, c.sizeDelta.y, 1e-2f);
        EXPECT_NEAR(panel->transform().localScale.x, c.scale, 1e-5f);
        EXPECT_NEAR(panel->transform().localScale.y, c.scale, 1e-5f);
        EXPECT_EQ(panel->transform().localScale.z, 1);
        EXPECT_NEAR(panel->transform().localPosition.x, c.position.x, 1e-3f);
        EXPECT_NEAR(panel->transform().localPosition.y, c.position.y, 1e-3f);
        // Removes the parent made by Element, and the panel with it, so that the next case starts
        // with a single panel.
        Object::DestroyImmediate(&panel->transform().parent()->gameObject());
    }
}

// Serves as the prefab of the pool: a function that builds one label and returns it. The
// particle's references must point to components on the same object, since the pool tests read the
// text, alpha and rectangle through them.
GameObject& Label(Scene& scene) {
    GameObject& object = scene.CreateObject("Label");
    object.AddComponent<RectTransform>();
    auto& particle = object.AddComponent<UIIncomeParticle>();
    particle.canvasGroup = &object.AddComponent<CanvasGroup>();
    particle.textMesh = &object.AddComponent<Text>();
    particle.rectTransform = object.GetComponent<RectTransform>();
    return object;
}

TEST_F(UIWidgetsTest, ExhaustedPoolWithoutExpansionFails) {
    UIIncomeParticlePool* pool = nullptr;
    Element([&](GameObject& object) {
        pool = &object.AddComponent<UIIncomeParticlePool>();
        pool->spherePrefab = Label;
    });
    engine.RunFrame();
    // Uses up the four labels that the pool holds by default.
    for (int i = 0; i < 4; ++i)
        pool->SpawnParticle("+1");
    // Written out instead of using an expectation macro, so that the message of the exception can
    // be compared too.
    try {
        pool->SpawnParticle("+1");
        FAIL() << "a fifth label was handed out";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "There is no free elements in pool of type UIIncomeParticle");
    }
    // A little more than the second that a label takes to rise, after which the labels are free
    // again.
    engine.RunFrames(62);  // every label has finished rising
    pool->SpawnParticle("+2");
    // The size is unchanged, so the new text went into an existing label, the first one in the
    // pool.
    EXPECT_EQ(pool->Pool()->pool.size(), 4u);
    EXPECT_EQ(pool->Pool()->pool[0]->textMesh->text, "+2");
}

TEST_F(UIWidgetsTest, ExpandingPoolGrowsForAFifthLabel) {
    UIIncomeParticlePool* pool = nullptr;
    Element([&](GameObject& object) {
        pool = &object.AddComponent<UIIncomeParticlePool>();
        pool->spherePrefab = Label;
        pool->autoExpand = true;
    });
    engine.RunFrame();
    for (int i = 0; i < 5; ++i)
        pool->SpawnParticle("+" + std::to_string(i));
    // Stops the test if the pool did not grow, because the lines below index its fifth element.
    ASSERT_EQ(pool->Pool()->pool.size(), 5u);
    EXPECT_EQ(pool->Pool()->pool[4]->textMesh->text, "+4");
    EXPECT_TRUE(pool->Pool()->pool[4]->gameObject().activeSelf());
}

TEST_F(UIWidgetsTest, IncomeLabelStartsAtThePointerAndFadesAlongItsCurve) {
    UIIncomeParticlePool* pool = nullptr;
    Element([&](GameObject& object) {
        // The pool's element fills the canvas, so the labels have the whole screen as their area.
        object.GetComponent<RectTransform>()->Stretch();
        pool = &object.AddComponent<UIIncomeParticlePool>();
        pool->spherePrefab = Label;
    });
    engine.RunFrame();
    Input::Push(InputEvent::Pointer(InputEventType::PointerMove, Vector2(200, 300)));
    // Takes the queued pointer event in without running an engine frame, so the pointer is in
    // place when the label is spawned.
    Input::BeginFrame();
    pool->SpawnParticle("+5");
    UIIncomeParticle& label = *pool->Pool()->pool[0];
    // Right after spawning, the label is already one sixtieth of its rise away from the pointer.
    // That step is added back before the position is compared with the tap at (200, 300).
    Vector3 onScreen = RectTransform::ScreenMatrixOf(*label.transform().parent())
                           .MultiplyPoint(label.transform().localPosition + Vector3(0, label.heigth / 60, 0));
    EXPECT_NEAR(onScreen.x, 200, 0.5f);
    EXPECT_NEAR(onScreen.y, 300, 0.5f);
    // Together with the step taken at spawning this makes 30 of 60 frames, the middle of the
    // curve.
    engine.RunFrames(29);
    EXPECT_NEAR(label.canvasGroup->alpha, 0.5f, 0.02f);  // the default curve runs from 1 to 0
}

// Rapid taps at one spot: every label still showing keeps clear of the others and on screen,
// so each "+5" stays readable however fast the taps come.
TEST_F(UIWidgetsTest, IncomeLabelsFromRapidTapsStayApartAndOnScreen) {
    UIIncomeParticlePool* pool = nullptr;
    Element([&](GameObject& object) {
        object.GetComponent<RectTransform>()->Stretch();
        pool = &object.AddComponent<UIIncomeParticlePool>();
        pool->spherePrefab = Label;
        pool->autoExpand = true;
    });
    engine.RunFrame();
    for (Vector2 at : {Vector2(270, 600), Vector2(20, 1150)}) {  // mid-screen, and in a corner
        SCOPED_TRACE(testing::Message() << "taps at " << at.x << "," << at.y);
        Input::Push(InputEvent::Pointer(InputEventType::PointerMove, at));
        Input::BeginFrame();
        // Ten taps at three frames each span 30 frames, less than the 60 a label rises. All ten
        // are still showing at the end, hence the expanding pool.
        for (int tap = 0; tap < 10; ++tap) {
            pool->SpawnParticle("+5");
            engine.RunFrames(3);  // twenty taps a second
            std::vector<Rect> shown;
            for (const Ref<UIIncomeParticle>& label : pool->Pool()->pool) {
                if (label->gameObject().activeSelf())
                    shown.push_back(label->rectTransform->ScreenRect());
            }
            for (size_t i = 0; i < shown.size(); ++i) {
                // Half a pixel of tolerance allows for rounding at both edges of the 540 pixel
                // wide screen.
                EXPECT_GE(shown[i].x, -0.5f) << "label " << i << " after tap " << tap;
                EXPECT_LE(shown[i].XMax(), 540.5f) << "label " << i << " after tap " << tap;
                // Comparing only with earlier labels checks each pair once and never a label with
                // itself.
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(shown[i].Overlaps(shown[j]))
                        << "labels " << j << " and " << i << " after tap " << tap;
            }
        }
        // Frees the labels of the first spot, so that they do not affect the placement at the
        // second.
        engine.RunFrames(62);  // every label has finished rising
    }
}

TEST_F(UIWidgetsTest, FPSMonitorAsksForSixtyFrames) {
    // Starts from another rate, so that 60 can only come from the component.
    Time::SetTargetFrameRate(30);
    Element([&](GameObject& object) { object.AddComponent<Utils::FPSMonitor>(); });
    engine.RunFrame();
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

}  // namespace
}  // namespace Pelotrix::UI
