/*
 * Tells what kind a JSON value holds and writes it as text, probing it with As for one kind after
 * another. The numeric conversions in the header parse this text again and quote it when that
 * fails.
 */
#include "shell/utils/json.h"

#include <array>

namespace ZeluCore::Utils::detail {

std::string_view KindName(const JsonValue& value) {
    if (value.As<bool>()) return "bool";
    if (value.As<std::int64_t>()) return "long";
    if (value.As<double>()) return "double";
    if (value.As<std::string>()) return "string";
    if (value.As<JsonList>()) return "List";
    if (value.As<JsonDictionary>()) return "Dictionary";
    return {};
}

std::string TextForm(const JsonValue& value) {
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* number = value.As<std::int64_t>()) return std::to_string(*number);
    if (const auto* number = value.As<double>()) {
        // The shortest text that reads back as the same number: 3.0 is "3", 5.5 is "5.5".
        std::array<char, 32> buffer{};
        // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *number).ptr;
        return std::string(buffer.data(), end);
    }
    if (const auto* flag = value.As<bool>()) return *flag ? "true" : "false";
    return std::string(KindName(value));
}

}  // namespace ZeluCore::Utils::detail
