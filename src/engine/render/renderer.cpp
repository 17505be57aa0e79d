/*
 * Turns triangles in world units into OpenGL ES calls, merging neighbouring draws into one batch.
 * `Draw` fills the batch and `Flush` sends it through `Submit`, which picks a shader program by
 * the features the call needs. A change of view, clip or mask flushes first, because queued
 * vertices must be drawn under the state they were queued in. Clips become scissor rectangles,
 * masks are counted in the stencil buffer, and a soft mask is a second texture read by the
 * fragment shader. A frame that cannot be drawn still keeps its stacks of clips and masks, but
 * sends nothing.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/ext/vector_int4.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gles/context.h"
#include "engine/render/gles/program.h"
#include "engine/render/gles/texture_state.h"

namespace engine::render {
namespace {

// Two floats of position, two of uv, four of colour and one of q. The vertices are uploaded as raw
// bytes, so the attributes set in `Build` must agree with this layout.
static_assert(sizeof(Vertex) == 9 * sizeof(float), "vertices go to the card as nine packed floats");

// Since w is always 1 here, the card interpolates linearly across the triangle. That is why uv and
// q are passed on separately and divided in the fragment shader. `v_world` is the position before
// the view is applied, which the soft mask is placed by.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_q;

uniform vec4 u_view;  // world to clip space: scale in xy, offset in zw

out vec2 v_uv;
out float v_q;
out vec4 v_color;
out vec2 v_world;

void main() {
    v_uv = a_uv;
    v_q = a_q;
    v_color = a_color;
    v_world = a_position;
    gl_Position = vec4(a_position * u_view.xy + u_view.zw, 0.0, 1.0);
}
)";

// Compiled once for each set of features in use, so that the common case pays for none of the others.
constexpr const char* kFragmentShader = R"(
precision highp float;

uniform sampler2D u_texture;
#ifdef CUTOFF
uniform float u_cutoff;          // fragments with less alpha are dropped (mask shapes)
#endif
#ifdef HUE_SHIFT
uniform vec3 u_hsv;              // hue turn in whole turns, saturation factor, value factor
#endif
#ifdef SOFT_MASK
uniform sampler2D u_softTexture;
uniform vec4 u_softRect;         // world bottom-left corner in xy, one over the size in zw
#endif

in vec2 v_uv;
#ifdef PERSPECTIVE
in float v_q;
#endif
in vec4 v_color;
in vec2 v_world;
out vec4 o_color;

vec3 RgbToHsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 HsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
#ifdef PERSPECTIVE
    vec4 color = texture(u_texture, v_uv / v_q) * v_color;
#else
    vec4 color = texture(u_texture, v_uv) * v_color;
#endif
#ifdef CUTOFF
    if (color.a < u_cutoff) discard;
#endif
#ifdef HUE_SHIFT
    vec3 hsv = RgbToHsv(color.rgb);
    hsv.x = fract(hsv.x + u_hsv.x);
    hsv.yz = clamp(hsv.yz * u_hsv.yz, 0.0, 1.0);
    color.rgb = HsvToRgb(hsv);
#endif
#ifdef SOFT_MASK
    vec2 at = (v_world - u_softRect.xy) * u_softRect.zw;
    bool inside = all(greaterThanEqual(at, vec2(0.0))) && all(lessThanEqual(at, vec2(1.0)));
    color.a *= inside ? texture(u_softTexture, at).a : 0.0;
#endif
    o_color = color;
}
)";

// The switches of the fragment shader, one bit each. Perspective is the divide for each pixel that only meshes
// with some q other than 1 need.
constexpr unsigned kCutoff = 1;
constexpr unsigned kHueShift = 2;
constexpr unsigned kSoftMask = 4;
constexpr unsigned kPerspective = 8;
// The number of combinations, not a switch: the four bits together give indices 0 to 15 into
// `Impl::programs`. A fifth switch would take the value 16 and double this.
constexpr unsigned kAllFeatures = 16;

// `#version` has to be the very first line of the source and the defines must precede the
// `#ifdef`s that test them, so both are put in front of the shared body here.
std::string FragmentSource(unsigned features) {
    std::string source = "#version 300 es\n";
    if (features & kCutoff) source += "#define CUTOFF\n";
    if (features & kHueShift) source += "#define HUE_SHIFT\n";
    if (features & kSoftMask) source += "#define SOFT_MASK\n";
    if (features & kPerspective) source += "#define PERSPECTIVE\n";
    return source + kFragmentShader;
}

// A location of -1 is what GL reports for a uniform the program does not have, and GL ignores a
// value set there. So a program without a soft mask can be set up by the same code as one with it.
struct Program {
    GLuint name = 0;
    GLint view = -1, texture = -1, cutoff = -1, hsv = -1, softTexture = -1, softRect = -1;
};

// The shader drops alpha strictly below this, so a pixel of exactly 0.5 still belongs to the mask.
constexpr float kMaskCutoff = 0.5F;
constexpr GLint kTextureUnit = 0;
constexpr GLint kSoftMaskUnit = 1;
constexpr float kDegreesPerTurn = 360;

/// A rectangle in pixels of the target, from the bottom left: x, y, width, height.
using PixelRect = glm::ivec4;

// Rectangles that do not meet give a size of zero rather than a negative one, which `glScissor`
// would refuse. For example {0, 0, 100, 100} and {150, 20, 30, 30} give left 150 and right 100, so
// the width is 0 and nothing passes. Intersected again, the width stays 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.z, b.x + b.z);
    const int top = std::min(a.y + a.w, b.y + b.w);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

// Used both for the batch and for pushed masks. It holds the bare GL name, which does not keep the
// texture alive.
struct Mesh {
    GLuint texture = 0;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// What the vertices of a draw tell of how it must be drawn.
struct Coverage {
    bool clear = true;  // every corner has no alpha: nothing shows
    bool solid = true;  // every corner has full alpha
    bool flat = true;   // every q is 1: no divide for each pixel
};

// The comparisons are exact: corners with alpha 0 and 1 are neither clear nor solid, and 0.999 is
// not solid. With no vertices all three flags stay true.
Coverage CoverageOf(std::span<const Vertex> vertices) {
    Coverage coverage;
    for (const Vertex& vertex : vertices) {
        coverage.clear = coverage.clear && vertex.color.a == 0;
        coverage.solid = coverage.solid && vertex.color.a == 1;
        coverage.flat = coverage.flat && vertex.q == 1;
    }
    return coverage;
}

struct SoftMask {
    GLuint texture = 0;
    Rect world;
};

// An empty mesh passes, so the callers look for empty indices themselves. An index equal to the
// vertex count is already past the end. Once the batch adds its offset, such an index could name a
// vertex of another draw, so this check must come before queueing.
bool CheckMesh(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const char* what) {
    if (indices.size() % 3 != 0) {
        log::Error(std::string(what) + " dropped: " + std::to_string(indices.size()) +
                   " indices do not make whole triangles");
        return false;
    }
    const auto past =
        std::find_if(indices.begin(), indices.end(), [&](std::uint32_t index) { return index >= vertices.size(); });
    if (past != indices.end()) {
        log::Error(std::string(what) + " dropped: index " + std::to_string(*past) + " past its " +
                   std::to_string(vertices.size()) + " vertices");
        return false;
    }
    return true;
}

}  // namespace

struct Renderer::Impl final : gles::DrawQueue {
    std::uint64_t context = 0;
    Program programs[kAllFeatures];
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    Texture white;  // stands for no texture
    Texture clear;  // the soft mask of a soft mask that cannot be used: hides all

    bool inFrame = false;
    // Stays as it is after `End`, so `ReadPixels` gives an empty image until a later frame can be
    // drawn.
    bool discarding = false;  // the frame's target is dead
    bool upsideDown = false;  // a picture for the screen, kept in the screen's order of rows (see `BeginPicture`)
    // This and `viewport` outlive the frame, because `ReadPixels` may ask for them after it has
    // ended.
    GLuint framebuffer = 0;
    glm::ivec2 viewport{};
    Rect view;
    // Each entry is already cut to the one beneath it, so the last entry alone is the clip in
    // force.
    std::vector<PixelRect> clips;
    // The meshes are kept because `PopMask` draws them a second time to take them out of the
    // stencil. Their number is the depth that visible pixels must hold there.
    std::vector<Mesh> masks;
    std::vector<SoftMask> softMasks;

    Mesh batch;
    Material batchMaterial;
    bool batchOpaque = false;  // covers what is under it wholly: drawn without blending
    // True while all queued draws have q = 1. Mixed draws may share a batch: the divide then runs
    // for all of them, and dividing by 1 changes nothing.
    bool batchFlat = true;
    int drawCalls = 0;
    int drawCallsLastFrame = 0;

    ~Impl() {
        // Comes first, and without regard to the context, so that no pointer to this object is
        // left registered.
        gles::ForgetDrawQueue(this);
        if (gles::CurrentContext() != context) return;
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        // Programs that were never built have the name 0, which GL ignores on deletion. The same
        // goes for the buffers when `Build` failed early.
        for (const Program& program : programs) glDeleteProgram(program.name);
    }

    bool Build(std::string& error) {
        // Building the plain program now lets a shader that does not compile fail in `Create`. The
        // other combinations wait for their first use.
        if (!BuildProgram(0, error)) return false;

        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The index buffer's binding is part of the vertex array's state, so this must happen
        // while the array is bound. The binding of `GL_ARRAY_BUFFER` is not, which is why `Submit`
        // binds the vertex buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const auto attribute = [](GLuint location, GLint floats, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));  // NOLINT: the card's offset convention
        };
        // The first numbers match the `layout(location = ...)` lines of the vertex shader.
        attribute(0, 2, offsetof(Vertex, position));
        attribute(1, 2, offsetof(Vertex, uv));
        attribute(2, 4, offsetof(Vertex, color));
        attribute(3, 1, offsetof(Vertex, q));
        glBindVertexArray(0);

        // A white texel times the vertex colour is the vertex colour, so draws without a texture
        // need no shader of their own.
        const Image whitePixel(1, 1, kWhite);
        white = Texture::FromImage(whitePixel);
        clear = Texture::FromImage(Image(1, 1, kClear));
        return gles::CheckErrors("setting up the renderer");
    }

    /// Builds the program for a set of features; false, with the reason in `error`, when it does not build.
    bool BuildProgram(unsigned features, std::string& error) {
        Program& program = programs[features];
        program.name = gles::BuildProgram(kVertexShader, FragmentSource(features), error);
        if (program.name == 0) return false;
        program.view = glGetUniformLocation(program.name, "u_view");
        program.texture = glGetUniformLocation(program.name, "u_texture");
        program.cutoff = glGetUniformLocation(program.name, "u_cutoff");
        program.hsv = glGetUniformLocation(program.name, "u_hsv");
        program.softTexture = glGetUniformLocation(program.name, "u_softTexture");
        program.softRect = glGetUniformLocation(program.name, "u_softRect");
        // `glUniform1i` sets the program in use. The texture units never change and are stored
        // with the program, so setting them once is enough.
        glUseProgram(program.name);
        glUniform1i(program.texture, kTextureUnit);
        glUniform1i(program.softTexture, kSoftMaskUnit);
        return true;
    }

    /// The program for a set of features, built on first use; null if it does not build (logged).
    const Program* ProgramFor(unsigned features) {
        Program& program = programs[features];
        std::string error;
        // A failed build leaves the name at 0, so the next use tries again.
        if (program.name == 0 && !BuildProgram(features, error)) return nullptr;
        return &program;
    }

    // A discarded frame refuses draws without a message, since the begin call has already logged
    // one.
    bool CanDraw(const char* what) const {
        if (!inFrame) log::Error(std::string(what) + " outside a frame is ignored");
        return inFrame && !discarding;
    }

    // May be called between frames, when there is nothing queued and the vertex array is not
    // bound.
    void Send() override {
        if (inFrame && !discarding) Flush();
    }

    // Unlike `CanDraw`, this lets a discarded frame through: its pushes are recorded so that the
    // matching pops find something to remove.
    bool CanPush(const char* what) const {
        if (!inFrame) log::Error(std::string(what) + " pushed outside a frame is ignored");
        return inFrame;
    }

    /// Sends what was drawn under the clip or mask that is about to go.
    bool CanPop(bool none, const char* what) {
        if (none) {
            log::Error(std::string(what) + " popped that was not pushed");
            return false;
        }
        // Has to run before the caller shortens its stack, because `Flush` still reads the
        // innermost soft mask, and the scissor and stencil settings are still those of the queued
        // draws. Outside a frame the stacks are empty, so a pop there ends in the error above.
        if (!discarding) Flush();
        return true;
    }

    // Rounds the edges, not the size, so that two rectangles sharing an edge meet without gap or
    // overlap. With a viewport of 800x400 and a view of 100x50 from (0, 0), the scale is 8, and a
    // rectangle at (10, 5) of size (20, 10) becomes {80, 40, 160, 80}. Taking the lower and higher
    // corner keeps the size from going negative when the view or the rectangle runs backwards.
    PixelRect ToPixels(const Rect& world) const {
        const Vec2 scale = Vec2(viewport) / view.size;
        const Vec2 a = (world.min - view.min) * scale;
        const Vec2 b = (world.Max() - view.min) * scale;
        const glm::ivec2 low{std::lround(std::min(a.x, b.x)), std::lround(std::min(a.y, b.y))};
        const glm::ivec2 high{std::lround(std::max(a.x, b.x)), std::lround(std::max(a.y, b.y))};
        return {low, high - low};
    }

    void ApplyClip() const {
        if (clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        const PixelRect& clip = clips.back();
        // In an upside-down picture the rows are counted from the other end. With a height of 600,
        // a clip at y = 100 that is 50 high starts at row 600 - 100 - 50 = 450.
        glScissor(clip.x, upsideDown ? viewport.y - clip.y - clip.w : clip.y, clip.z, clip.w);
    }

    /// Later draws pass where the stencil holds the current depth of masks.
    void ApplyMaskTest() const {
        // A mask raises just the pixels that already stand at the depth outside it, so a pixel
        // holds the full depth only where all the nested masks cover it.
        const auto depth = static_cast<GLint>(masks.size());
        if (depth == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    /// Sends one call to the card. An opaque draw replaces what is under it, which spares the card reading the
    /// target back to blend; `flat` spares it the perspective divide.
    void Submit(GLuint texture, const Material& material, std::span<const Vertex> vertices,
                std::span<const std::uint32_t> indices, float cutoff, const SoftMask* softMask, bool opaque,
                bool flat) {
        // Relies on the vertex array bound in `Begin`, which supplies the attributes and the index
        // buffer.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                     GL_STREAM_DRAW);

        // The combination is the index of the program: a hue shift with perspective is 2 | 8 = 10.
        const unsigned features = (cutoff > 0 ? kCutoff : 0U) | (material.hueShift ? kHueShift : 0U) |
                                  (softMask ? kSoftMask : 0U) | (flat ? 0U : kPerspective);
        const Program* program = ProgramFor(features);
        // The draw is lost and not counted, but the frame goes on.
        if (!program) return;
        glUseProgram(program->name);
        // Maps the view onto -1..1. For a view from x = 100 with width 200, the scale is 0.01 and
        // the offset -1 - 1 = -2, so 100 lands on -1 and 300 on 1. The flip negates both scale and
        // offset of y, which mirrors the triangles; they still show because `Begin` turns face
        // culling off.
        const Vec2 scale = Vec2(2) / view.size;
        const float flip = upsideDown ? -1 : 1;
        glUniform4f(program->view, scale.x, flip * scale.y, -1 - view.min.x * scale.x,
                    flip * (-1 - view.min.y * scale.y));
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (cutoff > 0) glUniform1f(program->cutoff, cutoff);
        if (material.hueShift) {
            const HueShift& shift = *material.hueShift;
            // The shader keeps just the fraction of the turned hue, so negative angles and those
            // beyond 360 wrap round.
            glUniform3f(program->hsv, shift.degrees / kDegreesPerTurn, shift.saturation, shift.value);
        }
        if (softMask) {
            glActiveTexture(GL_TEXTURE0 + kSoftMaskUnit);
            glBindTexture(GL_TEXTURE_2D, softMask->texture);
            const Rect& rect = softMask->world;
            glUniform4f(program->softRect, rect.min.x, rect.min.y, 1 / rect.size.x, 1 / rect.size.y);
        }
        // A soft mask lowers the alpha in the shader, so even a draw of solid pixels has to blend
        // under one.
        if (opaque && !softMask) {
            glDisable(GL_BLEND);
        } else if (material.blend == Blend::Additive) {
            glEnable(GL_BLEND);
            // The second pair of factors leaves the target's alpha as it was: a glow adds light
            // but does not make the target more solid.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that it builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75. With the source factor of the colours it would stay at 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // The null pointer is an offset of 0 into the bound index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }

    // The soft mask is looked up now and not when the draws were queued, so whoever changes
    // `softMasks` must flush beforehand.
    void Flush() {
        if (batch.indices.empty()) return;
        Submit(batch.texture, batchMaterial, batch.vertices, batch.indices, 0,
               softMasks.empty() ? nullptr : &softMasks.back(), batchOpaque, batchFlat);
        batch.vertices.clear();
        batch.indices.clear();
        // `Draw` can only turn this off, so it is turned on again for the next batch.
        batchFlat = true;
    }

    /// Draws a mask's shape into the stencil only, moving the covered pixels at the current depth one up or down.
    void DrawMaskShape(const Mesh& mask, GLint depthBefore, GLenum change) {
        glEnable(GL_STENCIL_TEST);
        // Testing for the depth before the change means that a pixel under two overlapping
        // triangles moves once: after the first step it no longer equals `depthBefore`. The
        // stencil is left set up for drawing shapes, so the caller must go on to `ApplyMaskTest`.
        glStencilFunc(GL_EQUAL, depthBefore, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, change);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // A pixel dropped by the cutoff leaves the stencil alone, which is how a texture shapes
        // the mask. Without a texture there is no cutoff, so the triangles count whole, whatever
        // the alpha of their corners.
        const bool textured = mask.texture != white.Name();
        Submit(mask.texture, {}, mask.vertices, mask.indices, textured ? kMaskCutoff : 0, nullptr, false,
               CoverageOf(mask.vertices).flat);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    // The callers set `discarding` beforehand. A discarded frame still gets its size and view,
    // which `PushClip` needs for its sums, but touches no GL state.
    void Begin(GLuint target, glm::ivec2 size, Color clear, bool upsideDownRows) {
        if (inFrame) {
            log::Error("a frame begun inside another; the first is ended");
            End();
        }
        inFrame = true;
        drawCalls = 0;
        framebuffer = target;
        viewport = size;
        upsideDown = upsideDownRows;
        // At least one pixel each way, as `ToPixels` and `Submit` divide by the view's size.
        view = Rect{{0, 0}, Vec2(glm::max(size, glm::ivec2(1)))};
        if (discarding) return;

        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
        // The scissor test, the colour mask and the stencil mask also limit `glClear`, so they are
        // reset before it and not after.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        // Zero is the depth with no masks pushed, so the first mask finds the pixels it tests for.
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

        glBindVertexArray(vertexArray);
    }

    void End() {
        if (!inFrame) {
            log::Error("a frame ended that was not begun");
            return;
        }
        // Must come before the stacks are emptied, since the last draws may still need their soft
        // mask.
        if (!discarding) Flush();
        if (!clips.empty() || !masks.empty() || !softMasks.empty()) {
            log::Error("a frame ended with " + std::to_string(clips.size()) + " clips, " +
                       std::to_string(masks.size()) + " masks and " + std::to_string(softMasks.size()) +
                       " soft masks still pushed");
            clips.clear();
            masks.clear();
            softMasks.clear();
        }
        if (!discarding) {
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_STENCIL_TEST);
            // Unbinding keeps a later binding of some other index buffer from ending up in this
            // vertex array.
            glBindVertexArray(0);
            gles::CheckErrors("drawing a frame");
        }
        drawCallsLastFrame = drawCalls;
        inFrame = false;
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the `unique_ptr` needs the full definition of `Impl`.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    error.clear();
    auto impl = std::make_unique<Impl>();
    // Set before `Build`, so that a failed set-up still deletes what it had made.
    impl->context = gles::CurrentContext();
    if (impl->context == 0) {
        error = "no graphics context: open the window first";
        return nullptr;
    }
    if (!impl->Build(error)) {
        // A GL error during set-up makes `Build` return false without a text of its own.
        if (error.empty()) error = "the graphics card refused the renderer's set-up";
        return nullptr;
    }
    // Registers the address of the `Impl`, which stays the same when the `unique_ptr` is moved
    // into the renderer.
    gles::SetDrawQueue(impl.get());
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::BeginFrame(glm::ivec2 viewport, Color clear) {
    impl_->discarding = gles::CurrentContext() != impl_->context;
    if (impl_->discarding) log::Error("a frame begun while the renderer's graphics context is not current");
    impl_->Begin(0, viewport, clear, false);
}

void Renderer::BeginFrame(const RenderTarget& target, Color clear) {
    BeginIn(target, clear, false);
}

void Renderer::BeginPicture(const RenderTarget& target, Color clear) {
    BeginIn(target, clear, true);
}

void Renderer::BeginIn(const RenderTarget& target, Color clear, bool upsideDown) {
    // A dead target reports framebuffer 0, which is the screen; discarding the frame keeps its
    // draws from landing there.
    impl_->discarding = gles::CurrentContext() != impl_->context || !target.IsLive();
    if (impl_->discarding) log::Warning("a frame begun in a render target without a graphics context draws nothing");
    // Raised only when the target is really about to be drawn into. The state is reached through a
    // pointer, so this works on a const target.
    if (!impl_->discarding) ++target.texture_.state_->version;
    impl_->Begin(target.Framebuffer(), target.Size(), clear, upsideDown);
}

void Renderer::EndFrame() {
    impl_->End();
}

void Renderer::SetView(const Rect& world) {
    // The size is a divisor in `ToPixels` and `Submit`. Negative sizes are let through and mirror
    // the picture.
    if (world.size.x == 0 || world.size.y == 0) {
        log::Error("a view of zero width or height is ignored");
        return;
    }
    // Setting the same view again costs nothing and does not split the batch.
    if (world == impl_->view) return;
    // Queued vertices are still in world units and meet the view in the shader, so they have to be
    // sent before it changes.
    if (impl_->inFrame && !impl_->discarding) impl_->Flush();
    impl_->view = world;
}

void Renderer::Draw(const Texture& texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                    const Material& material) {
    if (!impl_->CanDraw("a draw") || !CheckMesh(vertices, indices, "a draw")) return;
    const GLuint name = texture ? texture.Name() : impl_->white.Name();
    if (name == 0 || indices.empty()) return;  // a dead texture draws nothing
    const Coverage coverage = CoverageOf(vertices);
    if (coverage.clear) return;  // blends to what is already there, either way
    const bool opaque =
        coverage.solid && material.blend == Blend::Alpha && (texture ? texture : impl_->white).IsOpaque();

    Mesh& batch = impl_->batch;
    // Texture, material and blending are set once for a call, so a difference in any of them ends
    // the batch. A difference in `flat` does not.
    if (!batch.indices.empty() &&
        (batch.texture != name || !(impl_->batchMaterial == material) || impl_->batchOpaque != opaque)) {
        impl_->Flush();
    }
    batch.texture = name;
    impl_->batchMaterial = material;
    impl_->batchOpaque = opaque;
    impl_->batchFlat = impl_->batchFlat && coverage.flat;
    // Taken before the vertices are added. If the batch holds 4 vertices, the indices 0, 1, 2 of
    // this draw become 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t index : indices) batch.indices.push_back(base + index);
}

bool Renderer::CopyPicture(const RenderTarget& picture) {
    if (!impl_->CanDraw("a copy")) return false;
    if (!picture.IsLive() || picture.Size() != impl_->viewport) {
        log::Error("a picture that is not a live target of the frame's size is not copied");
        return false;
    }
    // The blit obeys the scissor but takes no notice of the stencil or of soft masks, so it could
    // not honour them.
    if (!impl_->clips.empty() || !impl_->masks.empty() || !impl_->softMasks.empty()) {
        log::Error("a picture is not copied under a clip or mask");
        return false;
    }
    // Draws queued earlier belong under the picture; left in the queue, they would come out on top
    // of it.
    impl_->Flush();
    const glm::ivec2 size = impl_->viewport;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->framebuffer);
    // The picture's rows are in the screen's order, which is turned over with respect to a texture's.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, size.y, size.x, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Brings the read and the draw binding back to the frame's own target, where later draws go.
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    ++impl_->drawCalls;
    return gles::CheckErrors("copying a picture");
}

void Renderer::PushClip(const Rect& world) {
    if (!impl_->CanPush("a clip")) return;
    const PixelRect whole{0, 0, impl_->viewport};
    // The outermost clip is cut to the viewport, so a clip never reaches outside the target.
    const PixelRect clip = Intersect(impl_->ToPixels(world), impl_->clips.empty() ? whole : impl_->clips.back());
    if (impl_->discarding) return impl_->clips.push_back(clip);
    // Sends the queue under the old scissor, and only then is the new one set.
    impl_->Flush();
    impl_->clips.push_back(clip);
    impl_->ApplyClip();
}

void Renderer::PopClip() {
    if (!impl_->CanPop(impl_->clips.empty(), "a clip")) return;
    impl_->clips.pop_back();
    if (!impl_->discarding) impl_->ApplyClip();
}

void Renderer::PushMask(const Texture& texture, std::span<const Vertex> vertices,
                        std::span<const std::uint32_t> indices) {
    if (!impl_->CanPush("a mask")) return;
    // The stencil tests compare eight bits, so 255 is the deepest count they can tell apart.
    if (static_cast<int>(impl_->masks.size()) >= kMaxMaskDepth) {
        log::Error("masks nested deeper than " + std::to_string(kMaxMaskDepth) + "; the mask is ignored");
        return;
    }
    Mesh mask;
    mask.texture = texture ? texture.Name() : impl_->white.Name();
    if (CheckMesh(vertices, indices, "a mask")) {
        mask.vertices.assign(vertices.begin(), vertices.end());
        mask.indices.assign(indices.begin(), indices.end());
    }  // a broken mask still nests, and hides everything under it
    if (impl_->discarding) return impl_->masks.push_back(std::move(mask));
    impl_->Flush();
    // When no shape can be drawn, no pixel is raised to the new depth, and so the test set below
    // fails everywhere.
    if (!mask.indices.empty() && mask.texture != 0) {
        // The size before the push is the depth outside the mask: for a second mask, covered
        // pixels go from 1 to 2. The push must follow, as `ApplyMaskTest` reads the new size.
        impl_->DrawMaskShape(mask, static_cast<GLint>(impl_->masks.size()), GL_INCR);
    }
    impl_->masks.push_back(std::move(mask));
    impl_->ApplyMaskTest();
}

void Renderer::PopMask() {
    if (!impl_->CanPop(impl_->masks.empty(), "a mask")) return;
    const Mesh mask = std::move(impl_->masks.back());
    impl_->masks.pop_back();
    if (impl_->discarding) return;
    if (!mask.indices.empty() && mask.texture != 0) {
        // The mask is already off the stack, so one is added to get the depth inside it. Popping
        // the second of two masks leaves a size of 1 and takes covered pixels from 2 back to 1.
        impl_->DrawMaskShape(mask, static_cast<GLint>(impl_->masks.size() + 1), GL_DECR);
    }
    impl_->ApplyMaskTest();
}

void Renderer::PushSoftMask(const Texture& alpha, const Rect& world) {
    if (!impl_->CanPush("a soft mask")) return;
    if (!impl_->discarding) impl_->Flush();
    // Without a texture or with a flat rectangle, nothing under the mask shows.
    const bool usable = alpha.IsLive() && world.size.x != 0 && world.size.y != 0;
    impl_->softMasks.push_back(usable ? SoftMask{alpha.Name(), world}
                                      : SoftMask{impl_->clear.Name(), {{0, 0}, {1, 1}}});
}

void Renderer::PopSoftMask() {
    if (!impl_->CanPop(impl_->softMasks.empty(), "a soft mask")) return;
    // No GL state has to be put back: `Flush` looks at the stack anew for the next batch.
    impl_->softMasks.pop_back();
}

Image Renderer::ReadPixels() {
    if (impl_->discarding) return {};
    // Draws still queued would otherwise be missing from the image.
    if (impl_->inFrame) impl_->Flush();
    // After the frame another framebuffer may have been bound, so the binding is not taken for
    // granted.
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    Image image = gles::ReadFramebuffer(impl_->viewport);
    gles::CheckErrors("reading pixels");
    return image;
}

int Renderer::DrawCallsLastFrame() const {
    return impl_->drawCallsLastFrame;
}

}  // namespace engine::render
