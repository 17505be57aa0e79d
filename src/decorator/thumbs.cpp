/*
 * Fills the bar's scrolling list with thumbnails of the chosen category and turns gestures on them
 * into events. A category click shrinks the current thumbnails, waits for that to finish, then
 * refills the same pooled objects and scales them in. Each thumbnail points into the manager's
 * model lists, so those lists must stay unchanged after Init. A drag is either a pull out of the
 * bar or a scroll, decided once at its start. The manager also loads and saves which categories
 * still show the new badge.
 */
#include "decorator/thumbs.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "decorator/background_maker_manager.h"
#include "decorator/bar.h"
#include "decorator/constants.h"
#include "decorator/items_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "shell/sound/sound.h"
#include "shell/utils/prefs.h"
#include "shell/utils/resources.h"
#include "shell/utils/screen.h"

namespace BackgroundMaker {
namespace {

constexpr const char* kThumbBlueprint = "BackgroundMaker/Blueprints/Thumb";
// In degrees from the positive x axis and used with both signs, so a pull is a drag within 50
// degrees of straight left.
constexpr float kPullAngle = 130;

}  // namespace

void BackgroundMakerThumb::Describe(engine::Type<BackgroundMakerThumb>& type) {
    type.Field("_image", &Self::_image).Field("_color", &Self::_color).Field("_newBadge", &Self::_newBadge);
}

void BackgroundMakerThumb::Init(engine::ui::ScrollRect* scrollRect, const WorldCore::ItemModel& model,
                                BackgroundMaker::CategoryType category, float width, bool showBadge) {
    // The scroll rect and the model are kept as plain pointers, so both must outlive this use of
    // the thumbnail.
    _scrollRect = scrollRect;
    _itemModel = &model;
    _categoryType = category;
    _isColor = false;
    _isDeleteThumb = model.IsDelete();
    // Thumbnails are reused between categories, so the colour layer of an earlier paint is cleared
    // before anything else is decided.
    if (_color) {
        _color->SetSprite(nullptr);
        _color->SetColor(engine::kClear);
        _color->object().SetActive(false);
    }
    std::shared_ptr<const engine::Sprite> picture = model.ItemSprite;
    if (IsSurface(category) && !_isDeleteThumb) {
        // Surfaces prefer their small picture and fall back to the full one. A paint also gets a
        // coloured second layer, but only if it has a second sprite and at least one colour; the
        // first colour is the one shown.
        picture = model.ThumbSprite ? model.ThumbSprite : model.ItemSprite;
        if (category == CategoryType::Paint && model.IsSecondSprite && !model.Colors.empty() && _color) {
            _isColor = true;
            _color->SetSprite(model.SecondSprite);
            _color->SetColor(model.Colors.front());
            _color->object().SetActive(true);
        }
    }
    if (_image) _image->SetSprite(picture);
    // The picture keeps its proportions within the column's width; a tall one is no taller than it is drawn.
    auto& rect = static_cast<engine::RectTransform&>(transform());
    const engine::Vec2 native = picture ? picture->size() : engine::Vec2{width, width};
    // A 200 by 100 picture in a 125 wide column gets a height of 62.5. A 60 by 90 one would get
    // 187.5 and is held at 90. The lower bound of 1 avoids dividing by zero, and a missing picture
    // gives a square.
    float height = native.y / std::max(native.x, 1.0F) * width;
    if (native.x < native.y) height = std::min(height, native.y);
    rect.SetSize({width, height});
    if (_newBadge) _newBadge->object().SetActive(showBadge);
}

engine::Color BackgroundMakerThumb::Color() const {
    return _color ? _color->color : engine::kWhite;
}

void BackgroundMakerThumb::Scale(bool value, float time, float delay) {
    // Asking for the state it already has is ignored, so a running tween is not restarted. The
    // flag changes at once, before the delay, so a thumbnail told to leave stops answering
    // gestures right away.
    if (_isScaled == value) return;
    _isScaled = value;
    engine::StopTweens(object());
    engine::Tween(object())
        .Scale(value ? 1.0F : 0.0F)
        .Over(time)
        .Delay(delay)
        .With(value ? engine::Ease::OutBack : engine::Ease::InBack);
}

void BackgroundMakerThumb::OnBeginDrag(engine::ui::PointerEvent& event) {
    // A thumbnail on its way out belongs to the category being left: its gestures do nothing.
    _isIgnoredGesture = !_isScaled || !_itemModel;
    if (_isIgnoredGesture) return;
    _isDragged = true;
    const engine::Vec2 d = event.position - event.pressPosition;
    // The direction is measured from where the finger went down. A move of (-50, 20) gives about
    // 158 degrees and pulls the item out; (-20, 50) gives about 112 and scrolls. The delete
    // thumbnail cannot be pulled, so it scrolls in any direction.
    const float angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    if (!_isDeleteThumb && (angle >= kPullAngle || angle <= -kPullAngle)) {
        // The action passes only the thumbnail, so the pointer data has to be stored before
        // listeners run.
        OnBeginDragEventData = event;
        OnThumbBeginDragAction(*this);
        ZeluCore::sound::Play("Thumb Begin Drag");
    } else {
        // From here the rest of this drag belongs to the scroll rect, even if the finger later
        // turns to the left.
        _isPassDragToScrollRect = true;
        if (_scrollRect) _scrollRect->OnBeginDrag(event);
    }
}

void BackgroundMakerThumb::OnDrag(engine::ui::PointerEvent& event) {
    if (_isIgnoredGesture) return;
    if (_isDeleteThumb || _isPassDragToScrollRect) {
        if (_scrollRect) _scrollRect->OnDrag(event);
        return;
    }
    OnDragEventData = event;
    OnThumbDragAction(*this);
}

void BackgroundMakerThumb::OnEndDrag(engine::ui::PointerEvent& event) {
    if (_isIgnoredGesture) {
        // The begin handler returned before setting _isDragged or telling anyone, so only this
        // flag needs resetting.
        _isIgnoredGesture = false;
        return;
    }
    _isDragged = false;
    if (_isDeleteThumb || _isPassDragToScrollRect) {
        if (_scrollRect) _scrollRect->OnEndDrag(event);
        // Reset only after the scroll rect has heard the end, so the next drag is judged afresh.
        _isPassDragToScrollRect = false;
        return;
    }
    OnEndDragEventData = event;
    OnThumbEndDragAction(*this);
}

void BackgroundMakerThumb::OnPointerClick(engine::ui::PointerEvent& /*event*/) {
    // A click during a drag is not a choice of item, and a thumbnail that is shrinking away does
    // not count either.
    if (_isDragged || !_isScaled || !_itemModel) return;
    if (_isDeleteThumb) {
        OnDeleteAction();
    } else {
        OnThumbClickAction(*this);
    }
}

void BackgroundMakerThumbsManager::Describe(engine::Type<BackgroundMakerThumbsManager>& type) {
    type.Field("_scrollRect", &Self::_scrollRect)
        .Field("_content", &Self::_content)
        .Field("_columns", &Self::_columns)
        .Field("_itemModelsListByCategoryType", &Self::_itemModelsListByCategoryType);
}

void BackgroundMakerThumbsManager::OnCreated() {
    Listen(BackgroundMakerCategory::OnCategoryButtonClickAction,
           [this](CategoryType category, bool isBarOpened) { OnCategorySelected(category, isBarOpened); });
    Listen(BackgroundMakerBar::OnBarSetActiveAction, [this](bool active) { OnBarSetActive(active); });
}

void BackgroundMakerThumbsManager::Init() {
    _thumbBlueprint = ZeluCore::Utils::LoadFromResources<engine::Template>(kThumbBlueprint);
    // Each category gets an entry, an empty one if no list is found. The models are copied in
    // here, and thumbnails later point at these copies.
    for (int c = kFirstCategory; c <= kLastCategory; ++c) {
        const auto category = static_cast<CategoryType>(c);
        const auto* list = _itemModelsListByCategoryType ? _itemModelsListByCategoryType->Find(category) : nullptr;
        _itemModelsByCategoryType[category] = list ? list->ItemModels : std::vector<WorldCore::ItemModel>{};
    }
    const std::string text = ZeluCore::Utils::Prefs().GetString(BackgroundMakerConstants::DISPLAY_NEW_BADGE_DATA_KEY);
    if (!text.empty()) {
        // With exceptions turned off, text that does not parse yields a discarded value that is
        // not an object. Both lists then become null and the loop below does not run.
        const auto json = nlohmann::json::parse(text, nullptr, false);
        const auto types = json.is_object() ? json.value("CategoryTypes", nlohmann::json::array()) : nlohmann::json();
        const auto flags = json.is_object() ? json.value("IsNew", nlohmann::json::array()) : nlohmann::json();
        // A record that does not read, or whose lists differ, counts for as far as it goes.
        for (std::size_t i = 0; types.is_array() && flags.is_array() && i < std::min(types.size(), flags.size()); ++i) {
            if (!types[i].is_number_integer() || !flags[i].is_boolean()) continue;
            const auto category = static_cast<CategoryType>(types[i].get<int>());
            // The first entry for a category wins; later duplicates in the record are dropped.
            const bool known = std::any_of(_displayNewBadgeByCategory.begin(), _displayNewBadgeByCategory.end(),
                                           [category](const auto& entry) { return entry.first == category; });
            if (!known) _displayNewBadgeByCategory.emplace_back(category, flags[i].get<bool>());
        }
    }
    // Saving depends on this flag. Without it, a manager destroyed before Init would overwrite the
    // stored record with empty lists.
    _inited = true;
}

void BackgroundMakerThumbsManager::OnDestroyed() {
    if (_inited) SaveNewBadges();
}

// Writes two parallel lists, matched by position: entries (2, false) and (5, true) become 2, 5 and
// false, true. Init reads them back the same way, so both must be filled in step.
void BackgroundMakerThumbsManager::SaveNewBadges() const {
    nlohmann::ordered_json record;
    record["CategoryTypes"] = nlohmann::ordered_json::array();
    record["IsNew"] = nlohmann::ordered_json::array();
    for (const auto& [category, isNew] : _displayNewBadgeByCategory) {
        record["CategoryTypes"].push_back(static_cast<int>(category));
        record["IsNew"].push_back(isNew);
    }
    ZeluCore::Utils::Prefs().SetString(BackgroundMakerConstants::DISPLAY_NEW_BADGE_DATA_KEY, record.dump());
}

const std::vector<WorldCore::ItemModel>& BackgroundMakerThumbsManager::Models(CategoryType category) const {
    // Being static, the empty list can be returned by reference for an unknown category.
    static const std::vector<WorldCore::ItemModel> none;
    const auto found = _itemModelsByCategoryType.find(category);
    return found == _itemModelsByCategoryType.end() ? none : found->second;
}

// Searches the categories in order and compares IDs, so an ID present in two of them resolves to
// the earlier one.
CategoryType BackgroundMakerThumbsManager::GetCategoryType(const WorldCore::ItemModel& model) const {
    for (int c = kFirstCategory; c <= kLastCategory; ++c) {
        const auto category = static_cast<CategoryType>(c);
        for (const auto& entry : Models(category)) {
            if (entry.ID == model.ID) return category;
        }
    }
    engine::log::Error("No category type was found for item ID: " + std::to_string(model.ID));
    return CategoryType::None;
}

// Returns a pointer into the stored list, or null when the category has no such ID.
const WorldCore::ItemModel* BackgroundMakerThumbsManager::GetItemModel(CategoryType category, int id) const {
    for (const auto& model : Models(category)) {
        if (model.ID == id) return &model;
    }
    return nullptr;
}

const WorldCore::ItemModel* BackgroundMakerThumbsManager::GetItemModel(const ItemData& data) const {
    return GetItemModel(static_cast<CategoryType>(data.CategoryType), data.ItemModelID);
}

// The answer is about the model's category, not the single item; a category not yet recorded
// counts as new.
bool BackgroundMakerThumbsManager::IsNew(const WorldCore::ItemModel& model) const {
    const CategoryType category = GetCategoryType(model);
    for (const auto& [known, isNew] : _displayNewBadgeByCategory) {
        if (known == category) return isNew;
    }
    return true;
}

int BackgroundMakerThumbsManager::GetNumberOfColumns(CategoryType category) {
    switch (category) {
        case CategoryType::Floor:
        case CategoryType::Paint:
            return 3;
        case CategoryType::None:
            return 1;
        default:
            return 2;
    }
}

// Surfaces have one width per screen kind. Other categories depend on _currentNumberOfColumns,
// which must be set first: two columns on a screen that is not wide give 125.
float BackgroundMakerThumbsManager::GetThumbWidth(CategoryType category) const {
    const bool wide = ZeluCore::Utils::IsWideScreen();
    if (IsSurface(category)) return wide ? 155 : 98;
    switch (_currentNumberOfColumns) {
        case 1:
            return wide ? 450 : 280;
        case 2:
            return wide ? 210 : 125;
        case 3:
            return wide ? 118 : 61;
        default:
            return 0;
    }
}

void BackgroundMakerThumbsManager::OnCategorySelected(CategoryType category, bool isBarOpened) {
    bool known = false;
    // The first visit adds the category as new, so its badges show once. The next visit finds the
    // entry and turns it off.
    for (auto& [entry, isNew] : _displayNewBadgeByCategory) {
        if (entry == category) {
            isNew = false;
            known = true;
        }
    }
    if (!known) _displayNewBadgeByCategory.emplace_back(category, true);
    _currentNumberOfColumns = GetNumberOfColumns(category);
    // The returned time covers the whole shrink, and the setup waits that long before reusing the
    // objects. Stopping the earlier routine means quick taps leave only the last setup pending.
    const float wait = ScaleThumbs(false, false, isBarOpened);
    StopRoutine(_setupThumbsRoutine);
    _setupThumbsRoutine = StartRoutine(SetupThumbs(wait));
}

void BackgroundMakerThumbsManager::OnBarSetActive(bool active) {
    if (active) return;
    // The scroll position is remembered as the bar closes, and SetupThumbs restores it if the same
    // category is opened again.
    if (_scrollRect) _currentScrollRectVerticalNormalizedPosition = _scrollRect->verticalNormalizedPosition();
    ScaleThumbs(false, true, false);
}

float BackgroundMakerThumbsManager::ScaleThumbs(bool value, bool isImmediate, bool isBarOpened) {
    std::vector<BackgroundMakerThumb*> taken;
    // Hiding with isBarOpened set takes no thumbnails at all, so the returned time is just the
    // base 0.25 s.
    if (value || !isBarOpened) {
        for (const auto& thumb : _thumbs) {
            if (thumb && thumb->object().activeSelf()) taken.push_back(thumb.Get());
        }
    }
    // Sibling indexes count within a column, so thumbnails of the same row share one. The stable
    // sort keeps their list order, which makes the wave run row by row.
    std::stable_sort(taken.begin(), taken.end(),
                     [](auto* a, auto* b) { return a->object().SiblingIndex() < b->object().SiblingIndex(); });
    const auto shown = static_cast<int>(
        std::count_if(taken.begin(), taken.end(), [](auto* thumb) { return thumb->transform().localScale().x != 0; }));
    const float time = isImmediate ? 0.2F : 0.25F;
    const float step = value ? 0.025F : 0.02F;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        float delay = 0;
        if (!isImmediate) {
            if (value) {
                delay = step * static_cast<float>(i);
            } else if (taken[i]->transform().localScale().x != 0) {
                // The last one leaves first. With six shown, the first waits 0.02 * 6 = 0.12 s and
                // the last 0.02 s. Those already at zero get no delay and are not counted in
                // shown.
                delay = step * static_cast<float>(shown - static_cast<int>(i));
            }
        }
        taken[i]->Scale(value, time, delay);
    }
    // For the same six this gives 0.25 + 0.12 = 0.37 s, exactly when the longest-delayed thumbnail
    // has finished shrinking.
    return time + step * static_cast<float>(shown);
}

engine::Routine BackgroundMakerThumbsManager::SetupThumbs(float wait) {
    co_await engine::Seconds(wait);
    auto* manager = BackgroundMakerManager::Instance();
    if (!manager || _columns.empty()) co_return;
    // The category is read after the wait, so it is the manager's current one. A different
    // category from last time drops the remembered scroll position.
    const CategoryType category = manager->GetCategoryType();
    if (category != _lastCategoryType) {
        _lastCategoryType = category;
        _currentScrollRectVerticalNormalizedPosition = 1;
    }
    const bool surface = IsSurface(category);
    const float inside = surface ? 5 : 50;
    const float between = category == CategoryType::Floor ? 0 : (category == CategoryType::Paint ? 5 : 30);
    const float top = surface ? 16 : 50;
    // Never more columns than the scene provides. OnCategorySelected has set the count to 1, 2 or
    // 3 before this routine starts, so the division by columns further down has a divisor.
    const int columns = std::min<int>(_currentNumberOfColumns, static_cast<int>(_columns.size()));
    for (std::size_t k = 0; k < _columns.size(); ++k) {
        if (!_columns[k]) continue;
        _columns[k]->spacing = inside;
        static_cast<engine::RectTransform&>(_columns[k]->transform()).SetSizeAlong(0, GetThumbWidth(category));
        _columns[k]->object().SetActive(static_cast<int>(k) < columns);
    }
    if (_content) {
        if (auto* row = _content->Get<engine::ui::HorizontalLayoutGroup>()) {
            row->spacing = between;
            row->padding.top = top;
        }
    }
    const auto& models = Models(category);
    // The pool only grows: going from 8 models to 12 makes four more, and going back switches the
    // extra ones off. New ones start at scale 0 so that they can grow in with the rest.
    while (_thumbs.size() < models.size() && _thumbBlueprint) {
        auto& made = engine::Instantiate(*_thumbBlueprint, &_columns.front()->object());
        made.transform().SetLocalScale({0, 0, 1});
        _thumbs.emplace_back(made.Get<BackgroundMakerThumb>());
    }
    // Row by row, left to right: thumbnail i goes to column i mod n.
    const float width = GetThumbWidth(category);
    // Each column starts with the top padding and adds every thumbnail's height plus the gap. Two
    // thumbnails 100 high with gaps of 50 give 50 + 150 + 150 = 350.
    std::vector<float> heights(static_cast<std::size_t>(columns), top);
    for (std::size_t j = 0; j < _thumbs.size(); ++j) {
        auto* thumb = _thumbs[j].Get();
        if (!thumb) continue;
        const bool active = j < models.size();
        thumb->object().SetActive(active);
        if (!active) continue;
        const auto column = static_cast<std::size_t>(static_cast<int>(j) % columns);
        thumb->object().SetParent(&_columns[column]->object());
        // The badge needs both the category and the item itself to be marked new.
        thumb->Init(_scrollRect.Get(), models[j], category, width, IsNew(models[j]) && models[j].IsNew);
        heights[column] += static_cast<engine::RectTransform&>(thumb->transform()).size().y + inside;
    }
    if (_content) {
        auto& content = static_cast<engine::RectTransform&>(_content->transform());
        // The tallest column sets the content's height, with the padding added once more at the
        // bottom.
        content.SetSizeAlong(1, *std::max_element(heights.begin(), heights.end()) + top);
    }
    // The position is a fraction of the scrollable height, so it is applied only after the content
    // has its new size.
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(_currentScrollRectVerticalNormalizedPosition);
    // Last of all, since it orders the thumbnails by the parents and sibling places they have just
    // been given.
    ScaleThumbs(true, false, false);
}

}  // namespace BackgroundMaker
