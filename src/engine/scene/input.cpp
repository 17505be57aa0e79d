/*
 * Turns the events gathered since the last frame into this frame's and looks for a back key.
 */
#include "engine/scene/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    frame_ = std::move(pending_);
    pending_.clear();
    back_ = std::any_of(frame_.begin(), frame_.end(),
                        [](const platform::Event& event) { return event.kind == platform::EventKind::Back; });
}

}  // namespace engine
