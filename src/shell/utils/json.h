#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/json_value.h"
#include "shell/utils/log.h"

// Typed values out of loose JSON documents (nested dictionaries and lists, `engine::storage::JsonValue`). Every
// failure is logged and answered with the type's default, an empty list or false; nothing throws.
namespace ZeluCore::Utils {

using JsonValue = engine::storage::JsonValue;
using JsonDictionary = JsonValue::Dictionary;
using JsonList = JsonValue::List;

namespace detail {

template <class T>
constexpr std::string_view JsonTypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, JsonDictionary>)
        return "Dictionary";
    else if constexpr (std::is_same_v<T, JsonList>)
        return "List";
    else
        return "object";
}

/// The kind of a value, for messages; empty for the missing value.
std::string_view KindName(const JsonValue& value);
/// The value written as text: numbers as the reader would read them back (3.0 is "3"), the missing value as "".
std::string TextForm(const JsonValue& value);

template <class T>
bool Parse(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, out);
    return !text.empty() && failure == std::errc{} && stop == end;
}

}  // namespace detail

/// One JSON value as T: numbers convert through their text form (the integer 7 is 7.0 as a float, the double 3.0
/// is the int 3, "12" is 12), text takes any value's text form, and every other T takes only a value of its own
/// kind (there is no conversion to bool). `JsonValue` itself takes anything.
template <class T>
T CastValueFromJson(const JsonValue& value) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                         std::is_same_v<T, double>) {
        if constexpr (std::is_same_v<T, std::int64_t>) {
            if (const auto* number = value.As<std::int64_t>()) return *number;
        }
        const std::string text = detail::TextForm(value);
        T parsed{};
        if (detail::Parse(text, parsed)) return parsed;
        if constexpr (std::is_integral_v<T>) {
            SystemLogError("Cant parse to int stringValue[" + text + "]");
        } else {
            SystemLogError("Cant parse to float stringValue[" + text + "]");
        }
        return T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::TextForm(value);
    } else {
        if (const auto* same = value.As<T>()) return *same;
        std::string message = "Wrong type! T[" + std::string(detail::JsonTypeName<T>()) + "] and got type";
        if (!value.IsMissing()) message += " " + std::string(detail::KindName(value));
        SystemLogError(message);
        return T{};
    }
}

/// Walks `keys` through nested dictionaries and converts the last key's value. False, with `result` at T's
/// default, when a key is missing, a step is no dictionary or the value is null; those are logged only when
/// `logErrorIfFailure` is set (a missing dictionary always is). A value that fails its conversion still counts as
/// found: `result` is then the default, after the conversion's own log.
template <class T>
bool TryGetValueFromJsonDictionary(const JsonDictionary* dictionary, bool logErrorIfFailure, T& result,
                                   std::initializer_list<std::string_view> keys) {
    result = T{};
    if (!dictionary) {
        SystemLogError("dictionary is null!");
        return false;
    }
    if (keys.size() == 0) return false;
    const auto fail = [&](const std::string& message) {
        if (logErrorIfFailure) SystemLogError(message);
        return false;
    };
    const JsonDictionary* at = dictionary;
    std::size_t index = 0;
    for (const std::string_view key : keys) {
        const auto found = at->find(key);
        const bool last = ++index == keys.size();
        if (!last) {
            if (found == at->end()) return fail("No key found! key[" + std::string(key) + "]");
            at = found->second.As<JsonDictionary>();
            if (!at) return fail("object is not Dictionary<string, object>! key[" + std::string(key) + "]");
            continue;
        }
        if (found == at->end()) return fail("No value found for key[" + std::string(key) + "]");
        if (found->second.IsMissing()) return fail("value is null for key[" + std::string(key) + "]");
        result = CastValueFromJson<T>(found->second);
    }
    return true;
}

/// The value at `keys`, or T's default after a log.
template <class T>
T GetValueFromJsonDictionary(const JsonDictionary* dictionary, std::initializer_list<std::string_view> keys) {
    T result{};
    TryGetValueFromJsonDictionary(dictionary, true, result, keys);
    return result;
}

/// Every element converted, in order; failed ones become defaults in their places.
template <class T>
std::vector<T> GetListFromJsonList(const JsonList* list) {
    std::vector<T> converted;
    if (!list) {
        SystemLogError("list is null!");
        return converted;
    }
    converted.reserve(list->size());
    for (const auto& element : *list) converted.push_back(CastValueFromJson<T>(element));
    return converted;
}

/// The JSON array in `stringToParse`, converted; empty after a log when the text is empty or not an array.
template <class T>
std::vector<T> GetListFromString(std::string_view stringToParse) {
    if (stringToParse.empty()) {
        SystemLogError("stringToParse is null or empty!");
        return {};
    }
    const auto parsed = JsonValue::Parse(stringToParse);
    const JsonList* list = parsed ? parsed->As<JsonList>() : nullptr;
    if (!list) {
        SystemLogError("result not an of List<object> type!");
        return {};
    }
    return GetListFromJsonList<T>(list);
}

}  // namespace ZeluCore::Utils
