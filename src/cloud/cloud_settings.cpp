/*
 * Turns a JSON file into checked cloud settings and decides which host addresses may be used. Load
 * stops at the first problem, describes it in `error` and returns nothing, so a caller gets either
 * a complete record or none. It does not judge the host; that is the separate check in
 * IsHostAllowed.
 */
#include "cloud/cloud_settings.h"

#include <nlohmann/json.hpp>

#include "engine/storage/file.h"

namespace ZeluCore::ZeluCloud {

// A value outside the table gives an empty name.
std::string_view EnvName(EnvType env) {
    for (const auto& [name, value] : EnumNames(EnvType{})) {
        if (value == env) return name;
    }
    return "";
}

// The match is exact and case-sensitive: "Prod" is found, "prod" is not.
std::optional<EnvType> EnvFromName(std::string_view name) {
    for (const auto& [known, value] : EnumNames(EnvType{})) {
        if (known == name) return value;
    }
    return std::nullopt;
}

std::optional<CloudSettings> CloudSettings::Load(const std::string& path, std::string& error) {
    const auto text = engine::storage::ReadFile(path, &error);
    if (!text) return std::nullopt;
    // Parsing without exceptions yields a discarded value on a syntax error. That is no object
    // either, so both cases end in the next test.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        error = "cloud settings are not a JSON object: " + path;
        return std::nullopt;
    }
    CloudSettings settings;
    // A missing key keeps the default and counts as success; only a value of another type fails.
    const auto text_of = [&](const char* key, std::string& into) {
        if (const auto found = json.find(key); found != json.end()) {
            if (!found->is_string()) return false;
            into = found->get<std::string>();
        }
        return true;
    };
    std::string environment = "Prod";
    if (!text_of("host", settings.host) || !text_of("apiKey", settings.apiKey) ||
        !text_of("publicPassphrase", settings.publicPassphrase) || !text_of("environment", environment)) {
        error = "a cloud setting is not a text: " + path;
        return std::nullopt;
    }
    const auto env = EnvFromName(environment);
    if (!env) {
        error = "unknown cloud environment[" + environment + "]";
        return std::nullopt;
    }
    settings.environment = *env;
    if (const auto found = json.find("timeoutSeconds"); found != json.end()) {
        // 15 and 0.5 pass, while 0, -1 and the text "15" are refused.
        if (!found->is_number() || found->get<double>() <= 0) {
            error = "timeoutSeconds must be a positive number: " + path;
            return std::nullopt;
        }
        settings.timeoutSeconds = found->get<double>();
    }
    return settings;
}

bool CloudSettings::IsHostAllowed(std::string_view host, std::string& why) {
    if (host.starts_with("https://") && host.size() > 8) return true;
    constexpr std::string_view kPlain = "http://";
    if (!host.starts_with(kPlain)) {
        why = "the cloud host must be https (or http on loopback)";
        return false;
    }
    std::string_view rest = host.substr(kPlain.size());
    // "localhost:8080/api/" is cut to "localhost:8080" here and to "localhost" below.
    rest = rest.substr(0, rest.find('/'));
    std::string_view name;
    if (rest.starts_with('[')) {
        // "[::1]:8080" gives "[::1]". Without a closing bracket npos + 1 wraps to 0, the name is
        // empty and the host is refused.
        name = rest.substr(0, rest.find(']') + 1);
    } else {
        name = rest.substr(0, rest.find(':'));
    }
    if (name == "127.0.0.1" || name == "localhost" || name == "[::1]") return true;
    why = "plain http is allowed only to a loopback address";
    return false;
}

}  // namespace ZeluCore::ZeluCloud
