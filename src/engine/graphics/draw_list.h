#pragma once

#include <cstdint>
#include <glm/ext/vector_int2.hpp>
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

    /// A digest of everything recorded, textures by identity and version.
    std::uint64_t Digest() const;

    /// A place where the list can be cut in two, with no clip or mask open there.
    struct Cut {
        std::size_t end = 0;       // the commands before it
        std::uint64_t digest = 0;  // of those commands, as `Digest` is of all of them
        double pixels = 0;         // pixels that their draws cover at most, each overlap counted again
    };
    /// The cuts after each command that leaves no clip or mask open, in order, with pixels as in a frame of
    /// `viewport` pixels (whose view starts as the viewport, like the renderer's).
    std::vector<Cut> Cuts(glm::ivec2 viewport) const;

    /// Sends the commands from `first` up to `last`; from inside the list, the view in force there is set first.
    void Send(render::Renderer& renderer, std::size_t first = 0, std::size_t last = SIZE_MAX) const;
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
    class Digester;
    void Hash(Digester& digest, const Command& command) const;
    void Record(Kind kind, const render::Texture* texture, std::span<const render::Vertex> vertices,
                std::span<const std::uint32_t> indices, const render::Material& material, Rect rect);

    std::vector<Command> commands_;
    std::vector<render::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
