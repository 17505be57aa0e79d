#pragma once

namespace BackgroundMaker {
/// Registers the decorator's components and the sorting layers its items draw on.
void RegisterTypes();
}  // namespace BackgroundMaker
