/*
 * Registers the kitchen's components under their class names, partly through the registration
 * functions of other modules and partly directly. It has to run before any of these names is
 * looked up. The draggable ingredients are not among them: RegisterIngredients adds those
 * separately.
 */
#include "kitchen/register.h"

#include "engine/scene/registry.h"
#include "kitchen/animation/animation_utils.h"
#include "kitchen/bowl/preparation_phase_one_controller.h"
#include "kitchen/bowl/whisk.h"
#include "kitchen/easing/tween.h"
#include "kitchen/eating/crumbs_burst.h"
#include "kitchen/eating/paintable_texture.h"
#include "kitchen/eating/pre_snapshot_controller.h"
#include "kitchen/fitting/game_fitters.h"
#include "kitchen/game/game_deep_link_manager.h"
#include "kitchen/game/game_play_background.h"
#include "kitchen/game/random_bg_music_manager.h"
#include "kitchen/game/theme_sprite.h"
#include "kitchen/select/scroll_extensions.h"
#include "kitchen/select/select_character_manager.h"
#include "kitchen/select/select_random_button.h"
#include "kitchen/snapshot/snapshot_screen.h"
#include "kitchen/touch/go_away_on_pointer_down.h"
#include "kitchen/touch/sound_triggers.h"

namespace kitchen {

void RegisterTypes() {
    RegisterFitters();
    engine::Registry::Add<ClickSound>("ClickSound");
    engine::Registry::Add<PlaySound>("PlaySound");
    engine::Registry::Add<GoAwayOnPointerDown>("GoAwayOnPointerDown");
    // The namespace is needed here and on the next line: an unqualified RegisterTypes() would call
    // this very function without end.
    NewSnapshot::RegisterTypes();
    SimpleUI::ScrollExtensions::RegisterTypes();
    // Keys leave out the namespace, so TweenManager stands without SimpleEasing. Two classes of
    // the same name in different namespaces would therefore end up with the same key.
    engine::Registry::Add<SimpleEasing::TweenManager>("TweenManager");
    engine::Registry::Add<CanvasGroupTween>("CanvasGroupTween");
    engine::Registry::Add<GamePlayBackground>("GamePlayBackground");
    engine::Registry::Add<GameDeepLinkManager>("GameDeepLinkManager");
    engine::Registry::Add<RandomBGMusicManager>("RandomBGMusicManager");
    engine::Registry::Add<PaintableTexture>("PaintableTexture");
    engine::Registry::Add<CrumbsBurst>("CrumbsBurst");
    engine::Registry::Add<PreSnapshotController>("PreSnapshotController");
    engine::Registry::Add<BiteTrigger>("BiteTrigger");
    engine::Registry::Add<ThemeSprite>("ThemeSprite");
    // From here on come the bowl phase and then the selection screen. Each key is typed by hand
    // and has to match its class letter for letter.
    engine::Registry::Add<Whisk>("Whisk");
    engine::Registry::Add<PreparationPhaseOneController>("PreparationPhaseOneController");
    engine::Registry::Add<SelectCharacterManager>("SelectCharacterManager");
    engine::Registry::Add<SelectCharacterButton>("SelectCharacterButton");
    engine::Registry::Add<SelectMyPizzeriaButton>("SelectMyPizzeriaButton");
    engine::Registry::Add<SelectRandomButton>("SelectRandomButton");
    engine::Registry::Add<UISkeletonItemBase>("UISkeletonItemBase");
    engine::Registry::Add<SelectDeliveryBoy>("SelectDeliveryBoy");
}

}  // namespace kitchen
