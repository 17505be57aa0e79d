#include "engine/animation/systems.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine::animation {
namespace {

struct Current {
    std::weak_ptr<Systems> systems;
    const World* world = nullptr;
};

Current& TheCurrent() {
    static Current current;
    return current;
}

}  // namespace

Systems* Systems::Find() {
    if (!World::Exists()) return nullptr;
    auto& current = TheCurrent();
    const auto systems = current.systems.lock();
    return systems && current.world == &World::Current() ? systems.get() : nullptr;
}

Systems& Systems::Get() {
    if (auto* found = Find()) return *found;
    auto& world = World::Current();
    auto made = std::make_shared<Systems>();
    // The world's frame keeps the systems alive exactly as long as the world.
    world.AddSystem(Phase::Animation, [made] { made->Step(World::kFrameSeconds); });
    TheCurrent() = {made, &world};
    return *made;
}

void Systems::AddPlayer(Component& player) {
    const bool known =
        std::any_of(players.begin(), players.end(), [&](const Ref<Component>& at) { return at.Get() == &player; });
    if (!known) players.emplace_back(&player);
}

void Systems::Step(double seconds) {
    // Tweens and players move things without marking them: while there are any, even waiting ones, the world
    // stays awake.
    if (!tweens.empty()) World::Current().KeepAwake();
    StepTweens(tweens, seconds);
    std::erase_if(players, [](const Ref<Component>& player) { return !player; });
    const auto snapshot = players;
    for (const auto& entry : snapshot) {
        auto* component = entry.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (auto* player = dynamic_cast<Player*>(component)) {
            World::Current().KeepAwake();
            World::Guard([&] { player->Advance(seconds); }, "an animation step");
        }
    }
}

}  // namespace engine::animation
