#include "engine/graphics/backdrop.h"

#include <algorithm>
#include <optional>

#include "engine/render/renderer.h"

namespace engine {
namespace {

// A back is kept once its draws cover more pixels than this many screens: copying the picture costs about one.
constexpr double kScreensWorthKeeping = 1;

/// Whether `cuts` has the same cut: the same commands before the same place.
bool Has(const std::vector<DrawList::Cut>& cuts, const DrawList::Cut& cut) {
    const auto at = std::lower_bound(cuts.begin(), cuts.end(), cut.end,
                                     [](const DrawList::Cut& c, std::size_t end) { return c.end < end; });
    return at != cuts.end() && at->end == cut.end && at->digest == cut.digest;
}

}  // namespace

void Backdrop::Draw(const DrawList& list, render::Renderer& renderer, glm::ivec2 viewport, Color clear) {
    std::vector<DrawList::Cut> cuts = list.Cuts(viewport);
    const double screen = static_cast<double>(viewport.x) * viewport.y;
    // The longest back that the last frame began with too, and that is worth keeping.
    std::optional<DrawList::Cut> still;
    for (const DrawList::Cut& cut : cuts) {
        if (cut.pixels > kScreensWorthKeeping * screen && Has(last_, cut)) still = cut;
    }
    bool shown = picture_ && picture_.Size() == viewport && Has(cuts, shown_);
    // A picture still in use is drawn again to hold more only when that saves more than a screen a frame: a part
    // just behind the moving one is often still for a frame and moving the next.
    if (still && (!shown || still->pixels - shown_.pixels > kScreensWorthKeeping * screen)) {
        if (!picture_ || picture_.Size() != viewport) picture_ = render::RenderTarget::Create(viewport);
        shown = static_cast<bool>(picture_);
        if (shown) {
            renderer.BeginPicture(picture_, clear);
            list.Send(renderer, 0, still->end);
            renderer.EndFrame();
            shown_ = *still;
        }
    }
    last_ = std::move(cuts);

    renderer.BeginFrame(viewport, clear);
    kept_last_frame_ = shown && renderer.CopyPicture(picture_) ? shown_.end : 0;
    if (kept_last_frame_ == 0) picture_ = {};  // the back moves: its picture is of no more use
    list.Send(renderer, kept_last_frame_);
    renderer.EndFrame();
}

void Backdrop::Release() {
    picture_ = {};
    shown_ = {};
    last_.clear();
    kept_last_frame_ = 0;
}

}  // namespace engine
