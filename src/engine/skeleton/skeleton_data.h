#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/core/math.h"
#include "engine/skeleton/atlas.h"

namespace engine::skeleton {

class Skeleton;

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vec2 position{};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment;  // shown in the setup pose; empty for none
};

/// A region of the atlas placed on a slot's bone: its pivot (pixels from the region's top left) lies at
/// `position` in the bone's space, turned and scaled there. One skeleton unit is one pixel of the picture.
struct Attachment {
    std::string name;
    const AtlasRegion* region = nullptr;
    Vec2 pivot{};
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color;
};

/// A named set of attachments, each filed under a slot and a name. Skins combine at run time: `Add` copies
/// another skin's entries over this one's, `Remove` takes out the entries that another skin has.
class Skin {
public:
    struct Entry {
        int slot = 0;
        std::string name;
        std::shared_ptr<const Attachment> attachment;
    };

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Entry>& entries() const { return entries_; }

    void Set(int slot, std::string name, std::shared_ptr<const Attachment> attachment);
    const Attachment* Find(int slot, std::string_view name) const;
    void Add(const Skin& other);
    void Remove(const Skin& other);
    void Clear() { entries_.clear(); }

private:
    std::string name_;
    std::vector<Entry> entries_;  // sorted by slot, then name
};

/// How a value moves from one key to the next: straight, holding until the next key, along one of the engine's
/// eases, or along a cubic Bezier curve from (0, 0) to (1, 1) through the control points (x1, y1) and (x2, y2),
/// x being time.
struct Curve {
    enum class Kind { Linear, Stepped, Eased, Bezier };
    Kind kind = Kind::Linear;
    Ease ease = Ease::Linear;
    Vec4 bezier{};

    /// Progress at `t`, both in 0..1; an ease or a Bezier may overshoot.
    float At(float t) const;
};

/// What a timeline changes. Bone values are relative to the setup pose: rotation and position add to it, scale
/// multiplies it.
enum class Property { Rotation, Position, Scale, Attachment, SlotColor, DrawOrder };

struct Key {
    float time = 0;
    /// How the value moves from this key to the next.
    Curve curve;
    Vec4 value{};            // rotation in x; position and scale in x, y; colour in x, y, z, w
    std::string attachment;  // for attachment keys; empty hides the slot
    std::vector<int> order;  // for draw-order keys: slot indexes, back to front
};

struct Timeline {
    Property property = Property::Rotation;
    int target = 0;         // the bone or slot; unused for draw order
    std::vector<Key> keys;  // by time
};

/// A named event and its values; a key of an animation may give other values than the defaults.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct TimedEvent {
    float time = 0;
    EventData data;
};

class Animation {
public:
    std::string name;
    /// Seconds; the last key or event unless the file gives it.
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<TimedEvent> events;  // by time

    /// Whether one of its timelines changes this property of this target.
    bool Keys(Property property, int target) const;

    /// Poses the skeleton at `time` seconds, moving each value `alpha` of the way from where it stands. Timelines
    /// whose property `shared_with` also keys move by `shared_alpha` instead. Attachments and draw order change
    /// only when their weight is at least one half.
    void Apply(Skeleton& skeleton, float time, float alpha, const Animation* shared_with = nullptr,
               float shared_alpha = 1) const;
};

/// A mix duration between two animations, by name.
struct MixData {
    std::string from, to;
    float duration = 0;
};

/// A skeleton as its file describes it: bones (parents before children), slots in setup draw order, skins,
/// events, animations, and the atlas of its pictures. Shared and never changed once read.
class SkeletonData {
public:
    std::string path;
    std::shared_ptr<const Atlas> atlas;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const Skin>> skins;  // the first is "default"
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::vector<MixData> mixes;
    float defaultMix = 0;

    /// Indexes, or -1 when there is none of that name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    std::shared_ptr<const Skin> FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    /// The skin named "default"; never null.
    const Skin& defaultSkin() const { return *skins.front(); }
    /// The named animation's duration in seconds; 0 when there is none.
    float Duration(std::string_view animation) const;
};

/// Gives a picture's pixels, at its own size, by its resource path; null when there is none.
using PictureSource = std::function<std::shared_ptr<const render::Image>(const std::string& path)>;

/// Reads the text of the `.skeleton` file at resource path `path` and packs its pictures, which `pictures` gives
/// by resource path: a region named "head" in a file under "Characters/Cat/" is the picture "Characters/Cat/head".
/// A broken file (bad JSON, an unknown name, a missing attachment or picture) is an error log naming `path` and
/// the place, and a null result.
std::unique_ptr<SkeletonData> ReadSkeletonData(std::string_view path, std::string_view text,
                                               const PictureSource& pictures);

}  // namespace engine::skeleton
