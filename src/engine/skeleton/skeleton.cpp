/*
 * Holds one pose of a skeleton and turns it into quads to draw. Callers change the bones' local
 * values and the slots' colours and attachments, `UpdateWorldTransform` composes the bones' world
 * maps from them, and `Quads` joins those maps with the slots, the skins and the draw order. After
 * a change to a bone, `UpdateWorldTransform` has to run before `Quads`, or the quads show the
 * earlier pose; a change to a slot needs no such step.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/graphics/sprite.h"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    // Bones and slots point into the shared data, which `data_` keeps alive.
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetDrawOrder(const std::vector<int>& order) {
    // An order of another length is ignored. `Quads` indexes the slots with these values, so they
    // must be slot indexes.
    if (order.size() == slots_.size()) draw_order_ = order;
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[index];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = data_->FindSlot(name);
    return index < 0 ? nullptr : &slots_[index];
}

bool Skeleton::SetSkin(std::string_view name) {
    auto skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = std::move(skin);
    return true;
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_) {
        if (const auto* found = skin_->Find(slot, name)) return found;
    }
    return data_->defaultSkin().Find(slot, name);
}

void Skeleton::SetAttachment(int slot, std::string_view name) {
    // The name is not looked up here; one that no skin in use knows makes `Quads` skip the slot.
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots_.size()) slots_[slot].attachment.assign(name);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
    const int index = data_->FindSlot(slot);
    if (index < 0) return false;
    SetAttachment(index, name);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones_) {
        bone.position = bone.data->position;
        bone.rotation = bone.data->rotation;
        bone.scale = bone.data->scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    draw_order_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        slots_[i].attachment = slots_[i].data->attachment;
        draw_order_[i] = static_cast<int>(i);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data.
    for (auto& bone : bones_) {
        const Affine local = Affine::From(bone.position, bone.rotation, bone.scale);
        // A root, whose parent is below 0, has its local map as its world map.
        bone.world = bone.data->parent >= 0 ? bones_[bone.data->parent].world * local : local;
    }
}

const std::vector<Quad>& Skeleton::Quads() {
    quads_.clear();
    const Vec2 page = data_->atlas ? data_->atlas->page()->size() : Vec2(1, 1);
    for (const int index : draw_order_) {
        const Slot& slot = slots_[index];
        const Attachment* attachment = FindAttachment(index, slot.attachment);
        if (!attachment || !attachment->region) continue;
        const AtlasRegion& region = *attachment->region;
        const Affine place =
            bones_[slot.data->bone].world * Affine::From(attachment->position, attachment->rotation, attachment->scale);
        // The picture's pixels, y up, with the pivot at the origin.
        const Vec2 size(region.width, region.height);
        // A picture of 100 by 40 with its pivot at (50, 10) from the top left spans (-50, -30) to
        // (50, 10).
        const Vec2 low{-attachment->pivot.x, attachment->pivot.y - size.y};
        const Vec2 high = low + size;
        Quad& quad = quads_.emplace_back();
        quad.corners = {place.Point(low), place.Point({high.x, low.y}), place.Point(high),
                        place.Point({low.x, high.y})};
        // Regions count y from the page's top and uvs from its bottom: on a page 256 high, a
        // region at y = 2 and 40 high has its lower edge at 214 / 256.
        const Vec2 uv_low = Vec2(region.x, page.y - region.y - region.height) / page;
        const Vec2 uv_high = uv_low + size / page;
        quad.uvs = {uv_low, Vec2(uv_high.x, uv_low.y), uv_high, Vec2(uv_low.x, uv_high.y)};
        quad.color = color * slot.color * attachment->color;
    }
    return quads_;
}

}  // namespace engine::skeleton
