#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderList.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

// Draws a RenderList with OpenGL ES 3.0. Needs a current context for its whole life.
// Pictures are uploaded premultiplied and blended as such, so soft edges of generated
// pictures and glyphs never show dark fringes.
class GlRenderer {
public:
    static constexpr int kDetailLevels = 3;  // tessellations of the round shapes

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int textureUploads = 0;
        int64_t uploadedPixels = 0;  // texels sent to the GL by those uploads
        int culled = 0;              // mesh items outside the view or below a pixel
        int uiCulled = 0;            // 2D quads and glyphs wholly outside the framebuffer or their clip
        int litPerPixel = 0;         // mesh items lit by the per-pixel shader, the costliest one
        int withoutHighlight = 0;    // boxes drawn without the highlight, which would not show on them
    };

    explicit GlRenderer(TextureRegistry& registry = TextureRegistry::Default());
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Draw(const RenderList& list, int framebufferWidth, int framebufferHeight);
    // The framebuffer being drawn (the back buffer until it is swapped), top row first.
    Image ReadPixels(int width, int height) const;
    const Stats& LastStats() const { return _stats; }
    // On (the default), a 2D quad joins an earlier batch of its texture where that changes no
    // pixel, and 2D items wholly outside the framebuffer or their clip are not drawn. Off, every
    // 2D item is drawn in list order: the same picture, with more draws.
    void SetUiBatching(bool on) { _uiBatching = on; }
    // On (the default), meshes without a picture are shaded without reading one, boxes are lit
    // per face, and without the highlight where it would not show. Off, every mesh reads its
    // picture (white when it has none) and lit ones are lit per pixel: the same picture to within
    // a colour step, at more cost per pixel.
    void SetShaderShortcuts(bool on) { _shaderShortcuts = on; }

private:
    struct SpriteVertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    // A quad's extent on screen (pixels, y down).
    struct Box {
        float x0, y0, x1, y1;
    };
    // Quads drawn with one texture and one blend and scissor state, in their order.
    struct Batch {
        uint32_t texture = 0;
        bool additive = false;
        bool scissor = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int first = 0, count = 0;  // in the frame's vertex buffer, set when flushed
        std::vector<SpriteVertex> vertices;
        std::vector<Box> boxes;  // each quad's (the first kMaxBoxesChecked + 1)
        Box bounds{};
        // Whether a quad of this extent would cover or be covered by one of the batch's.
        bool Overlaps(const Box& box) const;
    };
    // How many batches back a quad may go to join one of its texture, and how many quads of a
    // batch are compared with it one by one (a batch with more is taken as in the way).
    static constexpr size_t kLookBack = 24;
    static constexpr size_t kMaxBoxesChecked = 64;
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        uint32_t name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    struct Program {
        uint32_t id = 0;
        int viewProjection = -1, texture = -1;
        int lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    };
    struct CachedLayout;

    void CreatePrograms();
    void CreateMeshes();
    void PointInstances(size_t first);
    uint32_t Texture(TextureId id);
    void ReleaseStaleTextures();
    void DrawMeshes(const RenderList& list, const Matrix4x4& viewProjection, Vector2 screenSize);
    void DrawWorldSprites(const RenderList& list, const Matrix4x4& viewProjection, Vector2 screenSize);
    void DrawUi(const RenderList& list, int width, int height);
    void FlushSprites(const Matrix4x4& matrix);
    // `reorder`: the quad may join an earlier batch where that changes no pixel (2D items; the
    // world's sprites keep their far-to-near order).
    void PushQuad(const Vector3 corners[4], Rect uv, Color color, uint32_t texture, bool additive,
                  bool reorder);
    const TextLayout& Layout(const Font& font, const std::string& text, Vector2 box,
                             const TextSettings& settings, bool bold);

    TextureRegistry& _registry;
    // How a mesh item is shaded: lit per pixel, lit per face (boxes seen from outside), lit per
    // face with no highlight (boxes on which it would show nowhere) or unlit. Each has a program
    // with the material's picture and one without (no picture: the colour alone, with no texture
    // read per pixel). Opaque items are drawn in this order.
    enum class Shading { Smooth, Flat, Matte, Unlit };
    static constexpr int kShadings = 4;
    // The frame's eye, light and view, and the highlight's cosine below which it cannot be seen.
    struct Highlight {
        Vector3 eye, light;
        const Matrix4x4* viewProjection;
        float visibleCosine;
    };
    Shading ShadingOf(const MeshItem& item, const Highlight& highlight) const;
    std::array<std::array<Program, 2>, kShadings> _meshPrograms{};  // [shading][textured]
    Program _sprite;
    // One item to draw: its level of detail, the view-space depth of its centre and of the far
    // side of its bounding sphere (positive in front), and its shading.
    struct Drawn {
        const MeshItem* item;
        int level;
        float depth;
        float farDepth;
        Shading shading;
    };
    // The item's detail level and depth, or nothing when it cannot be seen (outside the view or
    // smaller than a pixel).
    static std::optional<Drawn> Classify(const MeshItem& item, const Matrix4x4& view,
                                         const Matrix4x4& projection, const Matrix4x4& viewProjection,
                                         float screenHeight);
    std::array<std::array<GpuMesh, kDetailLevels>, kMeshKindCount> _meshes{};
    Mesh _box;  // the box's triangles, to find where its highlight can show
    // One mesh item as its instanced draw reads it.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };
    std::vector<Instance> _instances;
    // The frame's visible items, kept between frames so their storage is reused.
    std::vector<Drawn> _opaque, _blended, _order;
    uint32_t _instanceVbo = 0;
    size_t _instanceCapacity = 0;
    uint32_t _spriteVao = 0, _spriteVbo = 0;
    size_t _spriteCapacity = 0;
    uint32_t _white = 0;
    std::unordered_map<TextureId, GpuTexture> _textures;
    uint64_t _seenGeneration = 0;
    std::vector<SpriteVertex> _spriteVertices;
    // The frame's batches are the first _batchCount; the rest keep their storage for later.
    std::vector<Batch> _batches;
    size_t _batchCount = 0;
    bool _uiBatching = true;
    bool _shaderShortcuts = true;
    // Current 2D scissor while batching: none when _clipActive is false.
    bool _clipActive = false;
    int _clip[4] = {0, 0, 0, 0};
    std::unordered_map<std::string, std::unique_ptr<CachedLayout>> _layouts;
    uint64_t _frame = 0;
    Stats _stats;
};

}  // namespace Pelotrix
