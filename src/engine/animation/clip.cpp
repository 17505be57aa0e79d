/*
 * Turns the JSON text of a clip into curves, picture curves and events, samples them at a time,
 * and works out which events a step of time passed. Parse reads through helpers that log a problem
 * with its place and return false, so a bad entry is dropped while its neighbours still load.
 * LocalTime maps a time counted from the start to the local time Pose::Add expects, and
 * Pose::Apply then writes the blended values. PassedEvents takes the unwrapped time instead, and
 * FireAll passes due events to Fire one by one. Sampling relies on the time order that reading
 * enforces.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/animation/properties.h"
#include "engine/animation/systems.h"
#include "engine/core/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine::animation {
namespace {

// Fitted compares these with the `argument` kind of a described method, so they must stay in step
// with the numbering used there.
constexpr std::size_t kNoArgument = 0;
constexpr std::size_t kIntArgument = 2;
constexpr std::size_t kFloatArgument = 3;

// Must stand before ReadEnum: inside this unnamed namespace ordinary lookup finds this overload,
// while the WrapMode one in the header is found through its argument's namespace.
constexpr auto EnumNames(Interpolation) {
    return std::to_array<std::pair<std::string_view, Interpolation>>(
        {{"linear", Interpolation::Linear}, {"constant", Interpolation::Constant}, {"smooth", Interpolation::Smooth}});
}

/// Collects the errors of one file, each naming the file and the place.
class Problems {
public:
    explicit Problems(std::string_view path) : path_(path) {}
    void Error(const std::string& place, const std::string& what) const {
        log::Error("clip [" + path_ + "] " + place + ": " + what);
    }

private:
    std::string path_;
};

// Leaves `to` untouched on failure, so a caller that carries on keeps the value it had before. The
// names match exactly, including case.
template <class E>
bool ReadEnum(const Json& value, E& to) {
    if (!value.is_string()) return false;
    for (const auto& [name, option] : EnumNames(E{})) {
        if (name == value.get<std::string>()) {
            to = option;
            return true;
        }
    }
    return false;
}

// A missing key and a value that is not a number are treated alike: both give the fallback, and
// nothing is logged.
float Number(const Json& object, const char* key, float fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}

// Neighbours give a smooth key its slope where the file gives none; the ends stay flat.
void AutoTangents(std::vector<Key>& keys, const std::vector<std::pair<bool, bool>>& given) {
    // For keys (0, 0), (1, 10) and (2, 40) the middle slope is (40 - 0) / (2 - 0) = 20 units per
    // second, and both ends get 0.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < keys.size()) {
            const float span = keys[i + 1].time - keys[i - 1].time;
            // Keys may share a time, so the neighbours can be zero seconds apart; the slope then
            // stays flat instead of dividing by zero.
            if (span > 0) slope = (keys[i + 1].value - keys[i - 1].value) / span;
        }
        if (!given[i].first) keys[i].in = slope;
        if (!given[i].second) keys[i].out = slope;
    }
}

// Fills `curve` step by step and stops at the first problem, so after a false return it may be
// half filled and the caller has to discard it.
bool ReadCurve(const Json& data, Curve& curve, const std::string& place, const Problems& problems) {
    if (!data.is_object()) {
        problems.Error(place, "a curve is an object");
        return false;
    }
    curve.path = data.value("path", std::string());
    const auto property = data.value("property", std::string());
    curve.property = Properties::Find(property);
    if (!curve.property) {
        problems.Error(place, "unknown property [" + property + "]");
        return false;
    }
    auto mode = Interpolation::Linear;
    // `data` is const, and operator[] on a const object needs the key to exist, hence the contains
    // test first.
    if (data.contains("interpolation") && !ReadEnum(data["interpolation"], mode)) {
        problems.Error(place, "unknown interpolation " + data["interpolation"].dump());
        return false;
    }
    const auto keys = data.find("keys");
    // A curve without keys is refused here because Parse reads keys.back() on each curve it
    // accepts.
    if (keys == data.end() || !keys->is_array() || keys->empty()) {
        problems.Error(place, "a curve needs a list of keys");
        return false;
    }
    // Runs parallel to curve.keys: whether the file itself gave the arriving and the leaving
    // slope. A written 0 must stay 0, and the number alone could not tell it from a missing one.
    std::vector<std::pair<bool, bool>> given;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& item = (*keys)[i];
        const std::string key_place = place + ".keys[" + std::to_string(i) + "]";
        Key key;
        // The curve's interpolation is the starting value; an object key may override it below
        // with its own mode.
        key.mode = mode;
        bool has_in = false;
        bool has_out = false;
        if (item.is_array() && item.size() == 2 && item[0].is_number() && item[1].is_number()) {
            key.time = item[0].get<float>();
            key.value = item[1].get<float>();
        } else if (item.is_object() && item.contains("time") && item.contains("value")) {
            key.time = Number(item, "time", 0);
            key.value = Number(item, "value", 0);
            has_in = item.contains("in");
            has_out = item.contains("out");
            key.in = Number(item, "in", 0);
            key.out = Number(item, "out", 0);
            if (item.contains("mode") && !ReadEnum(item["mode"], key.mode)) {
                problems.Error(key_place, "unknown mode " + item["mode"].dump());
                return false;
            }
        } else {
            problems.Error(key_place, "a key is [time, value] or {\"time\", \"value\"}, not " + item.dump());
            return false;
        }
        // Evaluate searches by halves and needs keys in order. Equal times are allowed and make a
        // jump: with (0, 0), (1, 5), (1, 9), (2, 9) the value climbs towards 5 and is 9 from time
        // 1 on.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) {
            problems.Error(key_place, "keys go in order of time");
            return false;
        }
        curve.keys.push_back(key);
        given.emplace_back(has_in, has_out);
    }
    // Has to wait until the keys are all read, since a slope needs the key after it as well.
    AutoTangents(curve.keys, given);
    return true;
}

bool ReadSpriteCurve(const Json& data, const SpriteProperty& property, SpriteCurve& curve, const std::string& place,
                     const Problems& problems) {
    curve.path = data.value("path", std::string());
    // Keeps a pointer to the property, not a copy, so the property must outlive the curve.
    curve.property = &property;
    const auto keys = data.find("keys");
    // SpriteCurve::Evaluate takes keys.front() without checking, so an empty list must not get
    // through.
    if (keys == data.end() || !keys->is_array() || keys->empty()) {
        problems.Error(place, "a curve needs a list of keys");
        return false;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& item = (*keys)[i];
        const std::string key_place = place + ".keys[" + std::to_string(i) + "]";
        if (!item.is_array() || item.size() != 2 || !item[0].is_number() || !item[1].is_string()) {
            problems.Error(key_place, "a picture key is [time, \"resource path\"], not " + item.dump());
            return false;
        }
        const float time = item[0].get<float>();
        if (!curve.keys.empty() && time < curve.keys.back().first) {
            problems.Error(key_place, "keys go in order of time");
            return false;
        }
        const auto path = item[1].get<std::string>();
        // Pictures are loaded while the clip is being read, and the keys share ownership of them.
        // One that fails to load drops the whole curve, not just its key.
        auto sprite = Resources::Load<Sprite>(path);
        if (!sprite) {
            problems.Error(key_place, "no picture [" + path + "]");
            return false;
        }
        curve.keys.emplace_back(time, std::move(sprite));
    }
    return true;
}

bool ReadEvent(const Json& data, FrameEvent& event, const std::string& place, const Problems& problems) {
    if (!data.is_object() || !data.contains("method") || !data["method"].is_string()) {
        problems.Error(place, "an event is {\"time\", \"method\", \"argument\"}");
        return false;
    }
    event.time = Number(data, "time", 0);
    event.method = data["method"].get<std::string>();
    const auto argument = data.find("argument");
    // Without an argument, or with null, the event keeps the default one and is still valid.
    if (argument == data.end() || argument->is_null()) return true;
    if (argument->is_boolean()) {
        // The integer test has to come before the general number test, which integers pass too: 2
        // is stored as an int, 2.0 as a float.
        event.argument = argument->get<bool>();
    } else if (argument->is_number_integer()) {
        event.argument = argument->get<int>();
    } else if (argument->is_number()) {
        event.argument = argument->get<float>();
    } else if (argument->is_string()) {
        event.argument = argument->get<std::string>();
    } else {
        problems.Error(place, "an event's argument is a bool, a number or a text");
        return false;
    }
    return true;
}

// Numbers in a file are whole or not by how they are written; a method's own kind decides.
Argument Fitted(const Argument& argument, std::size_t kind) {
    // Lets a file write 2 for a method that takes a float.
    if (kind == kFloatArgument && std::holds_alternative<int>(argument)) {
        return static_cast<float>(std::get<int>(argument));
    }
    if (kind == kIntArgument && std::holds_alternative<float>(argument)) {
        // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        return static_cast<int>(std::lround(std::get<float>(argument)));
    }
    // A method that takes nothing drops whatever the file gave; the remaining mismatches pass
    // through unchanged to CallMethod.
    if (kind == kNoArgument) return std::monostate{};
    return argument;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // These two returns also guarantee that the search below finds a key with another one before
    // it, so neither `next - 1` nor `*next` leaves the list.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    switch (a.mode) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Linear:
            return a.value + (b.value - a.value) * t;
        // A cubic Hermite span. Slopes are per second while t runs from 0 to 1, so they are
        // multiplied by the span. From (0, 0) leaving at 90 to (1, 45) arriving flat, t = 0.5
        // gives 0.125 * 90 + 0.5 * 45 = 33.75.
        case Interpolation::Smooth: {
            const float t2 = t * t;
            const float t3 = t2 * t;
            return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.out + (-2 * t3 + 3 * t2) * b.value +
                   (t3 - t2) * span * b.in;
        }
    }
    return a.value;
}

// Needs at least one key. The result refers into `keys`, so it is valid while the curve lives and
// its keys are unchanged. A time equal to a key's own already shows that key's picture.
const std::shared_ptr<const Sprite>& SpriteCurve::Evaluate(float time) const {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& key) { return t < key.first; });
    return next == keys.begin() ? keys.front().second : (next - 1)->second;
}

double Clip::LocalTime(double time, WrapMode wrap_mode) const {
    // Keeps the divisions below away from a zero length.
    if (length <= 0) return 0;
    switch (wrap_mode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(time, 0.0, static_cast<double>(length));
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so negative results are shifted up. With length
            // 1.5, time 4 gives 1 and time -0.5 also gives 1.
            const double local = std::fmod(time, length);
            return local < 0 ? local + length : local;
        }
        case WrapMode::PingPong: {
            // Odd cycles run backwards: with length 2, time 3.5 lies 1.5 into cycle 1 and gives
            // 0.5. Using floor makes this hold before zero as well.
            const double cycle = std::floor(time / length);
            const double local = time - cycle * length;
            return static_cast<long>(cycle) % 2 == 0 ? local : length - local;
        }
    }
    return 0;
}

std::shared_ptr<Clip> Clip::Parse(std::string_view path, std::string_view text) {
    const Problems problems(path);
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    const Json data = Json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        problems.Error("", "not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<Clip>();
    const auto slash = path.rfind('/');
    clip->name = data.value("name", std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    // An unknown wrap mode is logged but does not refuse the clip, which keeps its default mode.
    if (data.contains("wrap") && !ReadEnum(data["wrap"], clip->wrap)) {
        problems.Error("wrap", "unknown wrap mode " + data["wrap"].dump());
    }
    // Latest time among the accepted curves and events; refused ones do not lengthen the clip. It
    // starts at 0, so the fallback length cannot be negative.
    float last = 0;
    if (const auto curves = data.find("curves"); curves != data.end() && curves->is_array()) {
        for (std::size_t i = 0; i < curves->size(); ++i) {
            const Json& item = (*curves)[i];
            const std::string place = "curves[" + std::to_string(i) + "]";
            // Picture properties are looked up first because their keys have another form. An
            // entry that is not an object goes on to ReadCurve, which logs it.
            const auto* sprite_property =
                item.is_object() ? Properties::FindSprite(item.value("property", std::string())) : nullptr;
            if (sprite_property) {
                SpriteCurve curve;
                if (!ReadSpriteCurve(item, *sprite_property, curve, place, problems)) continue;
                last = std::max(last, curve.keys.back().first);
                clip->sprites.push_back(std::move(curve));
                continue;
            }
            Curve curve;
            if (!ReadCurve(item, curve, place, problems)) continue;
            last = std::max(last, curve.keys.back().time);
            clip->curves.push_back(std::move(curve));
        }
    }
    if (const auto events = data.find("events"); events != data.end() && events->is_array()) {
        for (std::size_t i = 0; i < events->size(); ++i) {
            FrameEvent event;
            if (!ReadEvent((*events)[i], event, "events[" + std::to_string(i) + "]", problems)) continue;
            last = std::max(last, event.time);
            clip->events.push_back(std::move(event));
        }
    }
    // PassedEvents walks the events in this order; being stable, the sort lets events at the same
    // time fire in the order written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const FrameEvent& a, const FrameEvent& b) { return a.time < b.time; });
    // A given length wins even when it is shorter than the last key; a curve ending at 1.5 and an
    // event at 2 otherwise give 2.
    clip->length = Number(data, "length", last);
    if (clip->length < 0) {
        problems.Error("length", "a clip's length is not negative");
        clip->length = last;
    }
    return clip;
}

// Adds one clip's share; repeated calls blend clips until Clear. The pose keeps bare pointers to
// objects and to pictures inside the clip, so both must stay alive until Apply is done. Curves
// whose object is not found are skipped silently.
void Pose::Add(const Clip& clip, Object& root, double local_time, float weight) {
    for (const auto& curve : clip.curves) {
        Object* target = root.Find(curve.path);
        if (!target) continue;
        const float value = curve.Evaluate(static_cast<float>(local_time));
        auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.object == target && e.property == curve.property; });
        if (entry == entries_.end()) {
            entries_.push_back({target, curve.property, value * weight, weight});
        } else {
            // Sums are divided by the total weight in Apply: 10 at weight 0.25 and 20 at 0.75 give
            // 17.5. A property that a single clip animates at 0.25 gets its full value, 2.5 / 0.25
            // = 10.
            entry->sum += value * weight;
            entry->weight += weight;
        }
    }
    for (const auto& curve : clip.sprites) {
        Object* target = root.Find(curve.path);
        if (!target) continue;
        // Must stay a reference, because its address is stored in the entry.
        const auto& sprite = curve.Evaluate(static_cast<float>(local_time));
        auto entry = std::find_if(sprites_.begin(), sprites_.end(), [&](const SpriteEntry& e) {
            return e.object == target && e.property == curve.property;
        });
        if (entry == sprites_.end()) {
            // Pictures cannot be averaged, so the greater weight replaces the smaller; on a tie
            // the clip added first stays.
            sprites_.push_back({target, curve.property, &sprite, weight});
        } else if (weight > entry->weight) {
            *entry = {target, curve.property, &sprite, weight};
        }
    }
}

void Pose::Apply() const {
    for (const auto& entry : entries_) {
        // A total weight of zero leaves the property as it is and avoids dividing by zero.
        if (entry.weight > 0) entry.property->set(*entry.object, entry.sum / entry.weight);
    }
    for (const auto& entry : sprites_) entry.property->set(*entry.object, *entry.sprite);
}

std::vector<const FrameEvent*> PassedEvents(const Clip& clip, WrapMode wrap, double from, double to,
                                            bool include_start) {
    // Both ends move by the same slack, so each event still falls in exactly one frame.
    const double low = from + kTimeSlack;
    const double high = to + kTimeSlack;
    // The window excludes its start and includes its end, so with steps 0 to 0.5 and 0.5 to 1 an
    // event at 0.5 belongs to the first. `include_start` reopens the start for a state or clip
    // that has just begun.
    const auto counts = [&](double at) {
        return (at > low || (include_start && at >= from - kTimeSlack)) && at <= high;
    };
    std::vector<const FrameEvent*> passed;
    const double length = clip.length;
    // Without cycles the time may run on past the end, but events beyond the clip's length stay
    // out. A zero length is handled here too, since it cannot be divided by.
    if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever || length <= 0) {
        for (const auto& event : clip.events) {
            if (counts(event.time) && event.time <= length + kTimeSlack) passed.push_back(&event);
        }
        return passed;
    }
    // A long step may touch several cycles: with length 1, going from 0.8 to 2.6 visits cycles 0
    // to 2, and an event at 0.5 passes twice, at 1.5 and 2.5.
    const auto first = static_cast<long>(std::floor(low / length));
    const auto last = static_cast<long>(std::floor(high / length));
    for (long cycle = first; cycle <= last; ++cycle) {
        const double base = static_cast<double>(cycle) * length;
        const bool backwards = wrap == WrapMode::PingPong && cycle % 2 != 0;
        const auto visit = [&](const FrameEvent& event) {
            const double at = base + (backwards ? length - event.time : event.time);
            // Where ping-pong turns, the end of one cycle is the start of the next: count it once.
            if (wrap == WrapMode::PingPong && cycle > first && at == base) return;
            if (counts(at)) passed.push_back(&event);
        };
        // On the way back later events come first, so walking in reverse keeps the result in the
        // order they happen.
        if (backwards) {
            std::for_each(clip.events.rbegin(), clip.events.rend(), visit);
        } else {
            std::for_each(clip.events.begin(), clip.events.end(), visit);
        }
    }
    return passed;
}

void Fire(const FrameEvent& event, Object& root, const Clip& clip) {
    bool received = false;
    // Each component that describes the method is called, with the argument fitted to its own
    // version of it.
    for (auto* component : root.GetAll<Component>()) {
        const auto* method = component->type().FindMethod(event.method);
        if (!method) continue;
        received = true;
        CallMethod(*component, event.method, Fitted(event.argument, method->argument));
    }
    if (!received) {
        log::Error("clip [" + clip.name + "] event [" + event.method + "]: no component of [" + root.Path() +
                   "] has that method");
    }
}

void FireAll(const std::vector<DueEvent>& due, Component& player) {
    // A handler may destroy the player, so this reference is tested before each event, ahead of
    // any use of `player`. The shared clip in each DueEvent keeps its event pointer valid even if
    // the player lets go of the clip.
    const Ref<Component> alive(&player);
    for (const DueEvent& one : due) {
        if (!alive) return;
        World::Guard([&] { Fire(*one.event, player.object(), *one.clip); }, "a frame event");
    }
}

void AddClipLoader() {
    Resources::AddLoader<Clip>(".clip", [](std::string_view path, const Bytes& bytes) {
        // The text is a view of the loaded bytes, not a copy; Parse keeps no view of it once it
        // returns.
        return Clip::Parse(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
    // The pictures of a clip that a scene plays are read ahead with the scene's own.
    SceneManager::ReadNamesInside(".clip");
}

}  // namespace engine::animation
