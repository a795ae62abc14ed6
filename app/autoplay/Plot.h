#pragma once

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Image.h"

namespace Pelotrix::App {

// One line of a line chart: points in data units, in increasing x.
struct PlotSeries {
    std::string name;
    Color color;
    std::vector<std::pair<double, double>> points;
};

struct PlotBar {
    std::string label;
    double value = 0;
    Color color;
};

// Charts drawn on a white picture: a title, axes with rounded tick values and their labels,
// and a legend naming each series. The y axis starts at zero unless the data go below it.
Image DrawLineChart(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                    const std::vector<PlotSeries>& series, int width = 900, int height = 540);
Image DrawBarChart(const std::string& title, const std::string& yLabel, const std::vector<PlotBar>& bars,
                   int width = 900, int height = 540);

// The margins inside which DrawLineChart and DrawBarChart put the data.
struct PlotArea {
    float left, top, right, bottom;
};
PlotArea PlotAreaOf(int width, int height);

}  // namespace Pelotrix::App
