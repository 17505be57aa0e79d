#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// One frame's drawing, recorded before it is sent: so that a frame equal to the last one need not be drawn, and
/// so that hit tests and drawing agree on the order. Positions are in world units of the current view.
class DrawList {
public:
    void Clear();
    void SetView(const Rect& view);
    /// Copies the mesh; a null texture draws plain colour.
    void Draw(const render::Texture* texture, std::span<const render::Vertex> vertices,
              std::span<const std::uint32_t> indices, const render::Material& material = {});
    void PushClip(const Rect& world);
    void PopClip();
    void PushMask(const render::Texture* texture, std::span<const render::Vertex> vertices,
                  std::span<const std::uint32_t> indices);
    void PopMask();
    void PushSoftMask(const render::Texture& alpha, const Rect& world);
    void PopSoftMask();

    /// A digest of everything recorded, textures by identity.
    std::uint64_t Digest() const;
    void Send(render::Renderer& renderer) const;
    std::size_t size() const { return commands_.size(); }

private:
    enum class Kind { View, Draw, PushClip, PopClip, PushMask, PopMask, PushSoftMask, PopSoftMask };
    struct Command {
        Kind kind;
        render::Texture texture;
        render::Material material;
        Rect rect{};
        std::uint32_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
    };
    void Record(Kind kind, const render::Texture* texture, std::span<const render::Vertex> vertices,
                std::span<const std::uint32_t> indices, const render::Material& material, Rect rect);

    std::vector<Command> commands_;
    std::vector<render::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
