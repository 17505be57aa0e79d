/*
 * Enters the window layer's component types, with the media and interface components they are used
 * beside, in the engine's registry, each under a fixed text name. Nothing is registered by static
 * initialisers: the names exist only once RegisterWindowTypes has run.
 */
#include "shell/windows/register.h"

#include "shell/media/texture_component.h"
#include "shell/media/toggle_video_mute_button.h"
#include "shell/media/video_component.h"
#include "shell/ui/button_base.h"
#include "shell/ui/flip_layout.h"
#include "shell/ui/inner_scroll_rect.h"
#include "shell/ui/ui_mesh.h"
#include "shell/windows/android_dialog.h"
#include "shell/windows/bottom_cat.h"
#include "shell/windows/click_blocker.h"
#include "shell/windows/message.h"
#include "shell/windows/parental_gate.h"
#include "shell/windows/screen_orientation_manager.h"
#include "shell/windows/window.h"
#include "shell/windows/window_manager.h"
#include "shell/windows/window_with_cat.h"
#include "shell/windows/zelu_notification.h"

namespace ZeluCore {

void RegisterWindowTypes() {
    using engine::Registry;
    // The names are plain literals with no tie to the C++ identifiers. Renaming a class leaves its
    // name here unchanged, and changing a literal changes the name the registry knows the type by.
    Registry::Add<ButtonBase>("ZeluCore::ButtonBase");
    Registry::Add<InnerScrollRect>("ZeluCore::InnerScrollRect");
    Registry::Add<FlipLayout>("ZeluCore::FlipLayout");
    Registry::Add<FlipParams>("ZeluCore::FlipParams");
    Registry::Add<UIMesh>("ZeluCore::UIMesh");
    // Types in the nested namespace carry it in their names as well.
    Registry::Add<MediaGeneric::TextureComponent>("ZeluCore::MediaGeneric::TextureComponent");
    Registry::Add<MediaGeneric::VideoComponent>("ZeluCore::MediaGeneric::VideoComponent");
    Registry::Add<ToggleVideoMuteButton>("ZeluCore::ToggleVideoMuteButton");
    // Window is entered ahead of Message and AndroidDialog, which extend it.
    Registry::Add<Window>("ZeluCore::Window");
    Registry::Add<Message>("ZeluCore::Message");
    Registry::Add<ZeluNotification>("ZeluCore::ZeluNotification");
    Registry::Add<ClickBlocker>("ZeluCore::ClickBlocker");
    Registry::Add<WindowWithCat>("ZeluCore::WindowWithCat");
    Registry::Add<BottomCat>("ZeluCore::BottomCat");
    Registry::Add<ClickBlockerLoadingCircle>("ZeluCore::ClickBlockerLoadingCircle");
    Registry::Add<AndroidDialog>("ZeluCore::AndroidDialog");
    // ParentalGate has pure virtual methods, so no object can be made of this type itself, only of
    // gates that derive from it.
    Registry::Add<ParentalGate>("ZeluCore::ParentalGate");
    Registry::Add<WindowManager>("ZeluCore::WindowManager");
    Registry::Add<ScreenOrientationManager>("ZeluCore::ScreenOrientationManager");
}

}  // namespace ZeluCore
