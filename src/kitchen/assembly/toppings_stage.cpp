// Toppings: the strip of thumbnails comes in below the pizza, panel by panel (the vegetables, then the main
// toppings), and scrolls back to its start so that the child sees them all; the last panel offers the oven.

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/assembly/toppings.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/utils/routines.h"
#include "shell/windows/window_manager.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// Caps the redraw loops in BuildPanel. A draw that keeps hitting values already taken gives up
// after 99,999 redraws, logs an error and keeps the duplicate, so the game never hangs there.
constexpr int kDrawLimit = 100000;
constexpr int kRandomChefs = 3;
constexpr int kRandomToppingsPerChef = 4;
constexpr float kStripDrop = 400;

// Gives null when the scroller is gone or has no ScrollRect. Routines call this and ContentOf
// again after each wait instead of keeping the pointer, since TurnToppingsPage can have the
// scroller destroyed meanwhile.
engine::ui::ScrollRect* StripOf(const engine::Ref<engine::Object>& scroller) {
    return scroller ? scroller->Get<engine::ui::ScrollRect>() : nullptr;
}

engine::RectTransform* ContentOf(const engine::Ref<engine::Object>& scroller) {
    auto* strip = StripOf(scroller);
    return strip && strip->content ? strip->content.Get() : nullptr;
}

// The result points into the panel's own list, so it holds only while panelParams is unchanged.
// Callers must handle null, which means the panel has no theme for this chef.
const PreparationPhaseTwoController::PanelThemeParams* ThemeOf(const PreparationPhaseTwoController::PanelParams& panel,
                                                               int chef) {
    for (const auto& theme : panel.panelThemeParams) {
        if (static_cast<int>(theme.characterKind) == chef) return &theme;
    }
    engine::log::Error("No case found for characterKind[" + NameOf(static_cast<CharacterKind>(chef)) + "]");
    return nullptr;
}

// Items past the end of itemsAmount count as having one variant: with amounts {3, 2}, item 1 gives
// 2 and item 2 gives 1.
int VariantsOf(const PreparationPhaseTwoController::PanelThemeParams& theme, int item) {
    return item < static_cast<int>(theme.itemsAmount.size()) ? theme.itemsAmount[static_cast<std::size_t>(item)] : 1;
}

}  // namespace

void PreparationPhaseTwoController::StartPrep5() {
    currentPrepLevel_ = PrepLevel::Prep5;
    if (prep5) prep5->SetActive(true);
    if (dough_ && prep5) {
        // The place is read before the parent changes and set again afterwards, so the dough does
        // not jump on the screen.
        const Vec2 at = dough_->transform().position();
        dough_->SetParent(prep5.Get());
        dough_->SetSiblingIndex(0);
        dough_->transform().SetPosition(at);
    }
    if (!isZoomedDough_) {
        ScaleDoughCollider(4);
        ZoomDough(0.5F);
    }
    if (scroller) {
        // The strip's present place is where the slide ends; it starts 400 lower. It waits 1 s and
        // arrives at 1.5 s, while PreparePanel, started below, fills it.
        const Vec3 place = scroller->transform().localPosition();
        Tween(*scroller)
            .MoveLocal(place)
            .From(place - Vec3(0, kStripDrop, 0))
            .Delay(1)
            .Over(0.5F)
            .With(Ease::OutSine)
            .Then([this] { PlayAppear(); });
    }
    StartRoutine(PreparePanel());
}

// Swaps the strip's contents for those of PanelIndex, then starts the scroll back. Raising
// stopScroll_ ends a scroll still running from the panel before; the waits here last about a
// second, so that scroll has seen the flag before the new one clears it.
engine::Routine PreparationPhaseTwoController::PreparePanel() {
    stopScroll_ = true;
    auto* content = ContentOf(scroller);
    while (content && !content->object().children().empty()) {
        // One old thumbnail goes per frame. Detaching it first shortens the child list at once, so
        // the loop moves on whenever the destruction itself takes place.
        engine::Object& first = *content->object().children().front();
        first.SetParent(nullptr);
        engine::Destroy(first);
        co_await engine::NextFrame();
        content = ContentOf(scroller);
    }
    BuildPanel(PanelIndex);
    co_await engine::Seconds(0.01F);
    content = ContentOf(scroller);
    if (auto* strip = StripOf(scroller); strip && content) {
        // The layout is run by hand so that the width read next already covers the new thumbnails.
        engine::World::Current().Extension<engine::ui::LayoutSystem>().Run();
        const float width = content->size().x;
        // A content width of 3500 starts the strip at 0.5; anything up to 1750 wide starts at its
        // far end, 1. The zero check avoids a division by zero.
        if (width > 0) strip->SetHorizontalNormalizedPosition(std::min(1.0F, 1750 / width));
    }
    co_await engine::Seconds(0.99F);
    if (PanelIndex + 1 == static_cast<int>(panelParams.size())) DisableHomeButton();
    scrollRoutine_ = StartRoutine(SmoothScrollToStart());
}

// Moves the strip towards 0 by one step per frame. Start and step are both divided by the content
// width, so a row wider than 1750 takes about 1750 / snapScrollRelativeSpeed frames however long
// it is.
engine::Routine PreparationPhaseTwoController::SmoothScrollToStart() {
    stopScroll_ = false;
    // Remembered because TurnToppingsPage raises PanelIndex half a second before PreparePanel
    // stops this scroll. The first panel's scroll may end in that gap, and must not pass for the
    // last one's.
    const int panel = PanelIndex;
    for (;;) {
        auto* strip = StripOf(scroller);
        auto* content = ContentOf(scroller);
        if (!strip || !content) co_return;
        if (stopScroll_) co_return;
        if (strip->horizontalNormalizedPosition() <= 0) {
            // Only the last panel's own scroll offers the oven.
            if (panel > 0 && panel == PanelIndex) SetTrigger("BakeAppear");
            co_return;
        }
        const float width = std::max(1.0F, content->size().x);
        strip->SetHorizontalNormalizedPosition(strip->horizontalNormalizedPosition() - snapScrollRelativeSpeed / width);
        co_await engine::NextFrame();
    }
}

// Fills the strip for one panel; an index outside panelParams adds nothing. An ordinary game shows
// the chosen chef's thumbnails in order, a random one a shuffled mix.
void PreparationPhaseTwoController::BuildPanel(int panelIndex) {
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panelParams.size())) return;
    const PanelParams& panel = panelParams[static_cast<std::size_t>(panelIndex)];
    auto* content = ContentOf(scroller);
    if (content) {
        if (auto* row = content->object().Get<engine::ui::HorizontalLayoutGroup>()) {
            row->padding.left = row->padding.right = static_cast<float>(panel.spaceingX);
            row->padding.top = row->padding.bottom = 0;
            row->spacing = static_cast<float>(panel.spaceingX);
        }
    }
    auto& world = engine::World::Current();
    // The chef picks the atlas, item and chef together the sprite name. chefIndex is passed
    // separately: an ordinary game gives -10, the value ThumbnailItem starts with, a random game
    // the real chef.
    const auto thumbnail = [&](int chef, int item, const PanelThemeParams& theme, int chefIndex) {
        const std::string atlas = Format(panel.thumbsAtlasPath, std::to_string(chef));
        const std::string name = Format(panel.thumbsNamesPrefix, std::to_string(item), std::to_string(chef));
        CreateScrollerItem(LoadSprite(atlas + "/" + name), atlas, item, panel.addingItem.Get(), theme.itemScale,
                           VariantsOf(theme, item), chefIndex);
    };

    if (GameData::Character() != CharacterKind::Random) {
        const int chef = GameData::CharacterIndex();
        const auto* theme = ThemeOf(panel, chef);
        if (!theme) return;
        for (int item = 0; item < theme->thumbnailsCount; ++item) thumbnail(chef, item, *theme, -10);
        return;
    }

    // A random game mixes four toppings of each of three different chefs.
    std::vector<int> chefs;
    for (int n = 0; n < kRandomChefs; ++n) {
        int chef = Game::Utils::GetRandomCharacterIndex(false);
        for (int draws = 1; std::find(chefs.begin(), chefs.end(), chef) != chefs.end(); ++draws) {
            if (draws >= kDrawLimit) {
                engine::log::Error("Fail Safe!!!");
                break;
            }
            chef = Game::Utils::GetRandomCharacterIndex(false);
        }
        chefs.push_back(chef);
    }
    for (int chef : chefs) {
        const auto* theme = ThemeOf(panel, chef);
        // A chef without a theme or thumbnails is left out, so the strip may hold fewer than
        // twelve toppings.
        if (!theme || theme->thumbnailsCount <= 0) continue;
        std::vector<int> used;
        for (int n = 0; n < kRandomToppingsPerChef; ++n) {
            int item = world.RandomRange(0, theme->thumbnailsCount);
            // Four different items need at least four thumbnails. With only two, the later draws
            // run into the limit and repeat an item.
            for (int draws = 1; std::find(used.begin(), used.end(), item) != used.end(); ++draws) {
                if (draws >= kDrawLimit) {
                    engine::log::Error("Fail Safe!!!");
                    break;
                }
                item = world.RandomRange(0, theme->thumbnailsCount);
            }
            used.push_back(item);
            thumbnail(chef, item, *theme, chef);
        }
    }
    // The thumbnails were added chef by chef, so each position's child is now sent to a random
    // place to break up the groups. Moving children leaves their number unchanged, so count stays
    // right throughout.
    if (!content) return;
    const int count = static_cast<int>(content->object().children().size());
    for (int i = 0; i < count; ++i) {
        engine::Object* child = content->object().Child(static_cast<std::size_t>(i));
        if (child) child->SetSiblingIndex(static_cast<std::size_t>(world.RandomRange(0, count)));
    }
}

void PreparationPhaseTwoController::CreateScrollerItem(const std::shared_ptr<const engine::Sprite>& sprite,
                                                       const std::string& atlas, int itemNumber,
                                                       engine::Object* itemTemplate, float itemScale, int itemsAmount,
                                                       int chefIndex) {
    auto* content = ContentOf(scroller);
    if (!content || !firstItemBlueprint) return;
    engine::Object& made = engine::Instantiate(*firstItemBlueprint, &content->object());
    made.SetActive(true);
    auto* thumbnail = made.Get<ThumbnailItem>();
    if (!thumbnail) return;
    thumbnail->Instantiate(itemNumber, itemTemplate, atlas, itemsAmount, chefIndex);
    // A missing sprite still gets a 200 by 200 place, so the row keeps room for it.
    const Vec2 size = sprite ? sprite->size() : Vec2(200, 200);
    // Only the cell's width follows the picture; its height is fixed. A 200 by 100 sprite at scale
    // 1.5 gets a 300 by 290 cell with a 300 by 150 picture in it.
    static_cast<engine::RectTransform&>(made.transform()).SetSize({size.x * itemScale, 290});
    if (auto* picture = thumbnail->image.Get()) {
        picture->SetSprite(sprite);
        auto& rect = picture->rectTransform();
        if (sprite) rect.pivot = sprite->pivot();
        rect.SetSize(size * itemScale);
    }
}

// From the first panel the strip sinks until 0.5 s, is refilled while down, and rises from 1 s to
// 1.5 s. PreparePanel's own waits end no earlier than that, so the scroll starts with the strip
// back in place. From a later panel the strip sinks for good and the oven step begins.
void PreparationPhaseTwoController::TurnToppingsPage() {
    if (!scroller) return;
    const Vec3 place = scroller->transform().localPosition();
    if (PanelIndex == 0) {
        PanelIndex = 1;
        Tween(*scroller).MoveLocalY(place.y - kStripDrop).Over(0.5F).With(Ease::OutSine);
        ZeluCore::Utils::SetTimer(*this, 0.5F, [this] { StartRoutine(PreparePanel()); });
        Tween(*scroller).MoveLocalY(place.y).Delay(1).Over(0.5F).With(Ease::OutSine);
        return;
    }
    Tween(*scroller).MoveLocalY(place.y - kStripDrop).Over(0.5F).With(Ease::OutSine);
    DestroyLater(*scroller, 0.5F);
    ovenRoutine_ = StartRoutine(StartPrepOven());
}

void PreparationPhaseTwoController::DisableHomeButton() {
    // From the last panel on the child can only go forward, to the oven; the back key comes back with the scene's
    // end, however it ends.
    if (auto* windows = ZeluCore::WindowManager::instance; windows && windows->IsBackButtonEnable) {
        windows->IsBackButtonEnable = false;
        // Set only when the key was switched off here, so a key that was already off is not
        // recorded as this scene's doing.
        backKeyOff_ = true;
    }
    if (!homeButton) return;
    // Taps are refused at once, as the button stays visible while it shrinks.
    if (auto* button = homeButton->Get<engine::ui::Button>()) button->SetInteractable(false);
    Tween(*homeButton).Scale(0.0F).Over(0.5F).With(Ease::OutElastic);
}

}  // namespace kitchen
