#pragma once

#include <memory>
#include <vector>

#include "decorator/catalogue.h"
#include "engine/core/event.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace BackgroundMaker {

class BackgroundMakerCollapseButton;
enum class ButtonType;

/// The catalogue bar: closed at the start, opened by Edit, closed by Collapse, folded away while something is
/// pulled out of it and opened again when the pull ends.
class BackgroundMakerBar : public engine::Extends<BackgroundMakerBar, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerBar>& type);

    /// False when the bar starts to close, true once it has opened.
    inline static engine::Event<bool> OnBarSetActiveAction;

protected:
    void OnCreated() override;

private:
    void Scale(bool value);
    void OnButtonClick(ButtonType type);

    engine::Ref<BackgroundMakerCollapseButton> _collapseButton;
    engine::Ref<engine::Object> _bar;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isActive = false;
};

/// One category tab: a highlight while chosen, and it re-announces its category when the bar opens on it.
class BackgroundMakerCategory : public engine::Extends<BackgroundMakerCategory, engine::Component>,
                                public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<BackgroundMakerCategory>& type);

    /// A category was chosen; isBarOpened tells a re-announcement from a tap on a tab.
    inline static engine::Event<CategoryType, bool> OnCategoryButtonClickAction;

    void Init();
    CategoryType Category() const { return _categoryType; }
    void OnPointerClick(engine::ui::PointerEvent& event) override;

protected:
    void OnCreated() override;

private:
    void OnCategory(CategoryType category);
    void Announce();

    CategoryType _categoryType = CategoryType::None;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _graphics;
    std::shared_ptr<const engine::Sprite> _chosenSprite;
    std::shared_ptr<const engine::Sprite> _unChosenSprite;
    bool _isChosen = false;
};

/// Holds the open category, which every part asks for through the scene controller.
class BackgroundMakerCategoriesManager : public engine::Extends<BackgroundMakerCategoriesManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerCategoriesManager>& type);

    void Init();
    CategoryType CurrentCategoryType = CategoryType::Paint;
    inline static bool CanPressCategories = true;

private:
    std::vector<engine::Ref<BackgroundMakerCategory>> _categories;
};

}  // namespace BackgroundMaker
