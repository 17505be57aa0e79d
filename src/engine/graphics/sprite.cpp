#include "engine/graphics/sprite.h"

#include <glm/ext/vector_int2.hpp>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace engine {

namespace {

struct Decoding {
    render::Image image;
    std::string error;
};

}  // namespace

// The card's texture is shared by every sprite cut from the same picture.
struct Sprite::Shared {
    glm::ivec2 size{};
    std::shared_ptr<const render::Image> image;  // null once a baked picture's pixels live on the card alone
    std::string file;                            // a baked picture's file, from which they come back
    BackgroundJob<Decoding> decoding;  // a baked picture's first pixels, rows bottom up, on their way from a worker
    render::Texture texture;
    bool tried = false;

    // Waits for the first decoding; a blank picture, with an error, if it failed.
    render::Image Decoded() {
        auto decoded = decoding.Take();
        if (decoded.image.width != size.x || decoded.image.height != size.y) {
            log::Error("The picture [" + file + "] can't be read: " + decoded.error);
            decoded.image = render::Image(size.x, size.y);
        }
        return std::move(decoded.image);
    }

    const render::Image& Pixels() {
        if (!image && decoding.valid()) {
            render::Image decoded = Decoded();
            decoded.TurnOver();
            image = std::make_shared<render::Image>(std::move(decoded));
        }
        if (!image) {
            std::string error;
            const auto bytes = Resources::ReadFile(file);
            auto decoded =
                std::make_shared<render::Image>(bytes ? render::DecodeImage(*bytes, error) : render::Image());
            if (decoded->width != size.x || decoded->height != size.y) {
                log::Error("The picture [" + file + "] changed or went while it was in use" +
                           (error.empty() ? std::string() : ": " + error));
                *decoded = render::Image(size.x, size.y);
            }
            image = std::move(decoded);
        }
        return *image;
    }
};

std::shared_ptr<Sprite> Sprite::Whole(std::string name, glm::ivec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    sprite->shared_ = std::make_shared<Shared>();
    sprite->shared_->size = size;
    sprite->rect_ = {{0, 0}, Vec2(size)};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const render::Image> image,
                                          float pixels_per_unit) {
    auto sprite = Whole(std::move(name), {image->width, image->height});
    sprite->shared_->image = std::move(image);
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
    const Vec2 full(shared_->size);
    if (full.x <= 0 || full.y <= 0) return {{0, 0}, {1, 1}};
    return {rect_.min / full, rect_.size / full};
}

const render::Image& Sprite::image() const {
    return shared_->Pixels();
}

bool Sprite::holdsPixels() const {
    return shared_->image != nullptr || shared_->decoding.valid();
}

const render::Texture& Sprite::texture() const {
    Shared& shared = *shared_;
    if (!shared.tried || !shared.texture.IsLive()) {
        shared.tried = true;
        if (!shared.image && shared.decoding.valid()) {
            // Straight from the worker's rows to the card.
            render::Image rows = shared.Decoded();
            shared.texture = render::Texture::FromRowsBottomUp(rows);
            if (shared.texture.IsLive()) return shared.texture;
            rows.TurnOver();
            shared.image = std::make_shared<render::Image>(std::move(rows));
            return shared.texture;
        }
        shared.texture = render::Texture::FromImage(shared.Pixels());
        // The card keeps the pixels now; the file gives them back when they are needed again.
        if (shared.texture.IsLive() && !shared.file.empty()) shared.image.reset();
    }
    return shared.texture;
}

float Sprite::AlphaAt(Vec2 fraction) const {
    const glm::ivec2 size = shared_->size;
    if (size.x <= 0 || size.y <= 0) return 0;
    const Vec2 pixel = rect_.At(fraction);
    const int x = std::clamp(static_cast<int>(pixel.x), 0, size.x - 1);
    const int y_from_bottom = std::clamp(static_cast<int>(pixel.y), 0, size.y - 1);
    const int y = size.y - 1 - y_from_bottom;
    return shared_->Pixels().At(x, y)[3] / 255.0F;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, const Bytes& bytes) {
    // A whole PNG file is decoded on a worker, so that loading costs the caller next to nothing; its first drawing
    // or the first look at its pixels takes what the worker made, or decodes it then if no worker has begun.
    if (const glm::ivec2 size = render::WholePngSize(bytes); size.x > 0) {
        auto sprite = Whole(std::string(path), size);
        sprite->shared_->file = std::string(path) + ".png";
        sprite->shared_->decoding = BackgroundJob<Decoding>([bytes] {
            Decoding decoded;
            decoded.image = render::DecodeImage(bytes, decoded.error);
            decoded.image.TurnOver();
            return decoded;
        });
        return sprite;
    }
    std::string error;
    auto image = std::make_shared<render::Image>(render::DecodeImage(bytes, error));
    const std::string file = std::string(path) + ".png";
    if (image->width == 0) {
        log::Error("The picture [" + file + "] can't be read: " + error);
        return nullptr;
    }
    auto sprite = FromImage(std::string(path), std::move(image));
    sprite->shared_->file = file;
    return sprite;
}

void RegisterSpriteLoader() {
    Resources::AddLoader<Sprite>(".png", &Sprite::Load, true);  // a decoder: it may run on other threads
}

}  // namespace engine
