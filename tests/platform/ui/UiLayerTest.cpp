/*
 * Checks the draw list that UiLayer::Fill builds from the scene: the order of its commands, their
 * colours, rectangles and clips, and the sizes of fitted text. Tests build canvases and elements
 * through the fixture, fill a RenderList and read it back, either as plain quads or as a string
 * with one character per command. Most of them call Fill directly with no frame run first. The
 * button test needs frames for its pointer input, and the frame test compares the list made during
 * a frame with one filled directly afterwards.
 */
#include <gtest/gtest.h>

#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayer.h"
#include "tests/platform/ui/UiFixture.h"

namespace Pelotrix::Testing {
namespace {

using UiFill = UiTest;

// Copies the quads out and drops the other commands, so an index into the result counts quads
// only. Since they are copies, the result stays valid after the list is gone, which lets callers
// pass a temporary list.
std::vector<UiQuad> Quads(const RenderList& list) {
    std::vector<UiQuad> out;
    for (const UiCommand& c : list.ui)
        if (const auto* q = std::get_if<UiQuad>(&c))
            out.push_back(*q);
    return out;
}

// One letter per command: q quad, t text, ( push clip, ) pop clip.
std::string Shape(const RenderList& list) {
    std::string out;
    // The last branch is a fallback: whatever is not a quad, a text or a pushed clip is written as
    // a closing bracket.
    for (const UiCommand& c : list.ui)
        out += std::holds_alternative<UiQuad>(c)       ? 'q'
               : std::holds_alternative<UiText>(c)     ? 't'
               : std::holds_alternative<UiPushClip>(c) ? '('
                                                       : ')';
    return out;
}

// Top is created first but sorts last, so creation order alone cannot give the expected result.
// Within Base the walk goes depth first: Parent, its Child, then Sibling. The inactive image and
// the disabled canvas add nothing, which leaves four quads of the six images.
TEST_F(UiFill, CanvasesBySortingOrderThenHierarchyOrder) {
    GameObject& top = MakeCanvas("Top", 2);
    GameObject& base = MakeCanvas("Base", 0);
    ImageBox("TopImage", top, {0, 0, 10, 10}).color = Color::Red();
    UiImage& parent = ImageBox("Parent", base, {0, 0, 10, 10});
    parent.color = Color::Green();
    ImageBox("Child", parent.gameObject(), {0, 0, 10, 10}).color = Color::Blue();
    ImageBox("Sibling", base, {0, 0, 10, 10}).color = Color::Yellow();
    ImageBox("Hidden", base, {0, 0, 10, 10}).gameObject().SetActive(false);
    GameObject& off = MakeCanvas("Off", 1);
    ImageBox("OffImage", off, {0, 0, 10, 10});
    off.GetComponent<Canvas>()->SetEnabled(false);

    RenderList list;
    UiLayer::Fill(list);
    auto quads = Quads(list);
    // Stops the test on a wrong count, because the lines below index the vector unchecked.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, Color::Green());
    EXPECT_EQ(quads[1].color, Color::Blue());
    EXPECT_EQ(quads[2].color, Color::Yellow());
    EXPECT_EQ(quads[3].color, Color::Red());
}

// Group alphas multiply down the hierarchy and then with the item's own colour: Inner gets 0.8 *
// 0.5 * 0.5 = 0.2, while Panel gets 1 * 0.5. Gone ends at 0 and yields no quad at all, not a
// transparent one.
TEST_F(UiFill, GroupsScaleAlphaAndInvisibleItemsAreLeftOut) {
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& panel = ImageBox("Panel", canvas, {0, 0, 100, 100});
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    UiImage& inner = ImageBox("Inner", panel.gameObject(), {0, 0, 50, 50});
    inner.color = Color(1, 1, 1, 0.8f);
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    UiImage& gone = ImageBox("Gone", canvas, {0, 0, 50, 50});
    gone.gameObject().AddComponent<CanvasGroup>().alpha = 0;

    RenderList list;
    UiLayer::Fill(list);
    auto quads = Quads(list);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.2f);
}

TEST_F(UiFill, AScrollViewportClipsItsContentBetweenPushAndPop) {
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& view = ImageBox("View", canvas, {100, 200, 300, 400});
    view.gameObject().AddComponent<ScrollRect>().content =
        &Box("Content", view.gameObject(), {0, 0, 300, 900});
    // Looked up by name because the assignment above kept only a pointer to the element, while the
    // boxes below need its GameObject as parent.
    GameObject& content = *engine.scene().FindActiveByName("Content", 0);
    ImageBox("Row", content, {0, 0, 300, 100});
    auto& label = Box("Label", content, {0, 100, 300, 100}).gameObject().AddComponent<Text>();
    label.text = "Row";
    ImageBox("After", canvas, {0, 0, 10, 10});

    RenderList list;
    UiLayer::Fill(list);
    // The view's own image comes before the push, so it is not cut by its own clip. Row and Label
    // lie inside the pair, and After follows the pop, so the clip does not leak to later siblings.
    EXPECT_EQ(Shape(list), "q(qt)q");
    ASSERT_EQ(list.ui.size(), 6u);
    EXPECT_EQ(std::get<UiPushClip>(list.ui[1]).rect, Rect(100, 200, 300, 400));
}

TEST_F(UiFill, ButtonsTintTheirGraphicByState) {
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& image = ImageBox("Button", canvas, {0, 0, 100, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    // Fills a new list on each call, so every reading reflects the button's state at that moment
    // and not an earlier list.
    auto drawnColor = [] {
        RenderList list;
        UiLayer::Fill(list);
        return Quads(list).at(0).color;
    };
    EXPECT_EQ(drawnColor(), button.normalColor);
    Pointer(InputEventType::PointerDown, {50, 50});
    EXPECT_EQ(drawnColor(), button.pressedColor);
    Pointer(InputEventType::PointerUp, {50, 50});
    button.interactable = false;
    // Setting a field runs no frame, unlike Pointer, so one is run by hand before the colour is
    // read.
    engine.RunFrame();
    EXPECT_EQ(drawnColor(), button.disabledColor);

    button.interactable = true;
    button.transition = Button::Transition::Scale;
    Pointer(InputEventType::PointerDown, {50, 50});
    // The rectangle is copied out within this one statement, before the temporary vector that
    // holds the quad is destroyed.
    Rect pressed = Quads([] {
                       RenderList list;
                       UiLayer::Fill(list);
                       return list;
                   }())
                       .at(0)
                       .rect;
    EXPECT_NEAR(pressed.width, 100 * button.pressedScale, 0.01f);
}

TEST_F(UiFill, FilledImagesShowThePartTheirAmountNames) {
    struct Case {
        const char* what;
        UiImage::FillMethod method;
        int origin;
        Rect rect, uv;
    };
    // All cases fill a quarter of a 200x100 image. Horizontally that is 50 pixels, starting at 0
    // or at 200 - 50 = 150; vertically it is 25 pixels, starting at 0 or at 100 - 25 = 75. The uv
    // rectangle is cut by the same share, so the picture is cropped and not squeezed: from the
    // right it starts at 0.75.
    const Case cases[] = {
        {"from the left", UiImage::FillMethod::Horizontal, UiImage::Left, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        {"from the right",
         UiImage::FillMethod::Horizontal,
         UiImage::Right,
         {150, 0, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {"from the bottom",
         UiImage::FillMethod::Vertical,
         UiImage::Bottom,
         {0, 75, 200, 25},
         {0, 0.75f, 1, 0.25f}},
        {"from the top", UiImage::FillMethod::Vertical, UiImage::Top, {0, 0, 200, 25}, {0, 0, 1, 0.25f}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& image = ImageBox("Bar", canvas, {0, 0, 200, 100});
    image.type = UiImage::Type::Filled;
    image.fillAmount = 0.25f;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        RenderList list;
        UiLayer::Fill(list);
        auto quads = Quads(list);
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_EQ(quads[0].rect, c.rect) << c.what;
        EXPECT_EQ(quads[0].uv, c.uv) << c.what;
    }

    image.fillMethod = UiImage::FillMethod::Radial360;
    image.fillOrigin = UiImage::RadialTop;
    image.fillAmount = 0.5f;
    RenderList list;
    UiLayer::Fill(list);
    auto wedges = Quads(list);
    // Half of a full circle is 180 degrees, drawn as one quad per step, so the expected count
    // follows the step constant.
    ASSERT_EQ(wedges.size(), static_cast<size_t>(180 / UiImage::kRadialStepDegrees));
    for (const UiQuad& w : wedges) {
        // Clockwise from the top: the right half, each wedge turned about the centre.
        float turn = std::fmod(w.rotation + 360, 360);
        // Adding 360 before the remainder makes negative turns comparable: -30 becomes 330 and
        // passes, while 180 would fail. The x checked next is that of the unturned rectangle,
        // which starts at the image's centre, 200 / 2 = 100.
        EXPECT_TRUE(turn >= 270 || turn <= 90) << turn;
        EXPECT_NEAR(w.rect.x, 100, 0.01f);
    }

    image.fillAmount = 0;
    RenderList empty;
    UiLayer::Fill(empty);
    // An amount of zero must add no command, not even a quad without width.
    EXPECT_TRUE(empty.ui.empty());
}

TEST_F(UiFill, PreserveAspectFitsTheTextureInsideTheRectangle) {
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& image = ImageBox("Picture", canvas, {0, 0, 100, 100});
    image.texture = TextureRegistry::Default().Register(Image(200, 100, Color::White()));
    image.preserveAspect = true;
    RenderList list;
    UiLayer::Fill(list);
    // The 200x100 texture is halved to fit the width of 100, giving a height of 50. The 50 pixels
    // left over are split evenly, so the picture starts at y 25.
    EXPECT_EQ(Quads(list).at(0).rect, Rect(0, 25, 100, 50));
    TextureRegistry::Default().Release(image.texture);
}

TEST_F(UiFill, TextsAreScaledWithTheCanvasAndBestFitShrinksLongTexts) {
    // The next test is not affected, since SetUp sets the full size again before each one.
    Screen::SetSize(540, 960);  // half the reference: canvas units are half pixels
    GameObject& canvas = MakeCanvas("Canvas");
    auto& text = Box("Title", canvas, {0, 0, 400, 100}).gameObject().AddComponent<Text>();
    text.text = "Hello";
    text.fontSize = 40;
    RenderList list;
    UiLayer::Fill(list);
    const auto& item = std::get<UiText>(list.ui.at(0));
    EXPECT_EQ(item.rect, Rect(0, 0, 200, 50));
    EXPECT_FLOAT_EQ(item.settings.fontSize, 20);

    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 60;
    // The box is given in canvas units, so it stays 400x100 although the text is drawn at 200x50
    // on this screen.
    EXPECT_FLOAT_EQ(text.FittedFontSize({400, 100}), 60) << "a short text takes the largest size";
    text.text = "A much longer line of words that cannot fit at the largest size in this box";
    float fitted = text.FittedFontSize({400, 100});
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 8);
    TextSettings settings;
    settings.fontSize = fitted;
    // Together the two layouts pin the fit from both sides: at the fitted size the text is no
    // taller than the box, and one unit larger it overflows. The extra 0.01 absorbs float
    // rounding.
    EXPECT_LE(TextLayout::Build(Font::Default(), text.text, {400, 100}, settings).Size().y, 100.01f);
    settings.fontSize = fitted + 1;
    EXPECT_GT(TextLayout::Build(Font::Default(), text.text, {400, 100}, settings).Size().y, 100.01f);
}

TEST_F(UiFill, TheFramesListShowsWhatTheFramesLayoutWalkMet) {
    UiLayer::Attach(engine);
    Graphics::Attach(engine);
    Graphics::AddOverlay(0, [](RenderList& list) { UiLayer::Fill(list); });
    GameObject& canvas = MakeCanvas("Canvas");
    UiImage& first = ImageBox("First", canvas, {0, 0, 10, 10});
    first.color = Color::Red();
    engine.RunFrame();
    EXPECT_EQ(Shape(Graphics::LastFrame()), "q");
    EXPECT_EQ(Quads(Graphics::LastFrame()).at(0).color, Color::Red());

    // Changes between frames show in the next frame's list, as a walk of its own would see them.
    first.color = Color::Blue();
    first.GetComponent<RectTransform>()->anchoredPosition = {30, 40};
    ImageBox("Second", canvas, {0, 0, 10, 10});
    engine.RunFrame();
    // Filled after the frame with nothing changed in between, so any difference from the frame's
    // list would mean that the frame used outdated places or elements.
    RenderList direct;
    UiLayer::Fill(direct);
    auto quads = Quads(Graphics::LastFrame());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Blue());
    EXPECT_EQ(quads[0].rect, Rect(30, 40, 10, 10));
    EXPECT_EQ(Shape(direct), Shape(Graphics::LastFrame()));
    EXPECT_EQ(Quads(direct).at(0).rect, quads[0].rect);

    // Without a list to build the frame walks nothing: the last list stays, and an element is
    // laid out where it is asked for its place (a hit test included).
    Graphics::SetFillsFrames(false);
    RectTransform& element = *first.GetComponent<RectTransform>();
    // The local position shows whether layout has run: setting anchoredPosition alone leaves it as
    // it was. It must be checked before ScreenRect is called, because that call lays the element
    // out and moves it by 50 - 30 = 20.
    float before = first.transform().localPosition.x;
    element.anchoredPosition = {50, 60};
    engine.RunFrame();
    EXPECT_EQ(Quads(Graphics::LastFrame()).at(0).rect, Rect(30, 40, 10, 10));
    EXPECT_FLOAT_EQ(first.transform().localPosition.x, before) << "laid out with no one asking";
    EXPECT_EQ(element.ScreenRect(), Rect(50, 60, 10, 10));
    EXPECT_FLOAT_EQ(first.transform().localPosition.x - before, 20);
    element.anchoredPosition = {70, 60};
    engine.RunFrame();
    // The raycast is the first to ask after the move to x 70, so it has to lay the element out
    // itself. The element now covers x 70 to 80; the second point lies in its former place, 50 to
    // 60, and must miss.
    EXPECT_EQ(UiLayer::Raycast({75, 65}), &first);
    EXPECT_EQ(UiLayer::Raycast({55, 65}), nullptr);
    Graphics::SetFillsFrames(true);
}

TEST_F(UiFill, ABestFitFollowsEveryChangeOfItsTextSettingsAndBox) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& text = Box("Name", canvas, {0, 0, 400, 100}).gameObject().AddComponent<Text>();
    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 60;
    const std::string longText =
        "A much longer line of words that cannot fit at the largest size in this box";
    text.text = longText;
    const float fitted = text.FittedFontSize({400, 100});
    // The starting fit must lie below the largest size, or the cases that expect growth would have
    // no room to grow.
    ASSERT_LT(fitted, 60);
    struct Case {
        const char* what;
        void (*change)(Text&);
        Vector2 box;
        bool larger;  // the fit grows (else it shrinks)
    };
    // Each case is measured against the long text in a 400x100 box. The box is an argument of the
    // call, so the two box cases change nothing on the text itself.
    const Case cases[] = {
        {"a shorter text", [](Text& t) { t.text = "Hi"; }, {400, 100}, true},
        {"a larger box", [](Text&) {}, {800, 300}, true},
        {"a smaller box", [](Text&) {}, {200, 50}, false},
        {"a lower largest size", [](Text& t) { t.maxSize = 9; }, {400, 100}, false},
        {"the bold face", [](Text& t) { t.bold = true; }, {400, 40}, false},
        {"no wrapping", [](Text& t) { t.wrap = false; }, {400, 100}, false},
        {"wider line spacing", [](Text& t) { t.lineSpacing = 3; }, {400, 100}, false},
    };
    for (const Case& c : cases) {
        Text fresh;  // the same settings with nothing kept: the reference search
        // The change comes before the copying, so that the fresh text takes over the changed
        // settings.
        c.change(text);
        fresh.text = text.text;
        fresh.bestFit = true;
        fresh.minSize = text.minSize;
        fresh.maxSize = text.maxSize;
        fresh.bold = text.bold;
        fresh.wrap = text.wrap;
        fresh.lineSpacing = text.lineSpacing;
        float size = text.FittedFontSize(c.box);
        EXPECT_EQ(size, fresh.FittedFontSize(c.box)) << c.what;
        // Equality with the fresh text would also hold if both ignored the change, so the
        // direction is checked too. For the bold case the lower box alone could explain the
        // shrinking, and there the comparison with the fresh text carries the weight.
        if (c.larger) {
            EXPECT_GT(size, fitted) << c.what;
        } else {
            EXPECT_LT(size, fitted) << c.what;
        }
        // Back as it was, the first fit again.
        text.text = longText;
        text.maxSize = 60;
        text.bold = false;
        text.wrap = true;
        text.lineSpacing = 1;
        // Compared exactly, since equal inputs must give the same fit again and not the one found
        // for the case. It also means that each case starts from the same state.
        EXPECT_EQ(text.FittedFontSize({400, 100}), fitted) << c.what;
    }
}

}  // namespace
}  // namespace Pelotrix::Testing
