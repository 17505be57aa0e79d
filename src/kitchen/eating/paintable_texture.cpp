/*
 * Lets a pointer press stamp a brush into a picture kept in memory and shows the result on the
 * object's RawImage. Paint source and brush must be set first; the source and a shape may also
 * come from a background job, which OnUpdate collects. A press becomes a pixel position, Paint
 * works the stamp into the working picture, and just the touched block is sent to the texture.
 * Positions count from the bottom-left corner while image rows are numbered from the top, so rows
 * are flipped wherever pixels are read or written.
 */
#include "kitchen/eating/paintable_texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace kitchen {
namespace {

using engine::render::Image;
using Pixel = std::array<float, 4>;

// Pixels addressed from the bottom-left corner, as texture positions count.
Pixel Get(const Image& image, int column, int row) {
    const std::uint8_t* at = image.At(column, image.height - 1 - row);
    return {at[0] / 255.0F, at[1] / 255.0F, at[2] / 255.0F, at[3] / 255.0F};
}

void Put(Image& image, int column, int row, const Pixel& pixel) {
    std::uint8_t* at = image.At(column, image.height - 1 - row);
    for (int c = 0; c < 4; ++c) at[c] = static_cast<std::uint8_t>(std::lround(std::clamp(pixel[c], 0.0F, 1.0F) * 255));
}

// True only when all four bytes are zero. A pixel with alpha 0 but some colour doesn't count, and
// Paint treats the two differently.
bool IsClear(const Image& image, int column, int row) {
    const std::uint8_t* at = image.At(column, image.height - 1 - row);
    return at[0] == 0 && at[1] == 0 && at[2] == 0 && at[3] == 0;
}

Pixel Lerp(const Pixel& a, const Pixel& b, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    Pixel out{};
    for (int c = 0; c < 4; ++c) out[c] = a[c] + (b[c] - a[c]) * t;
    return out;
}

Pixel Sample(const Image& image, float u, float v) {
    // Pixel centres lie at half positions: in a picture 4 wide, u 0.5 gives x 1.5, an equal mix of
    // columns 1 and 2. The clamp keeps edge samples inside the picture.
    const float x = std::clamp(u * static_cast<float>(image.width) - 0.5F, 0.0F, static_cast<float>(image.width - 1));
    const float y = std::clamp(v * static_cast<float>(image.height) - 0.5F, 0.0F, static_cast<float>(image.height - 1));
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, image.width - 1);
    const int y1 = std::min(y0 + 1, image.height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    return Lerp(Lerp(Get(image, x0, y0), Get(image, x1, y0), fx), Lerp(Get(image, x0, y1), Get(image, x1, y1), fx), fy);
}

// Where a stamp of `brush` pixels at `start` lands in a picture of `limit` pixels along one axis.
struct Span {
    int at = 0;     // first pixel in the picture
    int from = 0;   // first pixel of the brush
    int count = 0;  // pixels of the block
};

// A start of -3 with a brush of 8 gives {0, 3, 5}: the first 3 brush pixels are cut off. At 95 of
// 100 the same brush keeps 5. A stamp wholly outside gives a count of zero or less, which the
// caller must check.
Span Clip(int start, int brush, int limit) {
    if (start < 0) {
        const int count = brush + start;
        return {0, brush - count, std::min(count, limit)};
    }
    return {start, 0, start > limit - brush ? limit - start : brush};
}

}  // namespace

void PaintableTexture::Describe(engine::Type<PaintableTexture>& /*type*/) {}

void PaintableTexture::OnCreated() {
    rect_ = dynamic_cast<engine::RectTransform*>(&transform());
    rawImage_ = object().Get<engine::ui::RawImage>();
}

void PaintableTexture::OnUpdate() {
    const auto& events = engine::World::Current().input().events();
    if (paintOn_.valid()) {
        const bool pressed = std::any_of(events.begin(), events.end(), [](const auto& event) {
            return event.finger <= 1 && event.kind == engine::platform::EventKind::PointerDown;
        });
        // Taken before the events are handled, so that a press in this same frame paints on the
        // new pictures. A press takes them even when the job isn't done yet.
        if (pressed || paintOn_.done()) TakePaintOn();
    }
    for (const auto& event : events) {
        // The mouse, or the first finger of a touch screen.
        if (event.finger > 1) continue;
        if (event.kind == engine::platform::EventKind::PointerDown) {
            const float screenHeight = engine::World::Current().screenSize().y;
            // Event positions count down from the top, painting counts up from the bottom: y 200
            // on a screen 1080 high becomes 880.
            OnPointerDown({event.position.x, screenHeight - event.position.y});
        } else if (event.kind == engine::platform::EventKind::PointerUp) {
            isEdited_ = false;
        }
    }
}

void PaintableTexture::OnPointerDown(engine::Vec2 screen) {
    if (!hasBrush_) {
        engine::log::Error("Please use SetBrush first.");
        return;
    }
    if (rect_) imageLeftCorner_ = rect_->WorldRect().min;
    lossyScale_ = transform().lossyScale();
    const engine::Vec2 at = GetUVPosition(screen);
    Paint(at.x, at.y);
}

// Gives picture pixels, not 0..1 coordinates: with the corner at 100 and a scale of 2, screen x
// 300 is pixel 100. The scale must not be zero.
engine::Vec2 PaintableTexture::GetUVPosition(engine::Vec2 screen) const {
    return {(screen.x - imageLeftCorner_.x) / lossyScale_.x, (screen.y - imageLeftCorner_.y) / lossyScale_.y};
}

// Doesn't touch the working picture. Paint clips to this size, so the two have to match.
void PaintableTexture::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    if (rect_) rect_->SetSize({static_cast<float>(width), static_cast<float>(height)});
}

void PaintableTexture::SetTexture(const Image& source) {
    paintFrom_ = source;
    if (width_ == 0 || height_ == 0) SetSize(source.width, source.height);
    CreateProperTextureIfNeeded();
}

void PaintableTexture::SetColor(engine::Color color) {
    if (width_ == 0 || height_ == 0) {
        engine::log::Error("Please use SetSize or SetTexture first.");
        return;
    }
    paintFrom_ = Image(width_, height_, color);
    CreateProperTextureIfNeeded();
}

void PaintableTexture::CreateProperTextureIfNeeded() {
    // An existing working picture is kept, so a new paint source or colour doesn't wipe out what
    // was painted.
    if (!working_.Empty()) return;
    working_ = Image(width_, height_, CLEAR_COLOR);
    Show();
}

void PaintableTexture::SetBrush(const Image& brush, float scale, float angle) {
    Image made = brush;
    if (scale != 1) {
        // Sizes are cut to whole pixels: 15 at scale 0.5 becomes 7.
        made = ScaleTexture(made, static_cast<int>(static_cast<float>(brush.width) * scale),
                            static_cast<int>(static_cast<float>(brush.height) * scale));
    }
    // Rotation comes after scaling and keeps the brush's width and height, so corners turned
    // outside them are lost.
    if (angle != 0) made = RotateTexture(made, angle);
    brush_ = std::move(made);
    hasBrush_ = !brush_.Empty();
}

void PaintableTexture::PaintOnLater(engine::BackgroundJob<PaintOnPictures> pictures, engine::Vec2 offset) {
    paintOn_ = std::move(pictures);
    paintOnOffset_ = offset;
}

void PaintableTexture::TakePaintOn() {
    const PaintOnPictures pictures = paintOn_.Take();
    SetSize(pictures.paint.width, pictures.paint.height);
    // The shape goes first: it fills the working picture, so SetTexture below changes only the
    // paint source.
    if (!pictures.shape.Empty()) SetTextureToPaintOn(pictures.shape, pictures.paint, paintOnOffset_);
    SetTexture(pictures.paint);
}

void PaintableTexture::SetTextureToPaintOn(const Image& shape, const Image& paint, engine::Vec2 offset) {
    // Whole bytes are moved here, never blended, so the work is done on them directly.
    working_ = Image(width_, height_);
    // Centres the shape, then shifts it by the offset. Halves round to the even number in the
    // default rounding mode: a shape 61 wide in 100 gives 19.5, so 20.
    const int left = static_cast<int>(std::nearbyint(static_cast<float>(width_ - shape.width) * 0.5F + offset.x));
    const int bottom = static_cast<int>(std::nearbyint(static_cast<float>(height_ - shape.height) * 0.5F + offset.y));
    for (int row = 0; row < shape.height; ++row) {
        const int y = bottom + row;
        if (y < 0 || y >= height_) continue;
        for (int column = 0; column < shape.width; ++column) {
            const int x = left + column;
            if (x >= 0 && x < width_) {
                std::copy_n(shape.At(column, shape.height - 1 - row), Image::kChannels,
                            working_.At(x, height_ - 1 - y));
            }
        }
    }
    // Outside the shape the paint picture waits, invisible; the shape itself becomes exactly clear.
    if (working_.Empty()) return Show();
    // The bottom-left pixel stands for the background. It is copied out because the loop
    // overwrites that very pixel first.
    std::array<std::uint8_t, Image::kChannels> reference{};
    std::copy_n(working_.At(0, height_ - 1), Image::kChannels, reference.begin());
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            std::uint8_t* here = working_.At(column, height_ - 1 - row);
            const bool outside = std::equal(reference.begin(), reference.end(), here) || here[3] == 0;
            if (outside && column < paint.width && row < paint.height) {
                std::copy_n(paint.At(column, paint.height - 1 - row), 3, here);
                here[3] = 0;
            } else {
                std::fill_n(here, Image::kChannels, 0);
            }
        }
    }
    Show();
}

void PaintableTexture::Paint(float x, float y) {
    if (working_.Empty() || brush_.Empty()) return;
    const int bw = brush_.width;
    const int bh = brush_.height;
    // Centres the brush on the point: at x 10 a brush 5 wide starts at floor(7.5) = 7 and covers 7
    // to 11.
    const int column = static_cast<int>(std::floor(x - static_cast<float>(bw) / 2));
    const int row = static_cast<int>(std::floor(y - static_cast<float>(bh) / 2));
    if (column < -bw || row < -bh || column > width_ || row > height_) return;
    const Span across = Clip(column, bw, width_);
    const Span up = Clip(row, bh, height_);
    if (across.count <= 0 || up.count <= 0) return;

    for (int j = 0; j < up.count; ++j) {
        for (int i = 0; i < across.count; ++i) {
            const int px = across.at + i;
            const int py = up.at + j;
            const Pixel brush = Get(brush_, across.from + i, up.from + j);
            const float t = brush[3] * brushStrength_;
            const Pixel here = Get(working_, px, py);
            switch (mode_) {
                case Mode::PaintTexture: {
                    const bool inPicture = px < paintFrom_.width && py < paintFrom_.height;
                    const Pixel source = inPicture ? Get(paintFrom_, px, py) : here;
                    // An exactly clear pixel is blended by the brush's alpha and strength and
                    // marks the press as an edit; any other takes the source outright, whatever t
                    // is.
                    if (IsClear(working_, px, py)) {
                        isEdited_ = true;
                        Put(working_, px, py, Lerp(here, source, t));
                    } else {
                        Put(working_, px, py, source);
                    }
                    break;
                }
                case Mode::PaintBrush:
                    Put(working_, px, py, Lerp(here, brush, t));
                    break;
                case Mode::Erase:
                    // Erasing moves towards white with alpha 0, so a fully erased pixel is
                    // invisible but not clear in the sense of IsClear.
                    Put(working_, px, py, Lerp(here, {1, 1, 1, 0}, t));
                    break;
            }
        }
    }
    Upload(across.at, up.at, across.count, up.count);
}

void PaintableTexture::Show() {
    texture_ = std::make_shared<engine::render::Texture>(engine::render::Texture::FromImage(working_));
    if (rawImage_) rawImage_->SetTexture(texture_);
    engine::World::Current().SetDirty();
}

void PaintableTexture::Upload(int column, int row, int width, int height) {
    if (!texture_ || !texture_->IsLive()) return;
    Image block(width, height);
    // Finds the block's top row as the image numbers it: height 100, row 10 and a block 20 high
    // give 100 - 30 = 70.
    const int top = working_.height - (row + height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(working_.At(column, top + y), static_cast<std::size_t>(width) * Image::kChannels, block.At(0, y));
    }
    texture_->Update({column, top}, block);
    engine::World::Current().SetDirty();
}

Image PaintableTexture::ScaleTexture(const Image& source, int width, int height) {
    Image scaled(width, height);
    for (int i = 0; i < width * height; ++i) {
        const int column = i % width;
        const int row = i / width;
        Put(scaled, column, row,
            Sample(source, static_cast<float>(column) / static_cast<float>(width),
                   static_cast<float>(row) / static_cast<float>(height)));
    }
    return scaled;
}

// Goes over the target pixels and looks up where each came from, so turning leaves no gaps between
// them. Positive angles turn counter-clockwise: at 90 degrees in a 5 by 5 picture, column 4, row 2
// reads column 2, row 0.
Image PaintableTexture::RotateTexture(const Image& origin, float degrees) {
    const double phi = static_cast<double>(degrees) * 0.017453292;
    const int w = origin.width;
    const int h = origin.height;
    Image rotated(w, h);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const double dy = r - h / 2;
            const double dx = c - w / 2;
            const int sourceRow = static_cast<int>(std::cos(phi) * dy - std::sin(phi) * dx + h / 2);
            const int sourceColumn = static_cast<int>(std::sin(phi) * dy + std::cos(phi) * dx + w / 2);
            if (sourceRow >= 0 && sourceRow < h && sourceColumn >= 0 && sourceColumn < w) {
                Put(rotated, c, r, Get(origin, sourceColumn, sourceRow));
            }
        }
    }
    return rotated;
}

}  // namespace kitchen
