// The machine baseline alone: FRAMES frames (600 by default) at 540x1170, then the median and
// the 99th percentile in milliseconds. Needs a display (xvfb-run -a).
//
//   build/release/bench/MachineBaseline [FRAMES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "MachineBaseline.h"

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    if (frames < 1)
        frames = 600;
    try {
        Pelotrix::Bench::MachineBaseline baseline(540, 1170);
        for (int i = 0; i < 30; ++i)
            baseline.Frame();
        std::vector<double> ms;
        for (int i = 0; i < frames; ++i)
            ms.push_back(baseline.Frame());
        std::sort(ms.begin(), ms.end());
        std::printf("machine baseline, %d frames at 540x1170: median %.2f ms, p99 %.2f ms\n", frames,
                    ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
