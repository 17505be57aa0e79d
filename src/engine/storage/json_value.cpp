/*
 * Turns parsed JSON into nested JsonValue objects and looks up entries in them. Parse hands the
 * parsed document to From, which calls itself for each array item and object member, so the result
 * owns copies and does not depend on the document.
 */
#include "engine/storage/json_value.h"

#include <nlohmann/json.hpp>

namespace engine::storage {

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
    try {
        return From(Json::parse(text));
    } catch (const nlohmann::json::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

JsonValue JsonValue::From(const Json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return json.get<bool>();
        case nlohmann::json::value_t::number_integer:
            return json.get<std::int64_t>();
        // Integers beyond the signed range do not fit the integer kind; they keep their size as doubles.
        case nlohmann::json::value_t::number_unsigned:
            // The parser marks an integer without a minus sign as unsigned, so 5 arrives here and
            // becomes an int64, while 9223372036854775808 is one too large and becomes a double.
            if (json.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) return json.get<std::int64_t>();
            return json.get<double>();
        case nlohmann::json::value_t::number_float:
            return json.get<double>();
        case nlohmann::json::value_t::string:
            return json.get<std::string>();
        case nlohmann::json::value_t::array: {
            List list;
            list.reserve(json.size());
            for (const auto& item : json) list.push_back(From(item));
            return list;
        }
        case nlohmann::json::value_t::object: {
            Dictionary dictionary;
            for (const auto& [key, item] : json.items()) dictionary.insert_or_assign(key, From(item));
            return dictionary;
        }
        default:
            return {};
    }
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const auto* dictionary = As<Dictionary>();
    if (!dictionary) return nullptr;
    const auto found = dictionary->find(key);
    // A key holding null gives a pointer to a missing value, unlike an absent key, which gives a
    // null pointer.
    return found == dictionary->end() ? nullptr : &found->second;
}

}  // namespace engine::storage
