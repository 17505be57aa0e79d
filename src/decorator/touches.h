#pragma once

#include <vector>

#include "engine/core/math.h"

/// The fingers on the screen, for the room's pinches and two-finger gestures.
namespace BackgroundMaker::GeneralUtils {

/// How many fingers touch the screen now.
int TouchCount();

/// The screen positions (pixels from the bottom left) of the fingers down now, lowest finger first.
std::vector<engine::Vec2> TouchPositions();

}  // namespace BackgroundMaker::GeneralUtils
