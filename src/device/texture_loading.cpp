/*
 * Runs the shimmer from measurements taken once: setup derives the end points and the speed, and
 * each update moves the bar by them until it wraps to the start.
 */
#include "device/texture_loading.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace ZeluCore {

void TextureLoading::Describe(engine::Type<TextureLoading>& type) {
    type.Field("_shine", &Self::_shine);
}

void TextureLoading::Show() {
    if (object().activeSelf()) return;
    InitIfNeeded();
    object().SetActive(true);
}

void TextureLoading::Hide() {
    if (object().activeSelf()) object().SetActive(false);
}

engine::Vec2 TextureLoading::GetShineEndPosition() const {
    const float shine = _shine ? _shine->size().x : 0;
    return {shine / 2 + _width / 2, 0};
}

void TextureLoading::InitIfNeeded() {
    if (_isInited) return;
    if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) _width = own->size().x;
    _shineEndPosition = GetShineEndPosition();
    _shineStartPosition = -_shineEndPosition;
    // For a bar 100 wide on a place 200 wide, the ends are -150 and 150 and the speed is 300 per
    // second.
    _speed = std::abs(_shineStartPosition.x - _shineEndPosition.x);
    _isInited = true;
}

void TextureLoading::OnUpdate() {
    if (!_isInited || !_shine) return;
    engine::Vec2 position = _shine->anchoredPosition;
    position.x += engine::World::Current().deltaTime() * _speed;
    // Goes back to the exact start and drops any overshoot.
    if (position.x >= _shineEndPosition.x) position = _shineStartPosition;
    _shine->anchoredPosition = position;
    engine::World::Current().SetDirty();
}

}  // namespace ZeluCore
