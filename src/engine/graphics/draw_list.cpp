/*
 * Records drawing commands and replays them to a renderer, whole or in part. The commands share
 * one vertex array and one index array, in which each holds a start and a count. Hashing them in
 * order gives a digest of the whole list, or running digests at the places where it can be split;
 * Backdrop compares those between frames to find a front that stood still, then sends the two
 * parts separately.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// Copies the vertices and indices, so the caller's spans need to last only for the call. A null
// texture is stored as a default one.
void DrawList::Record(Kind kind, const render::Texture* texture, std::span<const render::Vertex> vertices,
                      std::span<const std::uint32_t> indices, const render::Material& material, Rect rect) {
    Command command{kind, texture ? *texture : render::Texture(), material, rect};
    // The starts are taken before the arrays grow: with 4 vertices stored, the next command's
    // begin at 4.
    command.first_vertex = static_cast<std::uint32_t>(vertices_.size());
    command.vertex_count = static_cast<std::uint32_t>(vertices.size());
    command.first_index = static_cast<std::uint32_t>(indices_.size());
    command.index_count = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(std::move(command));
}

void DrawList::SetView(const Rect& view) {
    Record(Kind::View, nullptr, {}, {}, {}, view);
}
void DrawList::Draw(const render::Texture* texture, std::span<const render::Vertex> vertices,
                    std::span<const std::uint32_t> indices, const render::Material& material) {
    // An empty draw can be dropped, but PushMask is recorded even without indices, since the
    // PopMask that follows needs its partner.
    if (indices.empty()) return;
    Record(Kind::Draw, texture, vertices, indices, material, {});
}
void DrawList::PushClip(const Rect& world) {
    Record(Kind::PushClip, nullptr, {}, {}, {}, world);
}
void DrawList::PopClip() {
    Record(Kind::PopClip, nullptr, {}, {}, {}, {});
}
void DrawList::PushMask(const render::Texture* texture, std::span<const render::Vertex> vertices,
                        std::span<const std::uint32_t> indices) {
    Record(Kind::PushMask, texture, vertices, indices, {}, {});
}
void DrawList::PopMask() {
    Record(Kind::PopMask, nullptr, {}, {}, {}, {});
}
void DrawList::PushSoftMask(const render::Texture& alpha, const Rect& world) {
    Record(Kind::PushSoftMask, &alpha, {}, {}, {}, world);
}
void DrawList::PopSoftMask() {
    Record(Kind::PopSoftMask, nullptr, {}, {}, {}, {});
}

// FNV-1a over raw bytes: a change anywhere changes the digest, which is all that is asked of it.
class DrawList::Digester {
public:
    // Takes the value as it lies in memory, so it suits plain types without padding, whose bytes
    // could differ between equal values.
    template <class T>
    void Add(const T& value) {
        AddBytes(&value, sizeof(T));
    }
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ULL;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Digest and Cuts both feed the commands through here in order, so a cut after the last command
// has the digest of the whole list. The starts in the shared arrays are left out, being places and
// not content. A texture counts by its Identity and Version, and its pixels aren't read.
void DrawList::Hash(Digester& digest, const Command& command) const {
    digest.Add(command.kind);
    digest.Add(command.rect);
    digest.Add(command.index_count);
    digest.Add(command.material.blend);
    if (command.material.hueShift) digest.Add(*command.material.hueShift);
    digest.Add(command.texture.Identity());
    digest.Add(command.texture.Version());
    digest.AddBytes(vertices_.data() + command.first_vertex, command.vertex_count * sizeof(render::Vertex));
    digest.AddBytes(indices_.data() + command.first_index, command.index_count * sizeof(std::uint32_t));
}

std::uint64_t DrawList::Digest() const {
    Digester digest;
    for (const auto& command : commands_) Hash(digest, command);
    return digest.value();
}

// Goes through the list once and makes a cut after each command that leaves no clip or mask open.
// `end` is the number of commands before the cut, so the ends rise, as the binary search in
// Backdrop needs. View, PushClip, Draw, PopClip, Draw gives ends 1, 4 and 5.
std::vector<DrawList::Cut> DrawList::Cuts(glm::ivec2 viewport) const {
    std::vector<Cut> cuts;
    Digester digest;
    // Until a View command comes, one unit counts as one pixel.
    Rect view{{0, 0}, Vec2(viewport)};
    int open = 0;  // clips and masks pushed and not yet popped
    double pixels = 0;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        Hash(digest, command);
        switch (command.kind) {
            case Kind::View:
                view = command.rect;
                break;
            case Kind::Draw: {
                // Without vertices there is no first position to start the box from, and a view
                // without width or height would mean dividing by zero. The break leaves only the
                // switch, so a cut can still follow.
                if (command.vertex_count == 0 || view.size.x == 0 || view.size.y == 0) break;
                // The estimate uses the box around the vertices, so a lone triangle counts as its
                // whole box. Open clips and masks don't reduce it.
                Vec2 low = vertices_[command.first_vertex].position, high = low;
                for (std::uint32_t v = 1; v < command.vertex_count; ++v) {
                    low = glm::min(low, vertices_[command.first_vertex + v].position);
                    high = glm::max(high, vertices_[command.first_vertex + v].position);
                }
                // A view of negative size has its `min` above its `Max()`, so the corners are put
                // in order first.
                const Vec2 view_low = glm::min(view.min, view.Max()), view_high = glm::max(view.min, view.Max());
                // A box out of sight gives a negative length. Without the floor of 0, two of them
                // would multiply to a positive area.
                const Vec2 seen = glm::max(glm::min(high, view_high) - glm::max(low, view_low), Vec2(0));
                // With a view of 8 by 6 on 800 by 600 pixels, a box showing 4 by 3 of it adds 400
                // * 300 = 120000. Overlapping draws add up, so the sum can exceed the screen.
                pixels += static_cast<double>(seen.x / (view_high.x - view_low.x) * static_cast<float>(viewport.x)) *
                          static_cast<double>(seen.y / (view_high.y - view_low.y) * static_cast<float>(viewport.y));
                break;
            }
            case Kind::PushClip:
            case Kind::PushMask:
            case Kind::PushSoftMask:
                ++open;
                break;
            case Kind::PopClip:
            case Kind::PopMask:
            case Kind::PopSoftMask:
                --open;
                break;
        }
        // A split between a push and its pop would leave the clip or mask open at the end of one
        // part and unset in the next.
        if (open == 0) cuts.push_back({i + 1, digest.value(), pixels});
    }
    return cuts;
}

// Sends the commands from `first` up to but not including `last`, which is cut down to the list's
// length. `first` should be 0 or the end of a cut, because only the view is restored for a later
// start, not open clips or masks.
void DrawList::Send(render::Renderer& renderer, std::size_t first, std::size_t last) const {
    last = std::min(last, commands_.size());
    if (first > 0 && first < last) {
        // The view in force where sending starts.
        for (std::size_t i = first; i-- > 0;) {
            if (commands_[i].kind == Kind::View) {
                renderer.SetView(commands_[i].rect);
                break;
            }
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        const Command& command = commands_[i];
        // The spans start at the command's own data, so its indices count from its own first
        // vertex and need no shifting.
        const std::span<const render::Vertex> vertices(vertices_.data() + command.first_vertex, command.vertex_count);
        const std::span<const std::uint32_t> indices(indices_.data() + command.first_index, command.index_count);
        switch (command.kind) {
            case Kind::View:
                renderer.SetView(command.rect);
                break;
            case Kind::Draw:
                renderer.Draw(command.texture, vertices, indices, command.material);
                break;
            case Kind::PushClip:
                renderer.PushClip(command.rect);
                break;
            case Kind::PopClip:
                renderer.PopClip();
                break;
            case Kind::PushMask:
                renderer.PushMask(command.texture, vertices, indices);
                break;
            case Kind::PopMask:
                renderer.PopMask();
                break;
            case Kind::PushSoftMask:
                renderer.PushSoftMask(command.texture, command.rect);
                break;
            case Kind::PopSoftMask:
                renderer.PopSoftMask();
                break;
        }
    }
}

}  // namespace engine
