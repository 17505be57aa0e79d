/*
 * Packs separate pictures into one page and finds each of them again by name. `Pack` fetches the
 * pictures first, lays them out with `PackRows` at one power-of-two width after another, keeps the
 * layout whose page has the smallest area, and then copies the pixels. It sorts the regions by
 * name at the end, which the binary search in `FindRegion` relies on.
 */
#include "engine/skeleton/atlas.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <glm/ext/vector_int2.hpp>

#include "engine/graphics/sprite.h"
#include "engine/render/image.h"

namespace engine::skeleton {
namespace {

// Clear pixels between regions, so that filtering at a region's edge reads nothing of its neighbour.
constexpr int kPadding = 2;
constexpr int kMaxPageSize = 4096;

// `picture` indexes the caller's list of names, not the sorted order, so names, sizes and pixels
// can all be looked up with it.
struct Placed {
    std::size_t picture = 0;
    int x = 0, y = 0;
};

// Rounds up: 300 gives 512, 512 stays 512, and 0 gives 1.
int NextPowerOfTwo(int value) {
    int size = 1;
    while (size < value) size *= 2;
    return size;
}

// Rows of pictures, tallest first, each row filled left to right; the page's height, or 0 when a picture is
// wider than the page.
int PackRows(const std::vector<glm::ivec2>& sizes, const std::vector<std::size_t>& order, int width,
             std::vector<Placed>& placed) {
    placed.clear();
    int x = kPadding, y = kPadding, row = 0;
    for (const std::size_t index : order) {
        const glm::ivec2 size = sizes[index];
        if (size.x + 2 * kPadding > width) return 0;
        // At width 64, two pictures 30 wide do not share a row: the first sits at 2 and moves x to
        // 34, and 34 + 30 + 2 is over 64.
        if (x + size.x + kPadding > width) {
            x = kPadding;
            y += row + kPadding;
            row = 0;
        }
        placed.push_back({index, x, y});
        x += size.x + kPadding;
        row = std::max(row, size.y);
    }
    // No pictures at all give 4, not 0, so an empty list still gets a page.
    return y + row + kPadding;
}

}  // namespace

const AtlasRegion* Atlas::FindRegion(std::string_view name) const {
    const auto at = std::lower_bound(regions_.begin(), regions_.end(), name,
                                     [](const AtlasRegion& region, std::string_view key) { return region.name < key; });
    return at != regions_.end() && at->name == name ? &*at : nullptr;
}

std::shared_ptr<const Atlas> Atlas::Pack(
    std::string page_name, const std::vector<std::string>& names,
    const std::function<std::shared_ptr<const render::Image>(const std::string& name)>& picture) {
    std::vector<std::shared_ptr<const render::Image>> pictures;
    std::vector<glm::ivec2> sizes;
    for (const auto& name : names) {
        auto pixels = picture(name);
        if (!pixels) throw std::runtime_error("the picture [" + name + "] is missing");
        sizes.emplace_back(pixels->width, pixels->height);
        pictures.push_back(std::move(pixels));
    }
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps pictures of equal height in the order of `names`, so the same input
    // gives the same page.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a].y > sizes[b].y; });

    // The smallest page of power-of-two sides that holds them all.
    std::vector<Placed> placed, best;
    glm::ivec2 page_size{0, 0};
    long best_area = std::numeric_limits<long>::max();
    for (int width = 64; width <= kMaxPageSize; width *= 2) {
        const int used = PackRows(sizes, order, width, placed);
        if (used == 0) continue;
        const int height = NextPowerOfTwo(used);
        if (height > kMaxPageSize) continue;
        const long area = static_cast<long>(width) * height;
        // On equal areas the narrower page stays, as it was tried first.
        if (area < best_area) {
            best_area = area;
            page_size = {width, height};
            best = placed;
        }
    }
    if (page_size.x == 0)
        throw std::runtime_error("its pictures do not fit on one page of " + std::to_string(kMaxPageSize) +
                                 " pixels square");

    auto atlas = std::make_shared<Atlas>();
    // The page's rows go bottom up, as the card takes them, so that its first drawing turns no copy of them.
    auto rows = std::make_shared<render::Image>(page_size.x, page_size.y, kClear);
    for (const Placed& at : best) {
        const render::Image& source = *pictures[at.picture];
        const glm::ivec2 size = sizes[at.picture];
        for (int row = 0; row < size.y; ++row) {
            // Rows are turned over while copying: on a page 256 high, the top row of a picture
            // placed at y = 2 goes to row 253 and its later rows to lower ones.
            std::memcpy(rows->At(at.x, page_size.y - 1 - at.y - row), source.At(0, row),
                        static_cast<std::size_t>(size.x) * render::Image::kChannels);
        }
        atlas->regions_.push_back({names[at.picture], at.x, at.y, size.x, size.y, false});
    }
    std::sort(atlas->regions_.begin(), atlas->regions_.end(),
              [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    atlas->page_ = Sprite::FromRowsBottomUp(std::move(page_name), std::move(rows));
    return atlas;
}

}  // namespace engine::skeleton
