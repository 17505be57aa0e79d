#include "engine/graphics/drawing.h"

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace engine {

Drawing::Drawing(World& world, render::Renderer& renderer)
    : world_(world), renderer_(renderer), viewport_(glm::ivec2(world.screenSize())) {
    world_.AddSystem(Phase::Draw, [this] {
        drew_ = world_.TakeDirty();
        if (drew_) Draw();
    });
}

void Drawing::Draw() {
    renderer_.BeginFrame(viewport_, kBackground);
    renderer_.SetView(Rect{{0, 0}, world_.screenSize()});
    renderer_.EndFrame();
}

render::Image Drawing::Capture() {
    Draw();
    return renderer_.ReadPixels();
}

}  // namespace engine
