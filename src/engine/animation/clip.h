#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/registry.h"
#include "engine/scene/resources.h"

namespace engine {
class Component;
class Object;
class Sprite;
}  // namespace engine

namespace engine::animation {

struct Property;
struct SpriteProperty;

/// What a clip does past its end: stop there, start again, go back and forth, or stay at the end while still
/// counting as playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

constexpr auto EnumNames(WrapMode) {
    return std::to_array<std::pair<std::string_view, WrapMode>>({{"once", WrapMode::Once},
                                                                 {"loop", WrapMode::Loop},
                                                                 {"pingPong", WrapMode::PingPong},
                                                                 {"clampForever", WrapMode::ClampForever}});
}

/// How a curve runs from one key to the next.
enum class Interpolation { Linear, Constant, Smooth };

struct Key {
    float time = 0;
    float value = 0;
    /// Of the span that starts at this key.
    Interpolation mode = Interpolation::Linear;
    /// Slopes in units per second, arriving and leaving; for smooth spans.
    float in = 0;
    float out = 0;
};

/// One property of the animated object, or of a descendant by a path of names, over time.
struct Curve {
    std::string path;
    const Property* property = nullptr;
    std::vector<Key> keys;

    /// Before the first key its value, after the last key its value.
    float Evaluate(float time) const;
};

/// Pictures shown one after another on the animated object or a descendant: each key holds until the next.
struct SpriteCurve {
    std::string path;
    const SpriteProperty* property = nullptr;
    std::vector<std::pair<float, std::shared_ptr<const Sprite>>> keys;

    /// The last key at or before the time; the first key before it.
    const std::shared_ptr<const Sprite>& Evaluate(float time) const;
};

/// A call at a moment of the clip: a described method, by name, on the animated object's components.
struct FrameEvent {
    float time = 0;
    std::string method;
    Argument argument;
};

/// A keyframe clip, loaded from a `.clip` file (times in seconds):
///
///     {"name": "pour", "length": 1.5, "wrap": "once",
///      "curves": [
///        {"property": "position.y", "keys": [[0, 0], [0.5, 40], [1.5, 0]]},
///        {"path": "Lid", "property": "rotation.z", "interpolation": "smooth",
///         "keys": [{"time": 0, "value": 0, "out": 90}, {"time": 1, "value": 45, "mode": "constant"}]}],
///      "events": [{"time": 0.75, "method": "AddToBowl"}, {"time": 1, "method": "SetFrame", "argument": 2}]}
///
/// A picture property ("Image.sprite", "SpriteRenderer.sprite") takes keys [time, "resource path"].
/// `name` defaults to the file's name; `length` to the last key's or event's time; `wrap` to "once". A key is
/// [time, value] or an object; its `mode` (linear, constant, smooth) defaults to the curve's `interpolation`,
/// itself linear by default. A smooth key without tangents takes them from its neighbours (flat at the ends).
/// Curves of unknown properties are errors that name the file and the place; the rest of the clip still loads.
class Clip {
public:
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<Curve> curves;
    std::vector<SpriteCurve> sprites;
    /// In order of time.
    std::vector<FrameEvent> events;

    /// The clip's own time for a time counted from its start without end, as its wrap mode places it.
    double LocalTime(double time, WrapMode wrap_mode) const;

    /// Reads a clip; null (with the errors logged) when the text is no clip at all.
    static std::shared_ptr<Clip> Parse(std::string_view path, std::string_view text);
};

/// Properties sampled from one or more clips under a root object, blended by weight, then written at once.
class Pose {
public:
    void Add(const Clip& clip, Object& root, double local_time, float weight = 1);
    void Apply() const;
    void Clear() {
        entries_.clear();
        sprites_.clear();
    }

private:
    struct Entry {
        Object* object;
        const Property* property;
        float sum;
        float weight;
    };
    struct SpriteEntry {
        Object* object;
        const SpriteProperty* property;
        const std::shared_ptr<const Sprite>* sprite;
        float weight;
    };
    std::vector<Entry> entries_;
    /// The heaviest clip's picture wins.
    std::vector<SpriteEntry> sprites_;
};

/// The events passed when a clip's time counted from its start moves from `from` to `to` (forward); with
/// `include_start` an event exactly at `from` counts too. Each event is passed once each time through a cycle.
std::vector<const FrameEvent*> PassedEvents(const Clip& clip, WrapMode wrap, double from, double to,
                                            bool include_start);

/// Calls an event's method on every component of `root` that describes it; none is an error naming the clip.
void Fire(const FrameEvent& event, Object& root, const Clip& clip);

/// An event passed in a step, with the clip it belongs to, which handlers may stop or drop meanwhile.
struct DueEvent {
    std::shared_ptr<const Clip> clip;
    const FrameEvent* event;
};

/// Fires the events in order on the player's object, each guarded, until the player dies.
void FireAll(const std::vector<DueEvent>& due, Component& player);

void AddClipLoader();

}  // namespace engine::animation
