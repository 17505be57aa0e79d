/*
 * Slides the bar open and shut and marks the chosen category. The parts talk through static
 * actions: Scale announces the bar's state, on which the category buttons grow or shrink, and a
 * category announces a choice, which every category hears to light or dim itself and the
 * categories manager hears to keep CurrentCategoryType. Buttons, thumb drags, tool drags and
 * deselection all end in Scale, where _isActive changes before the animation does.
 */
#include "decorator/bar.h"

#include "decorator/background_maker_manager.h"
#include "decorator/thumbs.h"
#include "decorator/tool.h"
#include "decorator/toolbar.h"
#include "decorator/world_interaction.h"
#include "engine/animation/tween.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "shell/sound/sound.h"
#include "shell/utils/routines.h"
#include "shell/utils/screen.h"

namespace BackgroundMaker {
namespace {

constexpr float kOpenBottom = 15;
constexpr float kClosedBottom = 825;
constexpr float kClosedWidth = 176;
constexpr float kTopMargin = 15;
constexpr float kRightMargin = 15;

using ZeluCore::sound::Play;

// The bar hangs from the top right corner: its width and the offset of its bottom edge are what animate.
struct Panel {
    // Held by reference, so a Panel is only good for the moment; the tween callbacks build a new
    // one at each step.
    engine::RectTransform& rect;
    float Width() const { return rect.sizeDelta.x; }
    float Bottom() const { return -rect.sizeDelta.y - kTopMargin; }
    // Half the width is taken off so that the right edge stays 15 from the corner: at 176 the
    // centre lies at -88 - 15 = -103.
    void SetWidth(float width) {
        rect.sizeDelta.x = width;
        rect.anchoredPosition.x = -width / 2 - kRightMargin;
    }
    // A larger bottom offset makes a shorter bar, with its top edge staying put. Shut, at 825, the
    // size is -840 and the position 405; open, at 15, they are -30 and 0.
    void SetBottom(float bottom) {
        rect.sizeDelta.y = -kTopMargin - bottom;
        rect.anchoredPosition.y = (bottom - kTopMargin) / 2;
    }
};

}  // namespace

void BackgroundMakerBar::Describe(engine::Type<BackgroundMakerBar>& type) {
    type.Field("_collapseButton", &Self::_collapseButton)
        .Field("_bar", &Self::_bar)
        .Field("_canvasGroup", &Self::_canvasGroup);
}

void BackgroundMakerBar::OnCreated() {
    Listen(AnimatedButtonBase::OnButtonClickAction, [this](ButtonType type) { OnButtonClick(type); });
    Listen(BackgroundMakerThumb::OnThumbBeginDragAction, [this](BackgroundMakerThumb&) { Scale(false); });
    Listen(BackgroundMakerThumb::OnThumbEndDragAction, [this](BackgroundMakerThumb&) {
        auto* manager = BackgroundMakerManager::Instance();
        // For a wall or floor the bar stays shut here and opens when the tool's drag ends.
        if (manager && IsSurface(manager->GetCategoryType())) return;
        Scale(true);
        Play("Bar Opens");
    });
    Listen(BackgroundMakerTool::OnToolEndDragAction, [this](CategoryType, bool, engine::Transform*, bool isAfterClick) {
        if (isAfterClick) return;
        Play("Bar Opens");
        Scale(true);
    });
    Listen(BackgroundMakerWorldInteractionManager::OnDeselectAction, [this] {
        // Asked before Scale, which clears the flag; a bar already shut makes no sound.
        if (_isActive) Play("Bar Closes");
        Scale(false);
    });
    if (_bar) {
        Panel panel{static_cast<engine::RectTransform&>(_bar->transform())};
        panel.SetWidth(kClosedWidth);
        panel.SetBottom(kClosedBottom);
    }
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void BackgroundMakerBar::OnButtonClick(ButtonType type) {
    if (type == ButtonType::Collapse || type == ButtonType::Edit) {
        Scale(!_isActive);
        // Scale has already flipped _isActive, so the sound fits the new state.
        Play(_isActive ? "Bar Opens" : "Bar Closes");
    } else if (type == ButtonType::HamburgerMenu && _isActive) {
        Scale(false);
        Play("Bar Closes");
    }
}

// Asking for the state the bar is already in does nothing, so listeners can call this freely.
// Opening widens the bar for 0.1 s, then lengthens it for 0.15 s and announces only at the end;
// shutting announces first, waits for the button, then shortens and narrows it.
void BackgroundMakerBar::Scale(bool value) {
    if (value == _isActive || !_bar) return;
    _isActive = value;
    engine::StopTweens(*_bar);
    Panel panel{static_cast<engine::RectTransform&>(_bar->transform())};
    engine::Ref<engine::Object> bar = _bar;
    const auto width_to = [bar](float /*target*/) {
        return [bar](float w) {
            if (bar) Panel{static_cast<engine::RectTransform&>(bar->transform())}.SetWidth(w);
        };
    };
    const auto bottom_to = [bar](float b) {
        if (bar) Panel{static_cast<engine::RectTransform&>(bar->transform())}.SetBottom(b);
    };
    if (value) {
        if (_canvasGroup) engine::Tween(*_canvasGroup).Fade(1).From(0.0F).Over(0.05F);
        const float width = ZeluCore::Utils::IsWideScreen() ? 641 : 471;
        engine::Tween(*_bar).Value(panel.Width(), width, width_to(width)).Over(0.1F).With(engine::Ease::Linear);
        engine::Ref<BackgroundMakerCollapseButton> collapse = _collapseButton;
        engine::Tween(*_bar).Value(panel.Bottom(), kOpenBottom, bottom_to).Delay(0.1F).Over(0.15F).Then([collapse] {
            if (collapse) collapse->AnimateInOut(true);
            OnBarSetActiveAction(true);
        });
        return;
    }
    // Announced before the wait so that the category buttons, which take 0.2 s to shrink, start
    // while the bar is still open.
    OnBarSetActiveAction(false);
    const float wait = _collapseButton ? _collapseButton->AnimateInOut(false) : 0.25F;
    ZeluCore::Utils::SetTimer(*this, wait, [this, width_to, bottom_to] {
        // The bar may have been reopened during the wait, or an earlier timer may have begun the
        // shutting already. Either way this one gives up.
        if (!_bar || engine::IsTweening(*_bar) || _isActive) return;
        Panel now{static_cast<engine::RectTransform&>(_bar->transform())};
        engine::Tween(*_bar).Value(now.Bottom(), kClosedBottom, bottom_to).Over(0.1F);
        engine::Tween(*_bar)
            .Value(now.Width(), kClosedWidth, width_to(kClosedWidth))
            .Delay(0.1F)
            .Over(0.1F)
            .With(engine::Ease::Linear);
        if (_canvasGroup) engine::Tween(*_canvasGroup).Fade(0).Delay(0.15F).Over(0.05F);
    });
}

void BackgroundMakerCategory::Describe(engine::Type<BackgroundMakerCategory>& type) {
    type.Field("_categoryType", &Self::_categoryType)
        .Field("_background", &Self::_background)
        .Field("_graphics", &Self::_graphics)
        .Field("_chosenSprite", &Self::_chosenSprite);
}

void BackgroundMakerCategory::OnCreated() {
    Listen(OnCategoryButtonClickAction, [this](CategoryType category, bool) { OnCategory(category); });
    Listen(BackgroundMakerBar::OnBarSetActiveAction, [this](bool active) {
        const float index = static_cast<float>(object().SiblingIndex());
        if (active) {
            // The buttons appear one after another: the first at once, the fourth after 3 x 0.05 =
            // 0.15 s.
            engine::Tween(object()).Scale(1.0F).Delay(0.05F * index).Over(0.25F).With(engine::Ease::OutBack);
        } else {
            engine::Tween(object()).Scale(0.0F).Over(0.2F).With(engine::Ease::InBack);
        }
    });
    Listen(AnimatedButtonBase::OnButtonClickAction, [this](ButtonType type) {
        if (type == ButtonType::Edit) Announce();
    });
    Listen(BackgroundMakerThumb::OnThumbEndDragAction, [this](BackgroundMakerThumb&) {
        auto* manager = BackgroundMakerManager::Instance();
        if (manager && !IsSurface(manager->GetCategoryType())) Announce();
    });
    Listen(BackgroundMakerTool::OnToolEndDragAction,
           [this](CategoryType category, bool, engine::Transform*, bool isAfterClick) {
               if (category == _categoryType && !isAfterClick) Announce();
           });
}

void BackgroundMakerCategory::Init() {
    // Kept before OnCategory can swap in the chosen sprite, as it is what an unchosen category
    // goes back to.
    if (_graphics) _unChosenSprite = _graphics->sprite;
    if (_background) _background->object().SetActive(false);
    transform().SetLocalScale({0, 0, 1});
}

// All categories listen to the same events, but just the current one passes this test, so one
// choice goes out. It can also light the starting category, since the manager's Init sets Paint
// without announcing it.
void BackgroundMakerCategory::Announce() {
    auto* manager = BackgroundMakerManager::Instance();
    if (manager && manager->GetCategoryType() == _categoryType) OnCategoryButtonClickAction(_categoryType, true);
}

void BackgroundMakerCategory::OnPointerClick(engine::ui::PointerEvent& /*event*/) {
    if (!BackgroundMakerCategoriesManager::CanPressCategories || _isChosen) return;
    OnCategoryButtonClickAction(_categoryType, false);
}

// Every category gets the choice, so lighting one dims the others. A repeat for the lit one
// returns early and plays no sound.
void BackgroundMakerCategory::OnCategory(CategoryType category) {
    if (category != _categoryType) {
        _isChosen = false;
        if (_background) _background->object().SetActive(false);
        if (_graphics && _unChosenSprite) _graphics->SetSprite(_unChosenSprite);
        return;
    }
    if (_isChosen) return;
    _isChosen = true;
    if (_background) _background->object().SetActive(true);
    if (_graphics && _chosenSprite) _graphics->SetSprite(_chosenSprite);
    Play("Bar Opens");
}

void BackgroundMakerCategoriesManager::Describe(engine::Type<BackgroundMakerCategoriesManager>& type) {
    type.Field("_categories", &Self::_categories);
}

void BackgroundMakerCategoriesManager::Init() {
    CurrentCategoryType = CategoryType::Paint;
    for (const auto& category : _categories) {
        if (category) category->Init();
    }
    // Pressing is allowed only if no category is new: a single new one turns the flag off for all
    // of them.
    CanPressCategories = true;
    for (int c = kFirstCategory; c <= kLastCategory; ++c) {
        if (CategoryTypeExtensionMethods::IsNew(static_cast<CategoryType>(c))) CanPressCategories = false;
    }
    Listen(BackgroundMakerCategory::OnCategoryButtonClickAction,
           [this](CategoryType category, bool) { CurrentCategoryType = category; });
}

}  // namespace BackgroundMaker
