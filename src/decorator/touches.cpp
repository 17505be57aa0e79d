/*
 * Keeps a map of finger positions, fed by a system in the input phase, and hands out copies of it.
 * The count is taken from the UI event system instead, so TouchCount and the size of
 * TouchPositions are two separate readings.
 */
#include "decorator/touches.h"

#include <map>

#include "engine/platform/event.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"

namespace BackgroundMaker::GeneralUtils {
namespace {

// Follows every finger from the phone's events, which the pointer system does not share.
struct Touches {
    explicit Touches(engine::World& world) {
        world.AddSystem(engine::Phase::Input, [this, &world] {
            const float height = world.screenSize().y;
            for (const auto& event : world.input().events()) {
                using engine::platform::EventKind;
                // Events measure y from the top, callers from the bottom: on a screen 2000 high,
                // an event at y 300 is kept as 1700.
                const engine::Vec2 at{event.position.x, height - event.position.y};
                if (event.kind == EventKind::PointerDown || event.kind == EventKind::PointerMove) {
                    down[event.finger] = at;
                } else if (event.kind == EventKind::PointerUp) {
                    down.erase(event.finger);
                }
            }
        });
    }
    std::map<int, engine::Vec2> down;
};

}  // namespace

int TouchCount() {
    auto* events = engine::ui::EventSystem::Current();
    return events ? events->PointerCount() : 0;
}

std::vector<engine::Vec2> TouchPositions() {
    std::vector<engine::Vec2> positions;
    // The map is sorted by finger id, so the order does not depend on which finger moved last.
    for (const auto& [finger, at] : engine::World::Current().Extension<Touches>().down) positions.push_back(at);
    return positions;
}

}  // namespace BackgroundMaker::GeneralUtils
