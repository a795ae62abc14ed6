#pragma once

struct GLFWwindow;

namespace Pelotrix::Bench {

// What this machine's GL does in a frame of a small, plain program: 200 cubes lit per pixel,
// 400 blended quads of a glyph's size and two full-screen blended layers, drawn with the GLFW
// and OpenGL ES 3.0 calls any such program would use. Scene frames are compared with it, so
// that a figure reads the same on a fast and a slow (or busy) machine.
class MachineBaseline {
public:
    static constexpr int kCubes = 200;
    static constexpr int kQuads = 400;
    static constexpr int kLayers = 2;

    // A window of its own with its own context. Throws std::runtime_error when there is none.
    MachineBaseline(int width, int height);
    ~MachineBaseline();
    MachineBaseline(const MachineBaseline&) = delete;
    MachineBaseline& operator=(const MachineBaseline&) = delete;

    // Draws one frame and swaps, as the game's window does; milliseconds it took.
    double Frame();

private:
    void CreateResources();

    GLFWwindow* _window = nullptr;
    int _width, _height;
    unsigned _litProgram = 0, _flatProgram = 0;
    unsigned _cubeVao = 0, _cubeVbo = 0, _quadVao = 0, _quadVbo = 0, _layerVao = 0, _layerVbo = 0;
    unsigned _glyphTexture = 0;
    int _uModel = -1, _uViewProjection = -1, _uColor = -1, _uCamera = -1, _uFlatMatrix = -1;
    int _frame = 0;
};

}  // namespace Pelotrix::Bench
