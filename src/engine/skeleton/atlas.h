#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}
namespace engine::render {
struct Image;
}

namespace engine::skeleton {

/// One picture in an atlas page. `x` and `y` are pixels from the page's top left corner, as in the page's file;
/// a rotated region lies turned a quarter clockwise, with `width` and `height` those of the upright picture.
struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
};

/// The pictures of a skeleton packed into one page, so that a whole skeleton draws with one texture.
class Atlas {
public:
    /// The page: one picture holding every region.
    const std::shared_ptr<const Sprite>& page() const { return page_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    /// The region of that name, or null.
    const AtlasRegion* FindRegion(std::string_view name) const;

    /// Packs the named pictures, whose pixels `picture` gives, into one page called `page_name`. A picture that
    /// `picture` cannot give, or pictures too large for one page, are an exception saying which.
    static std::shared_ptr<const Atlas> Pack(
        std::string page_name, const std::vector<std::string>& names,
        const std::function<std::shared_ptr<const render::Image>(const std::string& name)>& picture);

private:
    std::shared_ptr<const Sprite> page_;
    std::vector<AtlasRegion> regions_;  // by name
};

}  // namespace engine::skeleton
