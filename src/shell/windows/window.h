#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace ZeluCore {

/// The base of every pop-up on the window manager's layer. The manager makes a window from its template and calls
/// `OnWindowOpen`; the window closes itself through `CloseWindow`, which each kind of window overrides: it calls
/// the base first (the close event and sound) and ends with `CloseWindowEnd`, which destroys the window, at once or
/// after its closing animation.
class Window : public engine::Extends<Window, engine::Component> {
public:
    static void Describe(engine::Type<Window>& type);

    /// The name that closes a window in silence.
    static constexpr const char* kNoSound = "__NO_SOUND__";

    /// Played on opening; none when empty.
    std::string openWindowSoundName;
    /// Played on closing; when empty, the game's default close sound, which is then kept here.
    std::string closeWindowSoundName;

    static inline engine::Event<Window&> OnWindowOpenEvent;
    static inline engine::Event<Window&> OnWindowCloseEvent;
    static inline engine::Event<Window&> OnWindowDestroyEvent;

    void OnWindowOpen();
    virtual void CloseWindow();
    void CloseWindowEnd();
    void PlaySound(const std::string& soundName);

protected:
    void OnDestroyed() override;
};

/// Plays a clip of the window layer once, at full volume, on the shared effects channel.
void PlayWindowLayerSound(const std::string& soundName);

}  // namespace ZeluCore
