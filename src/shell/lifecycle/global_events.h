#pragma once

#include <string>

#include "engine/core/event.h"

namespace ZeluCore {

/// Raised by the framework's own full-screen scenes ("Library", "MyGames", "Feed") with their name when they open
/// over the game and when they close again.
struct GlobalEvents {
    static inline engine::Event<const std::string&> OnCoreSceneOpen;
    static inline engine::Event<const std::string&> OnCoreSceneClose;
};

}  // namespace ZeluCore
