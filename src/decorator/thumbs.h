#pragma once

#include <map>
#include <memory>
#include <vector>

#include "decorator/catalogue.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class Image;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace BackgroundMaker {

struct ItemData;

/// One thumbnail of the strip. A pull to the left takes its model out of the bar; any other drag scrolls the strip.
/// While it is scaled out (the strip is changing category) it takes no gesture.
class BackgroundMakerThumb : public engine::Extends<BackgroundMakerThumb, engine::Component>,
                             public engine::ui::BeginDragHandler,
                             public engine::ui::DragHandler,
                             public engine::ui::EndDragHandler,
                             public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<BackgroundMakerThumb>& type);

    inline static engine::Event<BackgroundMakerThumb&> OnThumbBeginDragAction;
    inline static engine::Event<BackgroundMakerThumb&> OnThumbDragAction;
    inline static engine::Event<BackgroundMakerThumb&> OnThumbEndDragAction;
    inline static engine::Event<BackgroundMakerThumb&> OnThumbClickAction;
    inline static engine::Event<> OnDeleteAction;

    engine::ui::PointerEvent OnBeginDragEventData;
    engine::ui::PointerEvent OnDragEventData;
    engine::ui::PointerEvent OnEndDragEventData;

    void Init(engine::ui::ScrollRect* scrollRect, const WorldCore::ItemModel& model, CategoryType category, float width,
              bool showBadge);
    void Scale(bool value, float time, float delay);
    const WorldCore::ItemModel* ItemModel() const { return _itemModel; }
    BackgroundMaker::CategoryType CategoryType() const { return _categoryType; }
    bool IsColor() const { return _isColor; }
    engine::Color Color() const;

    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;
    void OnPointerClick(engine::ui::PointerEvent& event) override;

private:
    const WorldCore::ItemModel* _itemModel = nullptr;
    BackgroundMaker::CategoryType _categoryType = BackgroundMaker::CategoryType::None;
    bool _isColor = false;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Image> _color;
    engine::Ref<engine::ui::Image> _newBadge;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    bool _isScaled = false;
    bool _isDeleteThumb = false;
    bool _isPassDragToScrollRect = false;
    bool _isDragged = false;
    /// A gesture that began while the thumbnail was scaled out: it goes nowhere.
    bool _isIgnoredGesture = false;
};

/// The catalogue's lists and the strip of thumbnails: the current category's models in two or three columns,
/// scaled in and out row by row. It also keeps, per category, whether the "new" badges still show.
class BackgroundMakerThumbsManager : public engine::Extends<BackgroundMakerThumbsManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerThumbsManager>& type);

    void Init();
    CategoryType GetCategoryType(const WorldCore::ItemModel& model) const;
    const WorldCore::ItemModel* GetItemModel(const ItemData& data) const;
    const WorldCore::ItemModel* GetItemModel(CategoryType category, int id) const;
    const std::vector<WorldCore::ItemModel>& Models(CategoryType category) const;
    bool IsNew(const WorldCore::ItemModel& model) const;
    const std::vector<engine::Ref<BackgroundMakerThumb>>& Thumbs() const { return _thumbs; }

    static int GetNumberOfColumns(CategoryType category);
    float GetThumbWidth(CategoryType category) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnCategorySelected(CategoryType category, bool isBarOpened);
    void OnBarSetActive(bool active);
    float ScaleThumbs(bool value, bool isImmediate, bool isBarOpened);
    engine::Routine SetupThumbs(float wait);
    void SaveNewBadges() const;

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::Object> _content;
    std::vector<engine::Ref<engine::ui::VerticalLayoutGroup>> _columns;
    engine::Ref<ReorderableItemsListDictionary> _itemModelsListByCategoryType;
    std::map<CategoryType, std::vector<WorldCore::ItemModel>> _itemModelsByCategoryType;
    std::vector<engine::Ref<BackgroundMakerThumb>> _thumbs;
    std::shared_ptr<const engine::Template> _thumbBlueprint;
    engine::RoutineHandle _setupThumbsRoutine;
    int _currentNumberOfColumns = 1;
    CategoryType _lastCategoryType = CategoryType::None;
    float _currentScrollRectVerticalNormalizedPosition = 1;
    std::vector<std::pair<CategoryType, bool>> _displayNewBadgeByCategory;
    bool _inited = false;
};

}  // namespace BackgroundMaker
