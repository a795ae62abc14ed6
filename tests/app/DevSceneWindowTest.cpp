// The program end to end in a real window: a script taps an interface button and a 3D shape
// through normal pointer dispatch and takes screenshots before and after.
#ifdef PELOTRIX_HAS_WINDOW

#include <gtest/gtest.h>
#include <sys/wait.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// An RGB image decoded by stb_image. The pixel buffer is freed with stbi_image_free, which is why
// the pointer carries its own deleter, and it stays null until a load succeeds.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Rows run from the top with three bytes per pixel. At width 540, (60, 120) starts at byte
    // (120 * 540 + 60) * 3 = 194580. Neither the pointer nor the coordinates are checked here, so
    // callers must do that first.
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

Picture Load(const fs::path& path) {
    Picture picture;
    int channels = 0;
    // The final 3 forces RGB output whatever the file holds, matching the stride in At. A failed
    // load leaves the pointer null.
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

// Sum of the channel differences, from 0 for equal colours to 765 for black against white.
int Distance(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class DevSceneWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp at once, so the test body does not run and _dir stays empty,
        // which TearDown checks for.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
            GTEST_SKIP() << "no display (run under xvfb-run)";
        _dir = fs::temp_directory_path() / ("pelotrix_devscene_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        if (!_dir.empty())
            fs::remove_all(_dir);
    }

    // Runs the script in a 540x1170 window and returns the program's exit status.
    int Run(const std::string& script) {
        fs::path file = _dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the program starts.
        std::ofstream(file) << script;
        std::string command = std::string(PELOTRIX_BINARY) + " run " + file.string() +
                              " --window --size 540x1170" + " --data-dir " + (_dir / "data").string() +
                              " > " + (_dir / "out.txt").string() + " 2> " + (_dir / "err.txt").string();
        int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code; -1 stands for anything but a normal
        // exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(_dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path _dir;
};

TEST_F(DevSceneWindow, TapsReachTheButtonAndTheShapeAndShowOnScreen) {
    std::string before = (_dir / "before.png").string(), after = (_dir / "after.png").string();
    ASSERT_EQ(
        Run("scene 100\nframes 20\nscreenshot " + before +
            "\ntap DevButton\ntap DevSphere\nframes 5\ntext DevStatus\nscreenshot " + after + "\nquit\n"),
        0)
        << Output();
    EXPECT_NE(Output().find(R"({"name":"DevStatus","text":"Clicked 1"})"), std::string::npos) << Output();

    Picture a = Load(before), b = Load(after);
    // These checks must abort the test, because At would read through a null pointer or outside
    // the image. The lowest spot sampled is y = 1140, within the 1170 rows.
    ASSERT_TRUE(a.pixels && b.pixels);
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 1170);
    ASSERT_EQ(b.width, a.width);

    // Where the click shows: the status panel's colour and the sphere turning gold.
    const std::array<int, 3> gold{0xF2, 0xC2, 0x30};
    struct Spot {
        const char* what;
        int x, y;
        bool changes;
    };
    const Spot spots[] = {
        {"status panel", 60, 120, true},        {"sphere", 270, 770, true},
        {"sky above the title", 30, 20, false}, {"floor below the shapes", 270, 920, false},
        {"disabled button", 270, 1140, false},
    };
    // The limits 60 and 12 leave a gap, so slight rendering differences count neither as a change
    // nor as a failure.
    for (const Spot& spot : spots) {
        int change = Distance(a.At(spot.x, spot.y), b.At(spot.x, spot.y));
        if (spot.changes)
            EXPECT_GT(change, 60) << spot.what;
        else
            EXPECT_LT(change, 12) << spot.what;
    }
    EXPECT_LT(Distance(b.At(270, 770), gold), 120) << "the tapped sphere is lit gold";
}

// The same screenshot step without --window must end with status 3 and write no file.
TEST_F(DevSceneWindow, HeadlessScreenshotIsAStepError) {
    fs::path file = _dir / "script.txt";
    std::ofstream(file) << "scene 100\nscreenshot " << (_dir / "x.png").string() << "\n";
    std::string command = std::string(PELOTRIX_BINARY) + " run " + file.string() + " --data-dir " +
                          (_dir / "data").string() + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_FALSE(fs::exists(_dir / "x.png"));
}

}  // namespace

#endif
