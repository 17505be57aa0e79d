#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <array>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

/// A bone's pose: local values relative to its parent, and `world`, the map from its space to the skeleton's
/// (set by `UpdateWorldTransform`).
struct Bone {
    const BoneData* data = nullptr;
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Affine world;
};

struct Slot {
    const SlotData* data = nullptr;
    Color color;
    /// The attachment's name, looked up in the skin each time it is drawn; empty shows nothing.
    std::string attachment;
};

/// One attachment as it is drawn: corners bottom left, bottom right, top right, top left in the skeleton's space,
/// with their places on the atlas page (y up, as sprites have them) and the tint.
struct Quad {
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uvs{};
    Color color;
};

/// One posable instance of a skeleton's data. Attachments are found in the current skin, then in the default
/// skin, so swapping skins swaps every attachment of the same name at once.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    /// Slot indexes, back to front.
    const std::vector<int>& drawOrder() const { return draw_order_; }
    void SetDrawOrder(const std::vector<int>& order);

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// The skin in use; null for the default skin alone. A composite skin built by the caller serves as well.
    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    void SetSkin(std::shared_ptr<const Skin> skin) { skin_ = std::move(skin); }
    /// False, leaving the skin as it was, when the data has no skin of that name.
    bool SetSkin(std::string_view name);

    /// The attachment of that name for a slot, in the current skin or else the default skin.
    const Attachment* FindAttachment(int slot, std::string_view name) const;
    void SetAttachment(int slot, std::string_view name);
    /// By names; false when there is no such slot.
    bool SetAttachment(std::string_view slot, std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    /// Colours, attachments and draw order.
    void SetSlotsToSetupPose();

    /// Composes every bone's world map from its local pose and its parent's.
    void UpdateWorldTransform();

    /// A tint over every slot.
    Color color;

    /// The visible attachments as quads in draw order, in the skeleton's space, from the last world transform.
    /// The list is reused: it stays valid until the next call.
    const std::vector<Quad>& Quads();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> draw_order_;
    std::vector<Quad> quads_;
};

}  // namespace engine::skeleton
