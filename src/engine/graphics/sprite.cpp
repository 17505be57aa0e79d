#include "engine/graphics/sprite.h"

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace engine {

// The card's texture is shared by every sprite cut from the same picture.
struct Sprite::Shared {
    std::shared_ptr<const render::Image> image;
    render::Texture texture;
    bool tried = false;
};

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const render::Image> image,
                                          float pixels_per_unit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    sprite->shared_ = std::make_shared<Shared>();
    sprite->shared_->image = image;
    sprite->image_ = image;
    sprite->rect_ = {{0, 0}, {static_cast<float>(image->width), static_cast<float>(image->height)}};
    sprite->pixels_per_unit_ = pixels_per_unit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Part(const Sprite& whole, Rect rect, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>(whole);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    return sprite;
}

Rect Sprite::uv() const {
    const Vec2 full{static_cast<float>(image_->width), static_cast<float>(image_->height)};
    if (full.x <= 0 || full.y <= 0) return {{0, 0}, {1, 1}};
    return {rect_.min / full, rect_.size / full};
}

const render::Texture& Sprite::texture() const {
    if (!shared_->tried || !shared_->texture.IsLive()) {
        shared_->tried = true;
        shared_->texture = render::Texture::FromImage(*shared_->image);
    }
    return shared_->texture;
}

float Sprite::AlphaAt(Vec2 fraction) const {
    if (image_->Empty()) return 0;
    const Vec2 pixel = rect_.At(fraction);
    const int x = std::clamp(static_cast<int>(pixel.x), 0, image_->width - 1);
    const int y_from_bottom = std::clamp(static_cast<int>(pixel.y), 0, image_->height - 1);
    const int y = image_->height - 1 - y_from_bottom;
    return image_->At(x, y)[3] / 255.0F;
}

void RegisterSpriteLoader() {
    Resources::AddLoader<Sprite>(".png", [](std::string_view path, const Bytes& bytes) -> std::shared_ptr<Sprite> {
        std::string error;
        auto image = std::make_shared<render::Image>(render::DecodeImage(bytes, error));
        if (image->width == 0) {
            log::Error("The picture [" + std::string(path) + ".png] can't be read: " + error);
            return nullptr;
        }
        return Sprite::FromImage(std::string(path), std::move(image));
    });
}

}  // namespace engine
