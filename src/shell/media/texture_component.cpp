/*
 * Loads a picture by address into an image, with a delayed loading indicator and an optional fade.
 * LoadTexture takes a request number, starts the indicator timer and calls Assign, which goes
 * through two waits: the asset request, then the texture load from the file store. The result
 * comes back through the completion, which updates the view and calls onFinish last.
 * _latestRequest ties this together: a result whose number is no longer the latest is reported as
 * failed and leaves the view alone.
 */
#include "shell/media/texture_component.h"

#include <memory>

#include "device/file_manager.h"
#include "device/remote_assets_manager.h"
#include "device/texture_loading.h"
#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "shell/utils/log.h"
#include "shell/utils/routines.h"

namespace ZeluCore::MediaGeneric {

void TextureComponent::Describe(engine::Type<TextureComponent>& type) {
    type.Field("_image", &Self::_image)
        .Field("_textureLoading", &Self::_textureLoading)
        .Method("ShowTextureLoading", &Self::ShowTextureLoading)
        .Method("HideTextureLoading", &Self::HideTextureLoading)
        .Method("OnFadeUpdate", &Self::OnFadeUpdate);
}

void TextureComponent::OnCreated() {
    // An image without a sprite is kept invisible until a load shows it.
    if (_image && !_image->sprite) SetAlpha(0);
}

void TextureComponent::OnDisabled() {
    HideTextureLoading();
}

void TextureComponent::SetAlpha(float alpha) {
    if (_image) _image->SetAlpha(alpha);
}

float TextureComponent::GetAlpha() const {
    return _image ? _image->alpha() : 0;
}

void TextureComponent::ShowTextureLoading() {
    if (_textureLoading) _textureLoading->Show();
}

void TextureComponent::HideTextureLoading() {
    if (_textureLoading) _textureLoading->Hide();
}

void TextureComponent::FadeIn(float duration) {
    if (!object().activeSelf()) object().SetActive(true);
    engine::Tween(*this)
        .Value(0, 1, [this](float value) { OnFadeUpdate(value); })
        .Over(duration)
        .With(engine::Ease::Linear);
}

void TextureComponent::LoadTexture(const std::string& textureUrl, float fadeDuration, OnFinish onFinish) {
    if (textureUrl.empty()) {
        Utils::SystemLogError("textureUrl is null or empty!");
        return;
    }
    // The old timer is replaced, and the indicator comes up only if the load outlasts
    // kLoadingIndicatorDelay; a quicker one stops the timer first.
    if (_textureLoading) {
        HideTextureLoading();
        StopRoutine(_showLoading);
        if (object().activeInHierarchy()) {
            _showLoading = Utils::SetTimer(*this, kLoadingIndicatorDelay, [this] { ShowTextureLoading(); });
        }
    }
    const int request = ++_latestRequest;
    // Shared with the completion because that can run inside Assign, for instance when there is no
    // asset manager, and the last line of this method must see its result.
    const auto shown = std::make_shared<bool>(false);
    auto completion = [self = engine::Ref<TextureComponent>(this), request, shown, textureUrl, fadeDuration,
                       onFinish = std::move(onFinish)](bool success) {
        if (!self) return;  // destroyed meanwhile: nobody is waiting
        *shown = success;
        if (request != self->_latestRequest) {
            // A newer request owns the view and its shimmer now.
            if (onFinish) onFinish(false);
            return;
        }
        // Stopped on success and failure alike, or the indicator would appear after the load had
        // ended.
        self->StopRoutine(self->_showLoading);
        if (success) {
            self->HideTextureLoading();
            self->ShowLoaded(fadeDuration);
        } else {
            Utils::SystemLogError("TextureComponent AssignTextureToImage Error info: textureUrl[" + textureUrl + "]");
        }
        if (onFinish) onFinish(success);
    };
    const std::string assetName = Assign(_image, textureUrl, request, std::move(completion));
    auto* assets = RemoteAssetsManager::Instance();
    if (!*shown && assets && !assetName.empty()) assets->PutOnTopOfTheDownloadRequestsQueueIfInQueue(assetName);
}

void TextureComponent::ShowLoaded(float fadeDuration) {
    if (fadeDuration > 0) {
        FadeIn(fadeDuration);
        return;
    }
    if (!object().activeSelf()) object().SetActive(true);
    SetAlpha(1);
}

// Takes a number from the same counter, so it also outdates a LoadTexture still under way; it does
// not change the alpha.
std::string TextureComponent::AssignTextureToImage(const engine::Ref<engine::ui::Image>& image, const std::string& url,
                                                   OnFinish onFinish) {
    return Assign(image, url, ++_latestRequest, std::move(onFinish));
}

std::string TextureComponent::Assign(const engine::Ref<engine::ui::Image>& image, const std::string& url, int request,
                                     OnFinish onFinish) {
    auto* assets = RemoteAssetsManager::Instance();
    if (!assets || !FileManager::instance) {
        Utils::SystemLogError("TextureComponent: no remote asset queue or file store for url[" + url + "]");
        if (onFinish) onFinish(false);
        return {};
    }
    assets->DownloadTextureIfNeeded(url, nullptr, true);
    // Kept in shared storage because report is copied into the success, load and failure
    // callbacks, which must all reach the same onFinish.
    const auto finish = std::make_shared<OnFinish>(std::move(onFinish));
    const auto report = [finish](bool success) {
        if (*finish) (*finish)(success);
    };
    const engine::Ref<TextureComponent> self(this);
    const auto assign = [self, image, request, report](const std::string& fileName) {
        // The component or the image may be gone after the download, and again after the load, so
        // both are checked at each stage.
        if (!self || !image || !FileManager::instance) {
            report(false);
            return;
        }
        FileManager::instance->TryLoadSharedTextureAsync(
            fileName, [self, image, request, report, fileName](const FileManager::SpritePtr& sprite) {
                // Only the newest request of a view shows its picture: an older one that ends later must not
                // cover it.
                if (!self || !image || !sprite || request != self->_latestRequest) {
                    report(false);
                    return;
                }
                image->SetSprite(sprite);
                // Changes together with the sprite, so the name stays that of the last picture
                // assigned.
                self->_textureName = fileName;
                report(true);
            });
    };
    const auto failure = [report] {
        Utils::SystemLogError("Failed to get texture!");
        report(false);
    };
    return assets->RequestTexture(url, assign, failure);
}

}  // namespace ZeluCore::MediaGeneric
