/*
 * Turns an image element into textured quads on the render list. Draw first settles the rectangle
 * through DrawnRect, then emits it whole, or cut to the filled share for a filled image. Straight
 * fills cut the rectangle and its uv alike, so the picture is uncovered rather than squeezed. A
 * radial fill becomes a fan of narrow strips, each placed by TurnedAbout with its local x axis
 * pointing outwards from the centre.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace Pelotrix {

namespace {

// The element's matrix followed by a turn of `degrees` (clockwise on screen) about `centre`.
Matrix4x4 TurnedAbout(const Matrix4x4& matrix, Vector2 centre, float degrees) {
    float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    Matrix4x4 turn;
    turn.At(0, 0) = c;
    turn.At(0, 1) = -s;
    turn.At(1, 0) = s;
    turn.At(1, 1) = c;
    // The local origin lands on the centre, so a point (d, 0) ends up d units from it in the
    // turned direction.
    turn.At(0, 3) = centre.x;
    turn.At(1, 3) = centre.y;
    return matrix * turn;
}

}  // namespace

Rect UiImage::DrawnRect(const Rect& rect) const {
    if (!preserveAspect || texture == kNoTexture || rect.width <= 0 || rect.height <= 0)
        return rect;
    // The picture's shape is needed, so one registered for later is drawn now.
    const TextureRegistry::Entry* entry = TextureRegistry::Default().Resolve(texture);
    if (entry == nullptr || entry->image.Empty())
        return rect;
    // The uv size may be negative, which mirrors the picture but keeps its proportions. A 200 by
    // 100 texture shown whole gives 2.
    float aspect = (entry->image.Width() * std::fabs(uvRect.width)) /
                   std::max(entry->image.Height() * std::fabs(uvRect.height), 1e-6f);
    // A uv rectangle of no width gives 0, which would be a divisor below.
    if (aspect <= 0)
        return rect;
    // With aspect 2, a 300 by 100 element keeps its height and draws 200 wide, inset by 50; a 100
    // by 100 one draws 50 high, inset by 25.
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

void UiImage::Draw(const UiDrawContext& context) const {
    Color c = DrawColor(context.alpha);
    if (c.a <= 0)
        return;
    Rect r = DrawnRect(context.rect);
    auto emit = [&](const Matrix4x4& matrix, const Rect& local, const Rect& uv) {
        UiQuad quad = QuadFor(matrix, local);
        quad.color = c;
        quad.texture = texture;
        quad.uv = uv;
        context.list.AddQuad(quad);
    };
    if (type == Type::Simple) {
        emit(context.matrix, r, uvRect);
        return;
    }
    // The share is measured on the rectangle left after preserveAspect, not on the whole element.
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0)
        return;
    Rect uv = uvRect;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * amount;
            bool fromRight = fillOrigin == Right;
            Rect part{fromRight ? r.XMax() - w : r.x, r.y, w, r.height};
            // At 0.25 from the right, a full uv starts at 0.75 and is 0.25 wide, matching the
            // strip.
            Rect partUv{fromRight ? uv.x + uv.width * (1 - amount) : uv.x, uv.y, uv.width * amount,
                        uv.height};
            emit(context.matrix, part, partUv);
            return;
        }
        case FillMethod::Vertical: {
            // y grows downwards: a fill from the bottom keeps the lower part.
            float h = r.height * amount;
            bool fromTop = fillOrigin == Top;
            Rect part{r.x, fromTop ? r.y : r.YMax() - h, r.width, h};
            Rect partUv{uv.x, fromTop ? uv.y : uv.y + uv.height * (1 - amount), uv.width, uv.height * amount};
            emit(context.matrix, part, partUv);
            return;
        }
        case FillMethod::Radial360: {
            // Both sizes are divisors when the sample's uv is found.
            if (r.width <= 0 || r.height <= 0)
                return;
            // Angles are clockwise on screen from +x; the origin names where the sweep starts.
            static constexpr float kStart[] = {90, 0, 270, 180};
            float start = kStart[std::clamp(fillOrigin, 0, 3)];
            float sweep = amount * 360;
            // Rounded up, then shared out evenly so the strips end exactly at the sweep: 3.6
            // degrees make two of 1.8, a full turn 120 of 3.
            int steps = std::max(1, static_cast<int>(std::ceil(sweep / kRadialStepDegrees)));
            float step = sweep / steps * (fillClockwise ? 1.0f : -1.0f);
            Vector2 centre = r.Center();
            float halfW = r.width / 2, halfH = r.height / 2;
            for (int i = 0; i < steps; ++i) {
                float mid = start + step * (i + 0.5f);
                float dx = std::cos(mid * Mathf::Deg2Rad), dy = std::sin(mid * Mathf::Deg2Rad);
                // From the centre to the rectangle's edge along the wedge's middle.
                float length = std::min(std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : INFINITY,
                                        std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : INFINITY);
                // Slightly wider than the wedge's outer edge so neighbours leave no seam.
                float width = 2 * length * std::tan(std::fabs(step) * 0.5f * Mathf::Deg2Rad) * 1.05f;
                // The uv has no size, so a strip takes its colour from one point of the picture,
                // halfway along its length.
                Vector2 sample = centre + Vector2{dx, dy} * (length / 2);
                Rect sampleUv{uv.x + (sample.x - r.x) / r.width * uv.width,
                              uv.y + (sample.y - r.y) / r.height * uv.height, 0, 0};
                emit(TurnedAbout(context.matrix, centre, mid), Rect{0, -width / 2, length, width}, sampleUv);
            }
            return;
        }
    }
}

}  // namespace Pelotrix
