#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class RectTransform;
}

namespace ZeluCore {

/// The loading shimmer of a picture's place: a shine bar that sweeps across it from left to right, once a second
/// whatever the sizes, while the picture loads. It is set up the first time it is shown, so a later change of
/// the picture's size is not followed; its template starts inactive.
class TextureLoading : public engine::Extends<TextureLoading, engine::Component> {
public:
    static void Describe(engine::Type<TextureLoading>& type);

    engine::Ref<engine::RectTransform> _shine;

    void Show();
    void Hide();
    void InitIfNeeded();
    /// Half the shine's width plus half the shimmer's, to the right.
    engine::Vec2 GetShineEndPosition() const;
    engine::Vec2 GetShineStartPosition() const { return -GetShineEndPosition(); }

    float speed() const { return _speed; }

protected:
    void OnUpdate() override;

private:
    float _width = 0;
    engine::Vec2 _shineStartPosition{};
    engine::Vec2 _shineEndPosition{};
    float _speed = 0;
    bool _isInited = false;
};

}  // namespace ZeluCore
