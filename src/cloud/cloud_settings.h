#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ZeluCore::ZeluCloud {

/// The cloud environments. The names are written into stored keys ("Dev_v2_device_token"), so they are spelled
/// exactly.
enum class EnvType { LocalHost = 0, Dev = 1, Prod = 2, Staging = 3 };
constexpr auto EnumNames(EnvType) {
    return std::to_array<std::pair<std::string_view, EnvType>>({{"LocalHost", EnvType::LocalHost},
                                                                {"Dev", EnvType::Dev},
                                                                {"Prod", EnvType::Prod},
                                                                {"Staging", EnvType::Staging}});
}
std::string_view EnvName(EnvType env);
std::optional<EnvType> EnvFromName(std::string_view name);

/// Where the cloud is and how to speak to it: values of the installation, never of the code. With no host the
/// app is offline: nothing leaves the machine and every request answers "" in a later frame.
struct CloudSettings {
    /// The environment's base address, ending in "/": operation names are appended to it. https, or http to a
    /// loopback address only.
    std::string host;
    EnvType environment = EnvType::Prod;
    /// Sent as "x-api-key"; none for `LocalHost`.
    std::string apiKey;
    /// Signs requests while the device has no passphrase of its own.
    std::string publicPassphrase;
    /// The longest a request may take, connecting included.
    double timeoutSeconds = 15;

    /// Read from a JSON file {"host", "environment", "apiKey", "publicPassphrase", "timeoutSeconds"}; nothing,
    /// with `error` saying why, when it is missing or malformed.
    static std::optional<CloudSettings> Load(const std::string& path, std::string& error);
    /// Whether the host may be spoken to: https anywhere, plain http only to 127.0.0.1, ::1 or localhost.
    /// `why` says what is wrong otherwise.
    static bool IsHostAllowed(std::string_view host, std::string& why);
};

}  // namespace ZeluCore::ZeluCloud
