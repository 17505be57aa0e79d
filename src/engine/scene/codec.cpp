/*
 * Holds the parts of scene reading that need the full JSON library: small accessors in the json
 * namespace, the readers for scalars, vectors and colours, and the field loop for described types.
 * The readers report a value of the wrong shape to the ReadContext and return instead of throwing,
 * so one pass can collect several errors. ReadFields connects them to type descriptions: it finds
 * each key's FieldInfo and calls its read function, which leads back to the ReadValue overload for
 * the member's type.
 */
#include "engine/scene/codec.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace json {

bool IsArray(const Json& value) {
    return value.is_array();
}
bool IsObject(const Json& value) {
    return value.is_object();
}
bool IsString(const Json& value) {
    return value.is_string();
}
bool IsNumber(const Json& value) {
    return value.is_number();
}
std::size_t Size(const Json& value) {
    return value.is_array() || value.is_object() ? value.size() : 0;
}
// The index must be below Size(value); the library's at throws for one out of range or for a value
// that is no array.
const Json& At(const Json& value, std::size_t index) {
    return value.at(index);
}
const Json* Member(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    const auto found = value.find(key);
    return found == value.end() ? nullptr : &*found;
}
// The keys are copies, but the pointers lead into value, which must outlive the result. A value
// that is no object gives an empty list.
std::vector<std::pair<std::string, const Json*>> Members(const Json& value) {
    std::vector<std::pair<std::string, const Json*>> members;
    if (!value.is_object()) return members;
    for (const auto& [key, member] : value.items()) members.emplace_back(key, &member);
    return members;
}
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}
std::string Dump(const Json& value) {
    auto text = value.dump();
    // Keeps error messages short when the offending value is a large list or record.
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

}  // namespace json

namespace {

template <class N>
void ReadNumber(N& to, const Json& value, ReadContext& context) {
    if (!value.is_number()) {
        context.Error("a number is needed, not " + json::Dump(value));
        return;
    }
    to = value.get<N>();
}

template <int N>
void ReadFloats(float* to, const Json& value, ReadContext& context) {
    if (!value.is_array() || value.size() != N) {
        context.Error("a list of " + std::to_string(N) + " numbers is needed, not " + json::Dump(value));
        return;
    }
    for (int i = 0; i < N; ++i) {
        if (!value[i].is_number()) {
            context.Error("a number is needed, not " + json::Dump(value[i]));
            return;
        }
        to[i] = value[i].get<float>();
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void ReadValue(bool& to, const Json& value, ReadContext& context) {
    if (!value.is_boolean()) {
        context.Error("true or false is needed, not " + json::Dump(value));
        return;
    }
    to = value.get<bool>();
}
void ReadValue(int& to, const Json& value, ReadContext& context) {
    // The library goes by how a number is written, so 3.0 and 1e3 are refused here just like 3.5.
    if (value.is_number_float()) {
        context.Error("a whole number is needed, not " + json::Dump(value));
        return;
    }
    ReadNumber(to, value, context);
}
void ReadValue(std::int64_t& to, const Json& value, ReadContext& context) {
    if (value.is_number_float()) {
        context.Error("a whole number is needed, not " + json::Dump(value));
        return;
    }
    ReadNumber(to, value, context);
}
void ReadValue(float& to, const Json& value, ReadContext& context) {
    ReadNumber(to, value, context);
}
void ReadValue(double& to, const Json& value, ReadContext& context) {
    ReadNumber(to, value, context);
}
void ReadValue(std::string& to, const Json& value, ReadContext& context) {
    if (!value.is_string()) {
        context.Error("a text is needed, not " + json::Dump(value));
        return;
    }
    to = value.get<std::string>();
}
void ReadValue(Vec2& to, const Json& value, ReadContext& context) {
    ReadFloats<2>(&to.x, value, context);
}
void ReadValue(Vec3& to, const Json& value, ReadContext& context) {
    ReadFloats<3>(&to.x, value, context);
}
void ReadValue(Vec4& to, const Json& value, ReadContext& context) {
    ReadFloats<4>(&to.x, value, context);
}
void ReadValue(Rect& to, const Json& value, ReadContext& context) {
    // Starts from the current values, so that a list refused for its length writes the same
    // rectangle back.
    float numbers[4] = {to.min.x, to.min.y, to.size.x, to.size.y};
    ReadFloats<4>(numbers, value, context);
    to = {{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
}
void ReadValue(Color& to, const Json& value, ReadContext& context) {
    if (value.is_array()) {
        // Three numbers mean an opaque colour: alpha becomes 1 whatever it was before.
        if (value.size() == 3) {
            float rgb[3] = {to.r, to.g, to.b};
            ReadFloats<3>(rgb, value, context);
            to = {rgb[0], rgb[1], rgb[2], 1};
        } else {
            ReadFloats<4>(&to.r, value, context);
        }
        return;
    }
    const auto text = json::Text(value);
    // Both lengths are odd, one for the # and two per channel, so the loop below can read text[i +
    // 1] without a further check. A value that is no string arrives as empty text and fails here.
    const bool shaped = text.size() == 7 || text.size() == 9;
    int bytes[4] = {0, 0, 0, 255};
    bool valid = shaped && text[0] == '#';
    // i / 2 turns the positions 1, 3, 5, 7 into channels 0 to 3. "#ff8000" gives 255, 8 * 16 + 0 =
    // 128 and 0, and alpha keeps its preset 255; a bad digit ends the loop.
    for (std::size_t i = 1; valid && i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        valid = high >= 0 && low >= 0;
        bytes[i / 2] = high * 16 + low;
    }
    if (!valid) {
        context.Error("a colour is written \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], not " + json::Dump(value));
        return;
    }
    to = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}
void ReadValue(Json& to, const Json& value, ReadContext&) {
    to = value;
}

// Only the keys present in the data are read, so the other fields keep the values they had. The
// target must be the kind of pointer that the type's cast expects, as set up in
// Registry::DescribeInto.
void ReadFields(const TypeInfo& type, void* target, const Json& value, ReadContext& context,
                std::initializer_list<std::string_view> skip) {
    if (!value.is_object()) {
        context.Error("a record of fields is needed, not " + json::Dump(value));
        return;
    }
    for (const auto& [key, member] : value.items()) {
        // Skipped keys are passed over silently instead of being reported as unknown.
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const FieldInfo* field = type.FindField(key);
        // Opened before the check for an unknown field, so that this error too carries the key's
        // place.
        ReadContext::Place place(context, "." + key);
        if (!field) {
            context.Error("unknown field");
            continue;
        }
        field->read(target, member, context);
    }
}

}  // namespace engine
