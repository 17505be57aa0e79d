#pragma once

#include <vector>

#include "engine/platform/event.h"

namespace engine {

/// What the phone reported since the last frame, handed to the world by whoever runs it (the window's loop, the
/// driver, a test). The pointer system takes the pointer events in the frame's input step; `backPressed` holds
/// for the whole frame after a back key, for components that ask in their update.
class Input {
public:
    void Push(const platform::Event& event) { pending_.push_back(event); }
    /// Starts a frame: the events since the last one become this frame's.
    void BeginFrame();
    const std::vector<platform::Event>& events() const { return frame_; }
    bool backPressed() const { return back_; }

private:
    std::vector<platform::Event> pending_;
    std::vector<platform::Event> frame_;
    bool back_ = false;
};

}  // namespace engine
