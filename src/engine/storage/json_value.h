#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/json.h"

namespace engine::storage {

/// A loose JSON document as nested dictionaries and lists, for data whose shape is only known to its reader:
/// objects are text-keyed dictionaries, arrays lists, numbers written without a decimal point or exponent 64-bit
/// integers, other numbers doubles, and null the missing value.
class JsonValue {
public:
    using List = std::vector<JsonValue>;
    using Dictionary = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default;
    JsonValue(bool value) : held_(value) {}
    JsonValue(std::int64_t value) : held_(value) {}
    JsonValue(int value) : held_(std::int64_t{value}) {}
    JsonValue(double value) : held_(value) {}
    JsonValue(std::string value) : held_(std::move(value)) {}
    JsonValue(const char* value) : held_(std::string(value)) {}
    JsonValue(List value) : held_(std::move(value)) {}
    JsonValue(Dictionary value) : held_(std::move(value)) {}

    /// The value of a parsed document; nothing, with the reader's message in `error`, when the text is not JSON.
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);
    /// The same from a document already read.
    static JsonValue From(const Json& json);

    bool IsMissing() const { return std::holds_alternative<std::monostate>(held_); }

    /// The value when it is of kind T (bool, std::int64_t, double, std::string, List, Dictionary), else null.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&held_);
    }

    /// The value under `key` when this is a dictionary that has it, else null.
    const JsonValue* Find(std::string_view key) const;

    bool operator==(const JsonValue&) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Dictionary> held_;
};

}  // namespace engine::storage
