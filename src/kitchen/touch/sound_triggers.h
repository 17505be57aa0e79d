#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

// Components that play one clip on the effects channel: at a press, or when a scene event asks.
namespace kitchen {

/// Plays a clip when a finger goes down on its object.
class ClickSound : public engine::Extends<ClickSound, engine::Component>, public engine::ui::PointerDownHandler {
public:
    static void Describe(engine::Type<ClickSound>& type);
    std::string clipName;
    float volume = 1;
    void OnPointerDown(engine::ui::PointerEvent& event) override;
};

/// Plays a clip when a scene event calls `Play`.
class PlaySound : public engine::Extends<PlaySound, engine::Component> {
public:
    static void Describe(engine::Type<PlaySound>& type);
    std::string clipName;
    float volume = 1;
    void Play();
};

}  // namespace kitchen
