/*
 * Draws line and bar charts straight into an image, blending text from the font's glyph pages and
 * building lines from filled triangles. Both chart functions take the same path: compute the plot
 * area, draw frame and title, fit the axes, draw the y axis, then put the data over the grid. Axis
 * ends are rounded out to whole tick steps, and an axis keeps a positive span even without data.
 * Pixel rows grow downward, so larger values get a smaller y.
 */
#include "app/autoplay/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/Font.h"

namespace Pelotrix::App {

namespace {

const Color kInk = Color::FromRgb(0x222222);
const Color kGrid = Color::FromRgb(0xe4e4e4);

// Text with its top-left corner at (x, y), from the default face's glyph pictures.
void DrawText(Image& image, const std::string& text, float x, float y, int size, Color color) {
    Font& font = Font::Default();
    // Glyph offsets are relative to the baseline, so the ascent is added to turn the caller's top
    // edge into a baseline.
    float baseline = y + font.Ascent(static_cast<float>(size));
    float pen = x;
    char32_t previous = 0;
    for (char32_t cp : Font::DecodeUtf8(text)) {
        // Kerning belongs to a pair of characters, so it shifts the pen before the second one is
        // drawn; 0 means there is no previous character yet.
        if (previous != 0)
            pen += font.Kerning(previous, cp, static_cast<float>(size));
        const Font::Glyph& glyph = font.GetGlyph(cp, size);
        // A glyph whose page is not found draws nothing, but the pen still advances below, so the
        // spacing of the text holds.
        if (const TextureRegistry::Entry* page = font.Registry().Find(glyph.texture)) {
            // The uv corner is a fraction of the page, scaled here to pixels. Rounding rather than
            // truncating keeps a tiny float error from picking the neighbouring pixel.
            int sx = static_cast<int>(std::lround(glyph.uv.x * Font::kPageSize));
            int sy = static_cast<int>(std::lround(glyph.uv.y * Font::kPageSize));
            int w = static_cast<int>(glyph.size.x), h = static_cast<int>(glyph.size.y);
            int ox = static_cast<int>(std::lround(pen + glyph.offset.x));
            int oy = static_cast<int>(std::lround(baseline + glyph.offset.y));
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    float coverage = page->image.GetPixel(sx + col, sy + row).a;
                    if (coverage > 0)
                        image.BlendPixel(ox + col, oy + row, color, coverage);
                }
        }
        pen += glyph.advance;
        previous = cp;
    }
}

float TextWidth(const std::string& text, int size) {
    return Font::Default().MeasureWidth(text, static_cast<float>(size));
}

// A straight segment `thickness` wide, as a quad of two triangles.
void DrawSegment(Image& image, Vector2 a, Vector2 b, float thickness, Color color) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // A segment this short has no usable direction, and dividing by its length could blow up. It
    // becomes a dot instead, which DrawLineChart relies on for a series of one point.
    if (length < 1e-3f) {
        image.FillCircle(a.x, a.y, thickness / 2, color);
        return;
    }
    // The normal is scaled to half the thickness. From (0, 0) to (10, 0) with thickness 3 it is
    // (0, 1.5), so the quad's edges lie 1.5 pixels to either side of the line.
    Vector2 n{-dy / length * thickness / 2, dx / length * thickness / 2};
    Vector2 a0{a.x + n.x, a.y + n.y}, a1{a.x - n.x, a.y - n.y};
    Vector2 b0{b.x + n.x, b.y + n.y}, b1{b.x - n.x, b.y - n.y};
    // The two triangles share the diagonal from a0 to b1 and together cover the quad.
    image.FillTriangle(a0, b0, b1, color);
    image.FillTriangle(a0, b1, a1, color);
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` intervals over `range`.
double NiceStep(double range, int ticks) {
    // log10 needs a positive argument.
    if (range <= 0)
        return 1;
    // The raw step is rounded up to the next nice value, so the range is never cut into more than
    // `ticks` full steps. A range of 37 with 5 ticks gives raw 7.4 and power 1, hence a step of
    // 10; a range of 100 gives raw 20 and a step of 20.
    double raw = range / ticks;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    // Reached only if rounding error leaves raw just above ten times the power.
    return 10 * power;
}

std::string FormatTick(double value) {
    // The first matching size decides the form: 1500000 becomes "1.5M", 25000 "25k", 9999 stays
    // "9999" and 0.25 stays "0.25". The tolerance lets a whole number that picked up float error
    // from repeated steps print without decimals.
    char buffer[32];
    if (std::fabs(value) >= 1e6)
        std::snprintf(buffer, sizeof buffer, "%.1fM", value / 1e6);
    else if (std::fabs(value) >= 1e4)
        std::snprintf(buffer, sizeof buffer, "%.0fk", value / 1e3);
    else if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.2g", value);
    return buffer;
}

struct Axis {
    double min, max, step;
    // Gives the first tick at or above max, counted from min. The small subtraction stops float
    // error from adding a step when max already lies on a tick: with min 0 and step 10, 37 gives
    // 40 and 40 stays 40.
    double Top() const { return min + std::ceil((max - min) / step - 1e-9) * step; }
};

Axis MakeAxis(double min, double max) {
    // Empty or constant data gets a span of 1, so that later divisions by the span work.
    if (max <= min)
        max = min + 1;
    double step = NiceStep(max - min, 5);
    // max first holds the data's maximum because Top() reads it, and is then replaced by the last
    // tick. Data from -3 to 37 gives a step of 10, a min of -10 and a max of 40.
    Axis axis{std::floor(min / step) * step, max, step};
    axis.max = axis.Top();
    return axis;
}

void DrawFrame(Image& image, const std::string& title, const PlotArea& area) {
    // This clears the whole image, so the frame has to be drawn before anything else.
    image.Fill(Color::White());
    DrawText(image, title, (image.Width() - TextWidth(title, 26)) / 2, 10, 26, kInk);
    image.FillRect(area.left - 1, area.top, 2, area.bottom - area.top + 1, kInk);
    image.FillRect(area.left - 1, area.bottom, area.right - area.left + 1, 2, kInk);
}

// Horizontal grid lines and labels of the y axis; returns the pixel row of a value.
void DrawYAxis(Image& image, const Axis& axis, const PlotArea& area, const std::string& label) {
    // The axis minimum maps to the bottom edge and the maximum to the top. With an area from row
    // 100 to 540 and an axis from 0 to 40, the value 10 lands on row 430.
    auto row = [&](double v) {
        return static_cast<float>(area.bottom -
                                  (v - axis.min) / (axis.max - axis.min) * (area.bottom - area.top));
    };
    // The half step of slack keeps the last tick when repeated addition drifts slightly past the
    // maximum.
    for (double v = axis.min; v <= axis.max + axis.step / 2; v += axis.step) {
        float y = row(v);
        // The lowest tick lies on the frame's own axis line, so it gets a label but no grid line.
        if (v > axis.min)
            image.FillRect(area.left + 1, y, area.right - area.left, 1, kGrid);
        std::string text = FormatTick(v);
        DrawText(image, text, area.left - 10 - TextWidth(text, 15), y - 9, 15, kInk);
    }
    DrawText(image, label, 12, area.top - 26, 16, kInk);
}

}  // namespace

PlotArea PlotAreaOf(int width, int height) {
    // The margins hold what is drawn outside the plot: y labels on the left, title, legend and y
    // caption above, x labels below. An image of 640 by 400 leaves x from 80 to 610 and y from 100
    // to 340.
    return {80.0f, 100.0f, static_cast<float>(width) - 30.0f, static_cast<float>(height) - 60.0f};
}

Image DrawLineChart(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                    const std::vector<PlotSeries>& series, int width, int height) {
    Image image(width, height);
    PlotArea area = PlotAreaOf(width, height);
    DrawFrame(image, title, area);

    // The y bounds start at 0 and only widen, so the y axis always includes zero. The x bounds
    // start at the first point, so xMax is a real maximum even when every x is negative.
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool any = false;
    for (const PlotSeries& s : series)
        for (auto [x, y] : s.points) {
            if (!any) {
                xMin = xMax = x;
                any = true;
            }
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        }
    // The x axis is pulled back to 0 when the data starts later: points from 5 to 20 are drawn on
    // an axis that begins at 0.
    Axis xAxis = MakeAxis(std::min(xMin, 0.0), xMax);
    Axis yAxis = MakeAxis(yMin, yMax);
    DrawYAxis(image, yAxis, area, yLabel);
    auto toPixel = [&](double x, double y) {
        return Vector2{static_cast<float>(area.left + (x - xAxis.min) / (xAxis.max - xAxis.min) *
                                                          (area.right - area.left)),
                       static_cast<float>(area.bottom - (y - yAxis.min) / (yAxis.max - yAxis.min) *
                                                            (area.bottom - area.top))};
    };
    for (double v = xAxis.min; v <= xAxis.max + xAxis.step / 2; v += xAxis.step) {
        // Only the x part is used, so the y passed in does not matter.
        float x = toPixel(v, 0).x;
        image.FillRect(x, area.bottom, 1, 6, kInk);
        std::string text = FormatTick(v);
        DrawText(image, text, x - TextWidth(text, 15) / 2, area.bottom + 10, 15, kInk);
    }
    DrawText(image, xLabel, (area.left + area.right - TextWidth(xLabel, 16)) / 2, area.bottom + 32, 16, kInk);

    float legendX = area.left + 90;
    for (const PlotSeries& s : series) {
        for (size_t i = 1; i < s.points.size(); ++i)
            DrawSegment(image, toPixel(s.points[i - 1].first, s.points[i - 1].second),
                        toPixel(s.points[i].first, s.points[i].second), 3, s.color);
        // One point makes no segment in the loop above. Passing it as both ends draws a dot 5
        // pixels across.
        if (s.points.size() == 1)
            DrawSegment(image, toPixel(s.points[0].first, s.points[0].second),
                        toPixel(s.points[0].first, s.points[0].second), 5, s.color);
        image.FillRect(legendX, area.top - 44, 18, 10, s.color);
        DrawText(image, s.name, legendX + 24, area.top - 50, 15, kInk);
        // Moves past the 24 pixels up to the name, the name itself and a gap of 16. A series
        // without points still gets its legend entry.
        legendX += 40 + TextWidth(s.name, 15);
    }
    return image;
}

Image DrawBarChart(const std::string& title, const std::string& yLabel, const std::vector<PlotBar>& bars,
                   int width, int height) {
    Image image(width, height);
    PlotArea area = PlotAreaOf(width, height);
    DrawFrame(image, title, area);
    // Starting at 0 makes the bars grow from a zero baseline. If all values are 0, MakeAxis still
    // gives a positive span and the bars have no height.
    double yMax = 0;
    for (const PlotBar& bar : bars)
        yMax = std::max(yMax, bar.value);
    Axis yAxis = MakeAxis(0, yMax);
    DrawYAxis(image, yAxis, area, yLabel);
    // Returns before the slot width would be divided by a count of zero, leaving a frame with its
    // y axis.
    if (bars.empty())
        return image;
    // Each bar fills the middle 60% of its slot. Five bars over 530 pixels get slots of 106, so a
    // bar is 63.6 wide with 21.2 free on both sides.
    float slot = (area.right - area.left) / static_cast<float>(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        const PlotBar& bar = bars[i];
        float x = area.left + slot * static_cast<float>(i);
        // The axis starts at 0 here, so the height is simply the value's share of the maximum.
        float h = static_cast<float>(bar.value / yAxis.max) * (area.bottom - area.top);
        image.FillRect(x + slot * 0.2f, area.bottom - h, slot * 0.6f, h, bar.color);
        std::string value = FormatTick(bar.value);
        DrawText(image, value, x + (slot - TextWidth(value, 16)) / 2, area.bottom - h - 22, 16, kInk);
        DrawText(image, bar.label, x + (slot - TextWidth(bar.label, 16)) / 2, area.bottom + 12, 16, kInk);
    }
    return image;
}

}  // namespace Pelotrix::App
