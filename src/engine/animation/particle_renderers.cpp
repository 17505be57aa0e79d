/*
 * Two ways to show the particles of the ParticleSystem on the same object: as a sorted draw in the
 * world, or as a graphic's mesh within a canvas. Both ask the system for its mesh and differ in
 * the space they request, the tint and who submits the result. Neither changes the simulation.
 */
#include "engine/animation/particle_renderers.h"

#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/mesh.h"

namespace engine::animation {

void ParticleSystemRenderer::Describe(Type<ParticleSystemRenderer>& type) {
    type.Field("sprite", &Self::sprite)
        .Field("sortingLayerName", &Self::sortingLayerName)
        .Field("sortingOrder", &Self::sortingOrder)
        .Field("additive", &Self::additive);
}

std::pair<SortKey, SortKey> ParticleSystemRenderer::SortKeys() const {
    return SortKeysOf(object(), sortingLayerName, sortingOrder);
}

void ParticleSystemRenderer::Record(DrawList& list) const {
    const auto* system = object().Get<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    ui::Mesh mesh;
    // The vertices come out in world coordinates, whichever space the particles are simulated in.
    system->AppendMesh(mesh, sprite.get(), system->SimulationTo(transform().WorldMatrix()), kWhite);
    std::vector<render::Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    // The order must be kept, since the mesh's indices are passed on unchanged.
    for (const auto& vertex : mesh.vertices) vertices.push_back({vertex.position, vertex.uv, vertex.color});
    list.Draw(sprite ? &sprite->texture() : nullptr, vertices, mesh.indices,
              additive ? render::Material::Additive() : render::Material{});
}

void UIParticles::Describe(Type<UIParticles>& type) {
    type.Field("sprite", &Self::sprite);
}

void UIParticles::SetSprite(std::shared_ptr<const Sprite> value) {
    sprite = std::move(value);
    // Assigning the field directly would skip this mark, so a change at run time should come
    // through here.
    World::Current().SetDirty();
}

void UIParticles::Populate(ui::Mesh& mesh) const {
    if (const auto* system = object().Get<ParticleSystem>()) {
        // The mesh is wanted in the object's own space here, so SimulationTo brings
        // world-simulated particles back through the inverse of the object's matrix.
        system->AppendMesh(mesh, sprite.get(), system->SimulationTo({}), color);
    }
}

const render::Texture* UIParticles::MainTexture() const {
    return sprite ? &sprite->texture() : nullptr;
}

}  // namespace engine::animation
