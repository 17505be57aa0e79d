#pragma once

#include "engine/scene/component.h"

/// The home screen: the hub's play button leads on to the chef selection, the next scene of the build order.
class HomeController : public engine::Extends<HomeController, engine::Component> {
public:
    /// Loads the next scene of the build order, directly.
    void TapPlay();

protected:
    void OnCreated() override;
    void OnStart() override;
};

namespace kitchen {
/// Registers the home screen's components.
void RegisterHome();
}  // namespace kitchen
