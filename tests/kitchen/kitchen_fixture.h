#pragma once

#include <cmath>
#include <string>

#include "engine/scene/object.h"
#include "engine/ui/pointer.h"
#include "support/world_fixture.h"

namespace test {

/// A world with a fresh phone in the test's folder (preferences and gallery start empty) and every class the
/// kitchen's scenes use. The game's state starts as at launch.
class KitchenTest : public WorldTest {
protected:
    KitchenTest();
    ~KitchenTest() override;

    /// An object of the active scene by its path from a root, active or not.
    engine::Object& Find(const std::string& path);
    /// A pointer event at a screen position (pixels from the bottom left).
    static engine::ui::PointerEvent PointerAt(engine::Vec2 position);
    /// Seconds of frames.
    void Wait(float seconds) { world().Run(static_cast<int>(std::lround(seconds * 60))); }
};

}  // namespace test
