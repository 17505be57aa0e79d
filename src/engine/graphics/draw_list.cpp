#include "engine/graphics/draw_list.h"

#include <cstring>

namespace engine {

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Record(Kind kind, const render::Texture* texture, std::span<const render::Vertex> vertices,
                      std::span<const std::uint32_t> indices, const render::Material& material, Rect rect) {
    Command command{kind, texture ? *texture : render::Texture(), material, rect};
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

namespace {

// FNV-1a over raw bytes: a change anywhere changes the digest, which is all that is asked of it.
class Digester {
public:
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

}  // namespace

std::uint64_t DrawList::Digest() const {
    Digester digest;
    for (const auto& command : commands_) {
        digest.Add(command.kind);
        digest.Add(command.rect);
        digest.Add(command.first_vertex);
        digest.Add(command.index_count);
        digest.Add(command.material.blend);
        if (command.material.hueShift) digest.Add(*command.material.hueShift);
        digest.Add(command.texture.Identity());
    }
    if (!vertices_.empty()) digest.AddBytes(vertices_.data(), vertices_.size() * sizeof(render::Vertex));
    if (!indices_.empty()) digest.AddBytes(indices_.data(), indices_.size() * sizeof(std::uint32_t));
    return digest.value();
}

void DrawList::Send(render::Renderer& renderer) const {
    for (const auto& command : commands_) {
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
