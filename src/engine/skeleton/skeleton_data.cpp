/*
 * Reads a skeleton from JSON into `SkeletonData`, and evaluates its curves, skins and animations
 * in play. `ReadSkeletonData` runs a `Reader`, whose sections go in a fixed order because later
 * ones look up names that earlier ones stored; the pictures are packed last. A fault found in the
 * input is thrown and caught in one place, so the caller gets complete data or null. In play,
 * `Animation::Apply` finds each timeline's value with `Sample` or `Current`, lets `Curve::At`
 * shape the progress between two keys, and blends the result into the `Skeleton` by weight.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

// The `.skeleton` format, JSON:
//   "bones": [{"name", "parent" (a bone listed earlier), "position": [x, y], "rotation" (degrees), "scale"}]
//   "slots": [{"name", "bone", "color", "attachment"}]            setup draw order, back to front
//   "skins": {skin: {slot: {attachment: {"region", "pivot", "position", "rotation", "scale", "color"}}}}
//   "events": {name: {"int", "float", "string"}}
//   "animations": {name: {"duration",
//       "bones": {bone: {"rotation" | "position" | "scale": [keys]}},
//       "slots": {slot: {"attachment" | "color": [keys]}},
//       "drawOrder": [keys whose value lists every slot, back to front],
//       "events": [{"time", "name", "int", "float", "string"} or [time, name]]}}
//   "mixes": [{"from", "to", "duration"}], "defaultMix"
// A key is {"time", "value", "curve"} or [time, value, curve]; the curve, from this key to the next, is "linear"
// (the default), "stepped", an ease's name ("OutBack") or Bezier control points [x1, y1, x2, y2]. A region names a
// picture beside the file (the attachment's own name unless given); the pivot is in the picture's pixels from its
// top left (its centre unless given). Colours are "#rrggbb[aa]". Everything but names may be left out.

namespace engine::skeleton {
namespace {

// Thrown for faults in the file's content, with a message that says where. It derives from
// `std::exception`, so `ReadSkeletonData` catches it together with the errors of the JSON parser
// and of `Atlas::Pack`.
class Broken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result refers into `object`, so it must not outlive the parsed document.
const Json& Need(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw Broken(where + " lacks [" + key + "]");
    return object.at(key);
}

// An absent optional text gives an empty string, which callers treat as "none given". A value that
// is not text is an error even where the key is optional.
std::string Text(const Json& object, const char* key, const std::string& where, bool required = false) {
    if (!object.is_object() || !object.contains(key)) {
        if (required) throw Broken(where + " lacks [" + key + "]");
        return {};
    }
    const Json& value = object.at(key);
    if (!value.is_string()) throw Broken(where + ": [" + key + "] is not text");
    return value.get<std::string>();
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) throw Broken(where + ": a number is needed, not " + value.dump());
    return value.get<float>();
}

// The fallback stands in for an absent key alone; a key that holds null goes to the overload above
// and fails there.
float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    return Number(object.at(key), where + "/" + key);
}

Vec2 Pair(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) throw Broken(where + ": [x, y] is needed, not " + value.dump());
    return {Number(value[0], where), Number(value[1], where)};
}

Vec2 Pair(const Json& object, const char* key, Vec2 fallback, const std::string& where) {
    return object.contains(key) ? Pair(object.at(key), where + "/" + key) : fallback;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ParseColor(const Json& value, const std::string& where) {
    // Anything but text becomes an empty string here, so the length test below rejects it with the
    // same message.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw Broken(where + ": a colour \"#rrggbb[aa]\" is needed, not " + value.dump());
    }
    int channels[4] = {0, 0, 0, 255};
    // Each step reads two digits: for "#ff8000", i runs over 0, 2 and 4 and gives 255, 128 and 0,
    // while alpha keeps its preset 255. Nine characters add a step at 6 that fills alpha.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) throw Broken(where + ": bad colour " + value.dump());
        channels[i / 2] = high * 16 + low;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

Color ParseColor(const Json& object, const char* key, const std::string& where) {
    return object.contains(key) ? ParseColor(object.at(key), where + "/" + key) : Color{};
}

const Json& Members(const Json& parent, const char* key, const std::string& where) {
    // Static, because the function returns a reference that callers loop over after it has
    // returned. With an empty object for an absent key they need no test of their own.
    static const Json empty = Json::object();
    if (!parent.contains(key)) return empty;
    const Json& value = parent.at(key);
    if (!value.is_object()) throw Broken(where + ": [" + key + "] must map names to values");
    return value;
}

const Json& List(const Json& parent, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    if (!parent.contains(key)) return empty;
    const Json& value = parent.at(key);
    if (!value.is_array()) throw Broken(where + ": [" + key + "] must be a list");
    return value;
}

Curve ParseCurve(const Json& json, const std::string& where) {
    Curve curve;
    // Null is what `ParseKeys` passes for a key without a curve, and it gives the default, linear.
    if (json.is_null()) return curve;
    if (json.is_array()) {
        if (json.size() != 4) throw Broken(where + ": a Bezier curve needs [x1, y1, x2, y2]");
        curve.kind = Curve::Kind::Bezier;
        curve.bezier = {Number(json[0], where), Number(json[1], where), Number(json[2], where), Number(json[3], where)};
        // `x` and `z` hold the two control points' x values. `Curve::At` solves for x by
        // bisection, which needs x to rise along the whole curve, and this range ensures that. The
        // y values are free, so a curve may overshoot its end value.
        if (curve.bezier.x < 0 || curve.bezier.x > 1 || curve.bezier.z < 0 || curve.bezier.z > 1) {
            throw Broken(where + ": a Bezier curve's x values must lie in 0..1");
        }
        return curve;
    }
    // A value that is not text keeps its JSON form, so that the error at the end can show it.
    const std::string name = json.is_string() ? json.get<std::string>() : json.dump();
    if (name == "linear") return curve;
    if (name == "stepped") {
        curve.kind = Curve::Kind::Stepped;
        return curve;
    }
    // The names come from the enum itself, so this function keeps no list of eases.
    for (const auto& [ease_name, ease] : EnumNames(Ease{})) {
        if (ease_name == name) {
            curve.kind = Curve::Kind::Eased;
            curve.ease = ease;
            return curve;
        }
    }
    throw Broken(where + ": unknown curve [" + name + "]");
}

// Reads keys, each {"time", "value", "curve"} or [time, value, curve]; `value` turns one key's value into the key.
template <class F>
std::vector<Key> ParseKeys(const Json& keys, const std::string& where, F&& value) {
    if (!keys.is_array()) throw Broken(where + " must be a list of keys");
    std::vector<Key> parsed;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& json = keys[i];
        Key key;
        if (json.is_array()) {
            if (json.empty() || json.size() > 3) throw Broken(at + " must be [time, value] or [time, value, curve]");
            key.time = Number(json[0], at);
            key.curve = json.size() > 2 ? ParseCurve(json[2], at) : Curve{};
            // A value left out reaches `value` as null, and each property decides what that means:
            // rotation, position and scale take it as the setup pose, an attachment as showing
            // nothing, while a colour or a draw order refuses it.
            value(key, json.size() > 1 ? json[1] : Json(), at);
        } else if (json.is_object()) {
            key.time = Number(json, "time", 0, at);
            key.curve = ParseCurve(json.contains("curve") ? json.at("curve") : Json(), at);
            value(key, json.contains("value") ? json.at("value") : Json(), at);
        } else {
            throw Broken(at + " must be a key");
        }
        // `Sample` and `Current` search the keys by bisection, so times must not go back. Equal
        // times are allowed and make a jump: with keys at 0, 1, 1 and 2, time 1 already reads the
        // second key at 1.
        if (!parsed.empty() && key.time < parsed.back().time) throw Broken(at + " comes before the key ahead of it");
        parsed.push_back(std::move(key));
    }
    return parsed;
}

// The folder of a resource path, with its slash: "Characters/Cat/" for "Characters/Cat/rig".
std::string FolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    // A path without a slash has an empty folder, and its pictures are then asked for by their
    // bare names.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Fills the data while walking the JSON. It keeps references to the data and the picture source,
// so both must outlive it. When `Read` throws, the data is left half filled and has to be dropped,
// as `ReadSkeletonData` does.
class Reader {
public:
    Reader(SkeletonData& data, const PictureSource& pictures) : data_(data), pictures_(pictures) {}

    void Read(const Json& root) {
        if (!root.is_object()) throw Broken("the file is not a JSON object");
        // Slots name bones, skins name slots, animations name bones, slots, attachments and
        // events, and mixes name animations, so each section is read after those it refers to.
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        for (const auto& [name, json] : Members(root, "events", "events").items()) {
            EventData event;
            event.name = name;
            const std::string where = "event [" + name + "]";
            if (!json.is_object()) throw Broken(where + " must be an object");
            event.intValue = static_cast<int>(Number(json, "int", 0, where));
            event.floatValue = Number(json, "float", 0, where);
            event.stringValue = Text(json, "string", where);
            data_.events.push_back(std::move(event));
        }
        for (const auto& [name, json] : Members(root, "animations", "animations").items()) {
            ReadAnimation(name, json);
        }
        for (const auto& json : List(root, "mixes", "mixes")) {
            MixData mix{Text(json, "from", "mix", true), Text(json, "to", "mix", true),
                        Number(json, "duration", 0, "mix")};
            CheckAnimation(mix.from, "mix");
            CheckAnimation(mix.to, "mix");
            data_.mixes.push_back(std::move(mix));
        }
        data_.defaultMix = Number(root, "defaultMix", 0, "root");
        // The slots' setup attachments are checked here and not in `ReadSlots`, as the skins they
        // must be found in are read after the slots.
        for (std::size_t i = 0; i < data_.slots.size(); ++i) {
            const auto& slot = data_.slots[i];
            CheckAttachment(static_cast<int>(i), slot.attachment, "slot [" + slot.name + "]");
        }
        PackPictures();
    }

private:
    // `Bone` and `Slot` turn a name into an index or throw, so callers can store the result
    // without testing for -1. Within this class the names hide the structs `Bone` and `Slot`.
    int Bone(const std::string& name, const std::string& where) const {
        const int index = data_.FindBone(name);
        if (index < 0) throw Broken(where + ": no bone [" + name + "]");
        return index;
    }
    int Slot(const std::string& name, const std::string& where) const {
        const int index = data_.FindSlot(name);
        if (index < 0) throw Broken(where + ": no slot [" + name + "]");
        return index;
    }
    void CheckAnimation(const std::string& name, const std::string& where) const {
        if (!data_.FindAnimation(name)) throw Broken(where + ": no animation [" + name + "]");
    }
    // An attachment that a slot shows must be in one of the skins.
    void CheckAttachment(int slot, const std::string& name, const std::string& where) const {
        if (name.empty()) return;
        // One skin with the attachment is enough. While another skin is in use and the default
        // skin lacks it too, the slot just draws nothing.
        for (const auto& skin : data_.skins) {
            if (skin->Find(slot, name)) return;
        }
        throw Broken(where + ": no skin has the attachment [" + name + "] for slot [" + data_.slots[slot].name + "]");
    }

    void PackPictures() {
        const std::string folder = FolderOf(data_.path);
        std::vector<std::string> names;
        for (const auto& [attachment, region] : regions_) names.push_back(region);
        // Several attachments may use one picture, which should be packed once. `std::unique`
        // drops only equal neighbours, so the names are sorted first.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        data_.atlas = Atlas::Pack(data_.path, names, [&](const std::string& name) {
            // The picture is fetched by its full path, but the atlas files it under the bare name,
            // which is what `FindRegion` is given below.
            auto picture = pictures_(folder + name);
            if (!picture) throw Broken("the picture [" + folder + name + "] is missing");
            return picture;
        });
        // `regions_` shares its attachments with the skins, which hold them as const, so what is
        // set here shows in the skins as well. The region pointers lead into the atlas, so they
        // are good for as long as it lives.
        for (const auto& [attachment, region] : regions_) {
            attachment->region = data_.atlas->FindRegion(region);
            // An x below 0 is the mark `ReadSkins` leaves for a pivot not given. The centre can be
            // worked out only now that the picture's size is known: 100 by 40 gives (50, 20).
            if (attachment->pivot.x < 0) {
                attachment->pivot = Vec2(attachment->region->width, attachment->region->height) * 0.5F;
            }
        }
    }

    void ReadBones(const Json& root) {
        const Json& bones = Need(root, "bones", "the file");
        if (!bones.is_array() || bones.empty()) throw Broken("[bones] must list at least one bone");
        for (const auto& json : bones) {
            BoneData bone;
            bone.name = Text(json, "name", "a bone", true);
            const std::string where = "bone [" + bone.name + "]";
            // `FindBone` returns the first match, so a second bone of the same name could not be
            // reached by name.
            if (data_.FindBone(bone.name) >= 0) throw Broken(where + " is listed twice");
            const auto parent = Text(json, "parent", where);
            // The bone itself is not in the list yet, so its parent must be an earlier one. This
            // gives the order that `Skeleton::UpdateWorldTransform` needs, and rules out a bone
            // that is its own ancestor.
            if (!parent.empty()) bone.parent = Bone(parent, where);
            bone.position = Pair(json, "position", {}, where);
            bone.rotation = Number(json, "rotation", 0, where);
            bone.scale = Pair(json, "scale", {1, 1}, where);
            data_.bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& root) {
        // A slot's index is its place in this list. Skins, timelines and draw orders all store
        // that index.
        for (const auto& json : List(root, "slots", "slots")) {
            SlotData slot;
            slot.name = Text(json, "name", "a slot", true);
            const std::string where = "slot [" + slot.name + "]";
            if (data_.FindSlot(slot.name) >= 0) throw Broken(where + " is listed twice");
            slot.bone = Bone(Text(json, "bone", where, true), where);
            slot.color = ParseColor(json, "color", where);
            slot.attachment = Text(json, "attachment", where);
            data_.slots.push_back(std::move(slot));
        }
    }

    void ReadSkins(const Json& root) {
        // Made even when the file has no such skin, so the data has a default skin in any case. An
        // entry called "default" fills this same object.
        auto fallback = std::make_shared<Skin>("default");
        for (const auto& [skin_name, slots] : Members(root, "skins", "skins").items()) {
            auto skin = skin_name == "default" ? fallback : std::make_shared<Skin>(skin_name);
            const std::string where = "skin [" + skin_name + "]";
            if (!slots.is_object()) throw Broken(where + " must map slots to attachments");
            for (const auto& [slot_name, attachments] : slots.items()) {
                const int slot = Slot(slot_name, where);
                if (!attachments.is_object()) throw Broken(where + ": slot [" + slot_name + "] must map names");
                for (const auto& [name, json] : attachments.items()) {
                    const std::string at = where + " attachment [" + name + "]";
                    if (!json.is_object()) throw Broken(at + " must be an object");
                    auto attachment = std::make_shared<Attachment>();
                    attachment->name = name;
                    // The atlas does not exist yet, so a missing pivot is marked with -1 and
                    // replaced in `PackPictures`.
                    attachment->pivot = Pair(json, "pivot", {-1, -1}, at);
                    attachment->position = Pair(json, "position", {}, at);
                    attachment->rotation = Number(json, "rotation", 0, at);
                    attachment->scale = Pair(json, "scale", {1, 1}, at);
                    attachment->color = ParseColor(json, "color", at);
                    std::string region = Text(json, "region", at);
                    if (region.empty()) region = name;
                    // The pointer is copied here and moved into the skin on the next line, so the
                    // order of the two matters. Both then own the same attachment, and
                    // `PackPictures` can still write to it.
                    regions_.emplace_back(attachment, std::move(region));
                    skin->Set(slot, name, std::move(attachment));
                }
            }
            // The default skin is left out here, as it is put at the front after the loop and
            // would otherwise be listed twice.
            if (skin != fallback) data_.skins.push_back(std::move(skin));
        }
        data_.skins.insert(data_.skins.begin(), std::move(fallback));
    }

    void ReadAnimation(const std::string& name, const Json& json) {
        const std::string where = "animation [" + name + "]";
        if (!json.is_object()) throw Broken(where + " must be an object");
        Animation animation;
        animation.name = name;
        // The latest time among the keys and events, used as the duration when the file gives
        // none: keys that end at 0.8 and an event at 1.2 make it 1.2.
        float last = 0;
        const auto add = [&](Property property, int target, std::vector<Key> keys) {
            if (!keys.empty()) last = std::max(last, keys.back().time);
            // An empty list of keys still becomes a timeline; playing it changes nothing, as
            // `Sample` and `Current` find no key in it.
            animation.timelines.push_back({property, target, std::move(keys)});
        };
        for (const auto& [bone_name, properties] : Members(json, "bones", where).items()) {
            const int bone = Bone(bone_name, where);
            for (const auto& [property, keys] : properties.items()) {
                const std::string at = where + " bone [" + bone_name + "] " + property;
                if (property == "rotation") {
                    add(Property::Rotation, bone,
                        ParseKeys(keys, at, [](Key& key, const Json& v, const std::string& w) {
                            key.value.x = v.is_null() ? 0 : Number(v, w);
                        }));
                } else if (property == "position" || property == "scale") {
                    // `Animation::Apply` adds a position to the setup pose but multiplies a scale
                    // into it, so the values that change nothing are (0, 0) and (1, 1).
                    const Vec2 fallback = property == "scale" ? Vec2(1, 1) : Vec2(0, 0);
                    add(property == "scale" ? Property::Scale : Property::Position, bone,
                        ParseKeys(keys, at, [fallback](Key& key, const Json& v, const std::string& w) {
                            const Vec2 pair = v.is_null() ? fallback : Pair(v, w);
                            key.value = Vec4(pair, 0, 0);
                        }));
                } else {
                    throw Broken(at + ": unknown bone property");
                }
            }
        }
        for (const auto& [slot_name, properties] : Members(json, "slots", where).items()) {
            const int slot = Slot(slot_name, where);
            for (const auto& [property, keys] : properties.items()) {
                const std::string at = where + " slot [" + slot_name + "] " + property;
                if (property == "attachment") {
                    add(Property::Attachment, slot,
                        ParseKeys(keys, at, [this, slot](Key& key, const Json& v, const std::string& w) {
                            if (!v.is_null() && !v.is_string()) throw Broken(w + ": an attachment name is needed");
                            // Null becomes an empty name, which hides the slot from this key on.
                            key.attachment = v.is_null() ? std::string() : v.get<std::string>();
                            // Checked while reading, so a misspelt name fails the load instead of
                            // leaving a slot empty in play.
                            CheckAttachment(slot, key.attachment, w);
                        }));
                } else if (property == "color") {
                    add(Property::SlotColor, slot,
                        ParseKeys(keys, at, [](Key& key, const Json& v, const std::string& w) {
                            const Color c = ParseColor(v, w);
                            key.value = Vec4(c.r, c.g, c.b, c.a);
                        }));
                } else {
                    throw Broken(at + ": unknown slot property");
                }
            }
        }
        if (json.contains("drawOrder")) {
            // A draw order concerns the whole skeleton, so the target 0 is a filler that
            // `Animation::Keys` ignores.
            add(Property::DrawOrder, 0,
                ParseKeys(json.at("drawOrder"), where + " drawOrder",
                          [this](Key& key, const Json& v, const std::string& w) {
                              if (!v.is_array() || v.size() != data_.slots.size())
                                  throw Broken(w + ": every slot must be listed");
                              for (const auto& slot : v) {
                                  if (!slot.is_string()) throw Broken(w + ": slot names are needed");
                                  key.order.push_back(Slot(slot.get<std::string>(), w));
                              }
                              // A list of full length, made of known slots and without repeats,
                              // holds each slot exactly once. The test sorts a copy, because the
                              // order in the key is the draw order itself.
                              auto sorted = key.order;
                              std::sort(sorted.begin(), sorted.end());
                              if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
                                  throw Broken(w + ": a slot is listed twice");
                              }
                          }));
        }
        for (const auto& event : List(json, "events", where)) {
            const std::string at = where + " event";
            TimedEvent timed;
            std::string name;
            if (event.is_array() && event.size() == 2 && event[1].is_string()) {
                timed.time = Number(event[0], at);
                name = event[1].get<std::string>();
            } else if (event.is_object()) {
                timed.time = Number(event, "time", 0, at);
                name = Text(event, "name", at, true);
            } else {
                throw Broken(at + " must be [time, name] or an object");
            }
            const EventData* data = data_.FindEvent(name);
            if (!data) throw Broken(at + ": no event [" + name + "]");
            // Starts as a copy of the event's declared values, so that an object in the list
            // replaces only the fields it gives. The [time, name] form keeps them all.
            timed.data = *data;
            if (event.is_object()) {
                timed.data.intValue = static_cast<int>(Number(event, "int", static_cast<float>(data->intValue), at));
                timed.data.floatValue = Number(event, "float", data->floatValue, at);
                // Tested first because `Text` gives an empty string for an absent key, which would
                // wipe out the declared one.
                if (event.contains("string")) timed.data.stringValue = Text(event, "string", at);
            }
            last = std::max(last, timed.time);
            animation.events.push_back(std::move(timed));
        }
        // Unlike keys, events may be listed in any order. The sort is stable, so events at the
        // same time keep their order in the file.
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
        // A duration in the file wins over `last`, whether longer or shorter.
        animation.duration = Number(json, "duration", last, where);
        if (animation.duration < 0) throw Broken(where + ": the duration is negative");
        data_.animations.push_back(std::move(animation));
    }

    SkeletonData& data_;
    const PictureSource& pictures_;
    std::vector<std::pair<std::shared_ptr<Attachment>, std::string>> regions_;  // each attachment's picture
};

// A key's value at `time`, eased by the curve of the key it follows.
template <class F>
void Sample(const std::vector<Key>& keys, float time, F&& use) {
    if (keys.empty()) return;
    // Outside the keys' range the nearest key is held: it is passed as both ends with a progress
    // of 0. Without keys `use` is not called, so the pose keeps its value.
    if (time <= keys.front().time) return use(keys.front(), keys.front(), 0.0F);
    if (time >= keys.back().time) return use(keys.back(), keys.back(), 0.0F);
    // Finds the first key later than `time`. The two tests above make sure that there is one, and
    // that another lies before it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& to = *next;
    const Key& from = *(next - 1);
    const float span = to.time - from.time;
    // With keys at 1 and 3, time 1.5 gives 0.25, which the earlier key's curve then reshapes.
    float t = span > 0 ? (time - from.time) / span : 1.0F;
    use(from, to, from.curve.At(t));
}

// The turn from one angle to another, the short way round.
float Turn(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20. The result lies in -180..180.
    float delta = std::fmod(to - from, 360.0F);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

// The last key at or before `time`, for values that jump.
const Key* Current(const std::vector<Key>& keys, float time) {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    // Before the first key there is no current value; the null tells the caller to leave the pose
    // as it is.
    return next == keys.begin() ? nullptr : &*(next - 1);
}

}  // namespace

// Turns the share of time passed between two keys, 0 to 1, into the share of the way from the
// first value to the second.
float Curve::At(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            // Holds the earlier key's value for the whole span. The change comes when `time`
            // reaches the next key and `Sample` moves on to the pair that starts there.
            return 0;
        case Kind::Eased:
            return Evaluate(ease, t);
        case Kind::Bezier:
            break;
    }
    // x(s) = t is solved by bisection (x rises with s, as both control points lie in 0..1), then y(s) read.
    const auto coordinate = [](float s, float p1, float p2) {
        // One coordinate of a cubic Bezier curve whose ends are fixed at 0 and 1. The first end's
        // term is therefore zero and left out, and the last end's is s * s * s.
        const float u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    float low = 0, high = 1;
    // Each step halves the interval, so 24 of them narrow it to about 0.00000006, close to the
    // precision of a float near 1.
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float mid = (low + high) / 2;
        (coordinate(mid, bezier.x, bezier.z) < t ? low : high) = mid;
    }
    return coordinate((low + high) / 2, bezier.y, bezier.w);
}

void Skin::Set(int slot, std::string name, std::shared_ptr<const Attachment> attachment) {
    // The entries are kept sorted by slot, then by name, and hold each pair once. `Find` searches
    // with the same comparison, so the two must change together.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), std::pair<int, std::string_view>(slot, name),
                                     [](const Entry& e, const std::pair<int, std::string_view>& k) {
                                         return e.slot != k.first ? e.slot < k.first : e.name < k.second;
                                     });
    if (at != entries_.end() && at->slot == slot && at->name == name) {
        at->attachment = std::move(attachment);
        return;
    }
    // `name` is moved only now, because the key of the search above is a view of it. Inserting at
    // the place found keeps the order.
    entries_.insert(at, Entry{slot, std::move(name), std::move(attachment)});
}

// The pointer returned is not an owner: it stays good while this skin, or someone else, holds the
// attachment.
const Attachment* Skin::Find(int slot, std::string_view name) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), std::pair<int, std::string_view>(slot, name),
                                     [](const Entry& e, const std::pair<int, std::string_view>& k) {
                                         return e.slot != k.first ? e.slot < k.first : e.name < k.second;
                                     });
    return at != entries_.end() && at->slot == slot && at->name == name ? at->attachment.get() : nullptr;
}

// Where both skins have the same slot and name, the one from `other` replaces this skin's. The
// attachments themselves are shared, not copied.
void Skin::Add(const Skin& other) {
    for (const auto& entry : other.entries_) Set(entry.slot, entry.name, entry.attachment);
}

// Matches by slot and name and does not compare the attachments. After an `Add`, this therefore
// does not bring back entries that the added skin replaced.
void Skin::Remove(const Skin& other) {
    std::erase_if(entries_, [&](const Entry& entry) { return other.Find(entry.slot, entry.name) != nullptr; });
}

// Tells whether the animation has a timeline for this property of this bone or slot. `Apply` asks
// it of the other animation in a blend to choose the weight.
bool Animation::Keys(Property property, int target) const {
    return std::any_of(timelines.begin(), timelines.end(), [&](const Timeline& timeline) {
        return timeline.property == property && (property == Property::DrawOrder || timeline.target == target);
    });
}

// Blends the animation's pose at `time` into the skeleton's present one: a weight of 1 replaces
// it, and 0 leaves it alone. What `shared_with` animates too takes `shared_alpha` instead of
// `alpha`, so that the caller can weigh it differently. `time` is used as given, without looping.
// Only local bone values and slots are written, so `UpdateWorldTransform` has to follow.
void Animation::Apply(Skeleton& skeleton, float time, float alpha, const Animation* shared_with,
                      float shared_alpha) const {
    // Attachments and draw orders cannot be mixed, so they switch as a whole, at half the weight
    // or more.
    constexpr float kDiscreteWeight = 0.5F;
    for (const auto& timeline : timelines) {
        const float weight =
            shared_with && shared_with->Keys(timeline.property, timeline.target) ? shared_alpha : alpha;
        if (weight <= 0) continue;
        switch (timeline.property) {
            case Property::Rotation: {
                Bone& bone = skeleton.bones()[timeline.target];
                Sample(timeline.keys, time, [&](const Key& a, const Key& b, float t) {
                    // Key angles are offsets from the setup pose and are interpolated as plain
                    // numbers, so keys of 0 and 720 turn the bone round twice.
                    const float target = bone.data->rotation + Lerp(a.value.x, b.value.x, t);
                    // Only the blend with the pose takes the short way: a bone at 350 with a
                    // target of 10 and a weight of 0.5 goes to 360, not back to 180.
                    bone.rotation += Turn(bone.rotation, target) * weight;
                });
                break;
            }
            case Property::Position: {
                Bone& bone = skeleton.bones()[timeline.target];
                Sample(timeline.keys, time, [&](const Key& a, const Key& b, float t) {
                    // Offsets again: a setup x of 10 and a key of 5 give a target of 15, and a
                    // weight of 0.5 takes a bone at 10 to 12.5.
                    const Vec2 target = bone.data->position + Lerp(Vec2(a.value), Vec2(b.value), t);
                    bone.position = Lerp(bone.position, target, weight);
                });
                break;
            }
            case Property::Scale: {
                Bone& bone = skeleton.bones()[timeline.target];
                Sample(timeline.keys, time, [&](const Key& a, const Key& b, float t) {
                    // A scale is a factor on the setup pose: a setup of 2 and a key of 1.5 give 3.
                    const Vec2 target = bone.data->scale * Lerp(Vec2(a.value), Vec2(b.value), t);
                    bone.scale = Lerp(bone.scale, target, weight);
                });
                break;
            }
            case Property::SlotColor: {
                Slot& slot = skeleton.slots()[timeline.target];
                Sample(timeline.keys, time, [&](const Key& a, const Key& b, float t) {
                    // Colour keys are absolute: unlike the bone properties, they replace the
                    // slot's setup colour instead of building on it.
                    const Vec4 value = Lerp(a.value, b.value, t);
                    const Color target{value.x, value.y, value.z, value.w};
                    slot.color = slot.color + (target - slot.color) * weight;
                });
                break;
            }
            case Property::Attachment:
                if (weight < kDiscreteWeight) break;
                // Ahead of the first key the slot keeps what the setup pose or an earlier
                // animation gave it.
                if (const Key* key = Current(timeline.keys, time)) {
                    skeleton.SetAttachment(timeline.target, key->attachment);
                }
                break;
            case Property::DrawOrder:
                if (weight < kDiscreteWeight) break;
                if (const Key* key = Current(timeline.keys, time)) skeleton.SetDrawOrder(key->order);
                break;
        }
    }
}

// The index is the bone's place in `bones`, which matches its place in a `Skeleton`; -1 means that
// there is none.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : skins) {
        if (skin->name() == name) return skin;
    }
    return nullptr;
}

// The pointer leads into `animations`, so it is good only until that list grows. While loading,
// `Reader` just tests it for null.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

// This points into `events` in the same way; `Reader` copies what it finds into the timed event.
const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& event : events) {
        if (event.name == name) return &event;
    }
    return nullptr;
}

// An unknown name gives 0, just like an animation of no length.
float SkeletonData::Duration(std::string_view animation) const {
    const auto* found = FindAnimation(animation);
    return found ? found->duration : 0;
}

std::unique_ptr<SkeletonData> ReadSkeletonData(std::string_view path, std::string_view text,
                                               const PictureSource& pictures) {
    auto data = std::make_unique<SkeletonData>();
    // Set before reading, because `PackPictures` takes the pictures' folder and the page's name
    // from it.
    data->path = std::string(path);
    try {
        // The parsed document lives until the end of this statement, which is enough, as the data
        // keeps copies and no references into it.
        Reader(*data, pictures).Read(Json::parse(text));
    } catch (const std::exception& e) {
        // Faults in the JSON, in its content and in the packing all end here: one line in the log,
        // and the half-filled data is freed on return.
        log::Error("Skeleton [" + std::string(path) + "]: " + e.what());
        return nullptr;
    }
    return data;
}

}  // namespace engine::skeleton
