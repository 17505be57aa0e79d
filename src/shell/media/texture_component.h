#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"

namespace ZeluCore {
class TextureLoading;
}

namespace ZeluCore::MediaGeneric {

/// A picture from the web: it is downloaded once into the files shared with the maker's apps, loaded from there
/// and faded in. The view stays see-through until its first picture arrives and keeps its last one when a later
/// load fails. Only the newest request shows its picture: an older, slower load that ends later changes nothing.
/// The loading shimmer, when there is one, shows only for loads that take longer than a tenth of a second.
class TextureComponent : public engine::Extends<TextureComponent, engine::Component> {
public:
    static void Describe(engine::Type<TextureComponent>& type);

    using OnFinish = std::function<void(bool success)>;

    static constexpr float kDefaultFadeSeconds = 0.3F;
    static constexpr float kLoadingIndicatorDelay = 0.1F;

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<TextureLoading> _textureLoading;

    const std::string& TextureName() const { return _textureName; }
    engine::ui::Image* TextureImage() const { return _image.Get(); }

    void SetAlpha(float alpha);
    float GetAlpha() const;

    /// Shows the picture at `textureUrl`, fading it in over `fadeDuration` seconds (0: at once); `onFinish` hears
    /// whether it was shown. An empty address is an error and reports nothing.
    void LoadTexture(const std::string& textureUrl, float fadeDuration = kDefaultFadeSeconds, OnFinish onFinish = {});
    /// Puts the picture at `url` on `image` when it arrives and gives its asset name at once.
    std::string AssignTextureToImage(const engine::Ref<engine::ui::Image>& image, const std::string& url,
                                     OnFinish onFinish = {});

    void ShowTextureLoading();
    void HideTextureLoading();
    void FadeIn(float duration);
    void OnFadeUpdate(float value) { SetAlpha(value); }

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    std::string Assign(const engine::Ref<engine::ui::Image>& image, const std::string& url, int request,
                       OnFinish onFinish);
    void ShowLoaded(float fadeDuration);

    std::string _textureName;
    /// Counts the requests; a picture whose request is no longer the newest is not shown.
    int _latestRequest = 0;
    engine::RoutineHandle _showLoading;
};

}  // namespace ZeluCore::MediaGeneric
