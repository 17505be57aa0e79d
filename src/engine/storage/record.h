#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

// Plain records (structs of public fields) to and from JSON text, through nlohmann's to_json and from_json for the
// type. Converters written for engine::Json (the ordered document) keep their key order; those for nlohmann::json
// (nlohmann's field macros in this version make these) write sorted keys. With the defaulted macros
// (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT) unknown keys are ignored and missing ones keep their defaults.
// A file that defines a record's converters includes <nlohmann/json.hpp>; this header needs only the declarations.
namespace engine::storage {

namespace detail {
bool ReadJson(std::string_view text, const std::function<void(const Json&)>& fill, std::string* error);
std::string WriteJson(const std::function<void(Json&)>& fill);
}  // namespace detail

/// The record in `text`, or nothing when the text is not JSON or does not convert; then `error` (when given) holds
/// the reader's message. Never throws.
template <class T>
std::optional<T> ReadRecord(std::string_view text, std::string* error = nullptr) {
    std::optional<T> record(std::in_place);
    const bool read = detail::ReadJson(
        text, [&record](const auto& json) { json.get_to(*record); }, error);
    if (!read) record.reset();
    return record;
}

/// The record as compact JSON text, keys in the order its to_json writes them (see below); text that is not UTF-8 is
/// replaced character by character with U+FFFD.
template <class T>
std::string WriteRecord(const T& record) {
    constexpr bool ordered = requires(Json & json, const T& value) {
        to_json(json, value);
    };
    return detail::WriteJson([&record](auto& json) {
        if constexpr (ordered) {
            json = record;
        } else {
            // Converters written for the unordered document (nlohmann's field macros make these) give sorted keys.
            json = nlohmann::json(record);
        }
    });
}

}  // namespace engine::storage
