#include "engine/graphics/sprite.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/vector_int2.hpp>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace engine {

namespace {

// A baked picture may go to the card shrunk, in steps of the square root of two a side, down to a quarter.
constexpr int kMostSteps = 4;
constexpr int kSmallest = 64;     // pixels a side below which shrinking is not worth it
constexpr float kStretch = 1.1F;  // how many screen pixels a texel may cover

float ScaleAt(int steps) {
    return std::pow(0.5F, static_cast<float>(steps) / 2);
}

glm::ivec2 SizeAt(glm::ivec2 size, int steps) {
    const float scale = ScaleAt(steps);
    return glm::max(glm::ivec2(1), glm::ivec2(std::lround(static_cast<float>(size.x) * scale),
                                              std::lround(static_cast<float>(size.y) * scale)));
}

// How far each baked picture was shrunk when last drawn: a picture loaded again, as its scene comes back, is
// shrunk as soon as it is decoded, and its whole pixels never wait in memory. Loads run on several threads.
std::mutex remembered_lock;
std::map<std::string, int, std::less<>> remembered;

int Remembered(std::string_view file) {
    const std::lock_guard lock(remembered_lock);
    const auto found = remembered.find(file);
    return found == remembered.end() ? 0 : found->second;
}

void Remember(const std::string& file, int steps) {
    const std::lock_guard lock(remembered_lock);
    remembered[file] = steps;
}

}  // namespace

// The card's texture is shared by every sprite cut from the same picture.
struct Sprite::Shared {
    glm::ivec2 size{};
    std::shared_ptr<const render::Image> image;  // null once a baked picture's pixels live on the card alone
    render::Image ready;                         // or a baked picture's pixels shrunk as they were decoded,
    int ready_steps = 0;                         // this many steps down, until they reach the card
    std::string file;                            // a baked picture's file, from which they come back
    render::Texture texture;
    int steps = 0;  // how far the card's copy is shrunk
    bool tried = false;
    bool cut = false;  // parts were cut from it

    const render::Image& Pixels() {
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

    // Makes the card's copy `wanted` steps down, from the shrunk pixels when they are fine enough. The card keeps
    // the pixels then; the file gives them back when they are needed again.
    void Make(int wanted) {
        tried = true;
        steps = wanted;
        const glm::ivec2 at = SizeAt(size, wanted);
        if (!ready.Empty() && ready_steps <= wanted) {
            texture = render::Texture::FromImage(ready_steps == wanted ? ready : render::Shrink(ready, at.x, at.y));
        } else {
            texture = render::Texture::FromImage(wanted == 0 ? Pixels() : render::Shrink(Pixels(), at.x, at.y));
        }
        if (file.empty()) return;
        if (texture.IsLive()) {
            image.reset();
            ready = {};
        }
        if (!cut) Remember(file, wanted);
    }

    // How many steps down a drawing needs, where each of the picture's pixels covers `onScreen` screen pixels: as
    // many as keep a texel within a screen pixel or so. Only a baked picture is shrunk (pixels the program made
    // stay in memory anyway), and only one large enough for it to matter.
    int StepsFor(float onScreen) const {
        if (file.empty() || cut || std::min(size.x, size.y) < kSmallest) return 0;
        int fewest = 0;
        while (fewest < kMostSteps && onScreen <= kStretch * ScaleAt(fewest + 1)) ++fewest;
        return fewest;
    }
};

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const render::Image> image,
                                          float pixels_per_unit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    sprite->shared_ = std::make_shared<Shared>();
    sprite->shared_->size = {image->width, image->height};
    sprite->shared_->image = std::move(image);
    sprite->rect_ = {{0, 0}, Vec2(sprite->shared_->size)};
    sprite->pixels_per_unit_ = pixels_per_unit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Part(const Sprite& whole, Rect rect, Vec2 pivot) {
    whole.shared_->cut = true;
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
    return shared_->image != nullptr || !shared_->ready.Empty();
}

const render::Texture& Sprite::texture() const {
    Shared& shared = *shared_;
    if (!shared.tried || !shared.texture.IsLive()) shared.Make(0);
    return shared.texture;
}

const render::Texture& Sprite::texture(float onScreen) const {
    Shared& shared = *shared_;
    const int wanted = shared.StepsFor(onScreen);
    if (!shared.tried || !shared.texture.IsLive() || wanted < shared.steps) shared.Make(wanted);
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
    std::string error;
    auto image = std::make_shared<render::Image>(render::DecodeImage(bytes, error));
    const std::string file = std::string(path) + ".png";
    if (image->width == 0) {
        log::Error("The picture [" + file + "] can't be read: " + error);
        return nullptr;
    }
    const int steps = Remembered(file);
    auto sprite = FromImage(std::string(path), std::move(image));
    Shared& shared = *sprite->shared_;
    shared.file = file;
    if (steps > 0) {
        const glm::ivec2 at = SizeAt(shared.size, steps);
        shared.ready = render::Shrink(*shared.image, at.x, at.y);
        shared.ready_steps = steps;
        shared.image.reset();
    }
    return sprite;
}

void RegisterSpriteLoader() {
    Resources::AddLoader<Sprite>(".png", &Sprite::Load, true);  // a decoder: it may run on other threads
}

}  // namespace engine
