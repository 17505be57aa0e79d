#include "engine/graphics/sprite.h"

#include <algorithm>
#include <atomic>
#include <glm/ext/vector_int2.hpp>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace engine {

namespace {

// Pictures smaller than this many pixels are decoded whole whatever the screen: shrinking them saves little, and
// small pictures (icons, thumbnails, sliced frames) are the ones drawn larger than their size.
constexpr long long kWholeBelow = 512LL * 256;

std::atomic<float> decode_scale = 1;

struct Decoding {
    render::Image image;  // rows bottom up, as the card takes them
    glm::ivec2 found{};   // the size the file said it has
    std::string error;
};

}  // namespace

// The card's texture is shared by every sprite cut from the same picture.
struct Sprite::Shared {
    glm::ivec2 size{};  // the picture's own size, in which rects and hit tests count
    // Its pixels: at that size, or a baked picture's at the scale it was decoded at; null once a baked picture's
    // pixels live on the card alone.
    std::shared_ptr<const render::Image> image;
    // Or a baked picture's pixels as they were decoded, rows bottom up as the card takes them, until it is drawn or
    // its pixels are read whole. Shared, so that `ImageLater` may read them on a worker.
    std::shared_ptr<const render::Image> rows;
    std::string file;                  // a baked picture's file, from which they come back
    float scale = 1;                   // the scale a baked picture is decoded at
    BackgroundJob<Decoding> decoding;  // a baked picture's first pixels, on their way from a worker
    render::Texture texture;
    bool tried = false;
    // Decoded ahead of use, at that round of `LetGoOfUndrawn`, and not asked for since.
    bool ahead = false;
    int round = 0;
    // A baked picture's alpha at that scale, kept once a hit test asked for it while the card held the pixels.
    std::vector<std::uint8_t> alpha;
    glm::ivec2 alpha_size{};

    // Waits for the first decoding, rows bottom up; a blank picture, with an error, if it failed.
    render::Image TakeDecoded() {
        Decoding decoded = decoding.Take();
        if (decoded.found != size) {
            log::Error("The picture [" + file + "] can't be read: " + decoded.error);
            const glm::ivec2 blank = render::ScaledSize(size, scale);
            decoded.image = render::Image(blank.x, blank.y);
        }
        return std::move(decoded.image);
    }

    // The decoded rows, bottom up, once the first decoding is taken; null when there are none.
    const render::Image* Rows() {
        if (!rows && decoding.valid()) rows = std::make_shared<const render::Image>(TakeDecoded());
        return rows.get();
    }

    // The pixels, rows top down, as they were decoded.
    const render::Image& Pixels() {
        if (!image && Rows()) {
            render::Image turned = *rows;
            rows.reset();
            turned.TurnOver();
            image = std::make_shared<render::Image>(std::move(turned));
        }
        if (!image) image = std::make_shared<render::Image>(Decode(scale));
        return *image;
    }

    // All of the picture's pixels, read again at its own size where it was shrunk.
    const render::Image& Whole() {
        ahead = false;
        decoding = {};
        if (rows && rows->width == size.x && rows->height == size.y) Pixels();
        rows.reset();
        if (!image || image->width != size.x || image->height != size.y) {
            image = std::make_shared<render::Image>(Decode(1));
        }
        return *image;
    }

    render::Image Decode(float at) const { return DecodeAgain(file, size, Resources::ReadFile(file), at); }

    // A baked picture's file read again, as `bytes`, at `at`; blank, with an error, when it is not the picture of
    // `size` that it was. Touches nothing shared, so that it may run on a worker.
    static render::Image DecodeAgain(const std::string& file, glm::ivec2 size, const std::optional<Bytes>& bytes,
                                     float at) {
        std::string error;
        glm::ivec2 found{};
        render::Image decoded = bytes ? render::DecodeImage(*bytes, at, found, error) : render::Image();
        if (found != size) {
            log::Error("The picture [" + file + "] changed or went while it was in use" +
                       (error.empty() ? std::string() : ": " + error));
            const glm::ivec2 blank = render::ScaledSize(size, at);
            decoded = render::Image(blank.x, blank.y);
        }
        return decoded;
    }

    // The alpha at a pixel of the picture, counted from its bottom left, read from what is at hand.
    float AlphaAt(Vec2 pixel) {
        ahead = false;
        const render::Image* bottom_up = image ? nullptr : Rows();
        if (!image && !bottom_up && alpha.empty()) {
            const render::Image decoded = Decode(scale);
            alpha_size = {decoded.width, decoded.height};
            alpha.resize(decoded.pixels.size() / render::Image::kChannels);
            for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = decoded.pixels[i * render::Image::kChannels + 3];
        }
        const render::Image* held_image = image ? image.get() : bottom_up;
        const glm::ivec2 held = held_image ? glm::ivec2(held_image->width, held_image->height) : alpha_size;
        const int x = std::clamp(static_cast<int>(pixel.x * static_cast<float>(held.x) / static_cast<float>(size.x)), 0,
                                 held.x - 1);
        const int y_from_bottom = std::clamp(
            static_cast<int>(pixel.y * static_cast<float>(held.y) / static_cast<float>(size.y)), 0, held.y - 1);
        const int y = held.y - 1 - y_from_bottom;
        const std::uint8_t value = image ? image->At(x, y)[3]
                                   : bottom_up
                                       ? bottom_up->At(x, y_from_bottom)[3]
                                       : alpha[static_cast<std::size_t>(y) * held.x + static_cast<std::size_t>(x)];
        return value / 255.0F;
    }

    // Starts decoding a baked picture's file on a worker, at its scale, and notes it among those decoded ahead.
    static void DecodeAhead(const std::shared_ptr<Shared>& shared, Bytes bytes) {
        shared->decoding = BackgroundJob<Decoding>([bytes = std::move(bytes), scale = shared->scale] {
            Decoding decoded;
            decoded.image = render::DecodeImage(bytes, scale, decoded.found, decoded.error);
            decoded.image.TurnOver();
            return decoded;
        });
        NoteAhead(shared);
    }

    static void NoteAhead(const std::shared_ptr<Shared>& shared) {
        shared->ahead = true;
        Ahead& ahead = Decoded();
        const std::lock_guard lock(ahead.lock);
        shared->round = ahead.round;
        ahead.pictures.push_back(shared);
    }

    // Counts pixels decoded ahead and still unused as decoded for the scene about to load, which names them.
    void SpareForNextScene() {
        Ahead& ahead = Decoded();
        const std::lock_guard lock(ahead.lock);
        round = ahead.round;
    }

    // Baked pictures decoded ahead of use, which `LetGoOfUndrawn` looks through. Decoding runs on several threads.
    struct Ahead {
        std::mutex lock;
        std::vector<std::weak_ptr<Shared>> pictures;
        int round = 0;
    };
    static Ahead& Decoded() {
        static Ahead ahead;
        return ahead;
    }
};

std::shared_ptr<Sprite> Sprite::OfSize(std::string name, glm::ivec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    sprite->shared_ = std::make_shared<Shared>();
    sprite->shared_->size = size;
    sprite->rect_ = {{0, 0}, Vec2(size)};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const render::Image> image,
                                          float pixels_per_unit) {
    auto sprite = OfSize(std::move(name), {image->width, image->height});
    sprite->shared_->image = std::move(image);
    sprite->pixels_per_unit_ = pixels_per_unit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromRowsBottomUp(std::string name, std::shared_ptr<const render::Image> rows) {
    auto sprite = OfSize(std::move(name), {rows->width, rows->height});
    sprite->shared_->rows = std::move(rows);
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
    return shared_->file.empty() ? shared_->Pixels() : shared_->Whole();
}

BackgroundJob<render::Image> Sprite::ImageLater() const {
    const Shared& shared = *shared_;
    if (shared.image && shared.image->width == shared.size.x && shared.image->height == shared.size.y) {
        return BackgroundJob<render::Image>([image = shared.image] { return *image; });
    }
    if (shared.rows && shared.rows->width == shared.size.x && shared.rows->height == shared.size.y) {
        return BackgroundJob<render::Image>([rows = shared.rows] {
            render::Image image = *rows;
            image.TurnOver();
            return image;
        });
    }
    return BackgroundJob<render::Image>(
        [file = shared.file, size = shared.size, bytes = Resources::ReadFile(shared.file)] {
            return Shared::DecodeAgain(file, size, bytes, 1);
        });
}

bool Sprite::holdsPixels() const {
    return shared_->image != nullptr || shared_->rows != nullptr || shared_->decoding.valid();
}

const render::Texture& Sprite::texture() const {
    Shared& shared = *shared_;
    if (!shared.tried || !shared.texture.IsLive()) {
        shared.tried = true;
        shared.ahead = false;
        if (!shared.image && shared.Rows()) {
            // Straight from the decoded rows to the card.
            shared.texture = render::Texture::FromRowsBottomUp(*shared.rows);
            // Rows that no file gives back stay for a later graphics context; a baked picture's file holds them.
            if (shared.file.empty()) return shared.texture;
            if (shared.texture.IsLive()) {
                shared.rows.reset();
                return shared.texture;
            }
            shared.Pixels();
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
    return shared_->AlphaAt(rect_.At(fraction));
}

void Sprite::LetGoOfUndrawn() {
    Shared::Ahead& ahead = Shared::Decoded();
    const std::lock_guard lock(ahead.lock);
    std::erase_if(ahead.pictures, [&ahead](const std::weak_ptr<Shared>& held) {
        const auto shared = held.lock();
        if (!shared || !shared->ahead) return true;
        if (shared->round >= ahead.round) return false;
        shared->image.reset();
        shared->rows.reset();
        shared->decoding = {};
        return true;
    });
    ++ahead.round;
}

void Sprite::SetDecodeScale(float scale) {
    decode_scale = std::clamp(scale, 0.01F, 1.0F);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, const Bytes& bytes) {
    const std::string file = std::string(path) + ".png";
    const auto scale_for = [](glm::ivec2 own) {
        return static_cast<long long>(own.x) * own.y < kWholeBelow ? 1 : decode_scale.load();
    };
    const glm::ivec2 own = render::PictureSize(bytes);
    const float scale = scale_for(own);
    if (render::IsWholePng(bytes) && !Resources::LoadingAhead()) {
        // A whole PNG file is decoded on a worker, so that loading costs the caller next to nothing; its first
        // drawing or the first look at its pixels takes what the worker made, or decodes it then if none has begun.
        auto sprite = OfSize(std::string(path), own);
        sprite->shared_->scale = scale;
        sprite->shared_->file = file;
        Shared::DecodeAhead(sprite->shared_, bytes);
        return sprite;
    }
    // Other pictures are decoded here and now; so is one loaded ahead of a scene, on a worker already, so that the
    // scene finds its pixels ready, in the card's order, rather than its first frame waiting for them.
    std::string error;
    glm::ivec2 size{};
    render::Image rows = render::DecodeImage(bytes, scale, size, error);
    if (rows.Empty()) {
        log::Error("The picture [" + file + "] can't be read: " + error);
        return nullptr;
    }
    rows.TurnOver();
    auto sprite = OfSize(std::string(path), size);
    sprite->shared_->rows = std::make_shared<const render::Image>(std::move(rows));
    sprite->shared_->scale = scale;
    sprite->shared_->file = file;
    Shared::NoteAhead(sprite->shared_);
    return sprite;
}

void Sprite::DecodeAgainAhead() const {
    Shared& shared = *shared_;
    if (shared.file.empty() || shared.texture.IsLive()) return;
    if (shared.image || shared.rows || shared.decoding.valid()) {
        // Decoded ahead for a scene that did not show it: the change to the one that will must not let them go.
        if (shared.ahead) shared.SpareForNextScene();
        return;
    }
    auto bytes = Resources::ReadFile(shared.file);
    if (!bytes) return;  // drawing it says what became of the file
    Shared::DecodeAhead(shared_, std::move(*bytes));
}

void RegisterSpriteLoader() {
    // A decoder: it may run on other threads.
    Resources::AddLoader<Sprite>(".png", &Sprite::Load, true, [](const Sprite& sprite) { sprite.DecodeAgainAhead(); });
}

}  // namespace engine
