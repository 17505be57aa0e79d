#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace ZeluCore::ZeluCloud {

/// A message from the service to the person, with its pop-up.
class ClientMessage {
public:
    struct Popup {
        std::string title, description, cta, ctaUrl, closeUrl;
        bool isForcedMessage = false;
        bool showLogo = false;
        bool autoOpenUrl = false;
        bool IsValid() const;
    };

    /// From a "client_message" object.
    explicit ClientMessage(const engine::Json& data);
    /// One the app makes itself.
    ClientMessage(std::string title, std::string description, std::string cta);

    /// Shows the pop-up, or opens its address at once when asked to; false when there is no valid pop-up.
    bool TryShowPopup() const;

    std::optional<Popup> popup;
    /// The non-blank values of the service's "fields".
    std::map<std::string, std::string> fields;
    bool isLocalMessage = false;

    /// Where a message's address is opened (the grown-ups' area); with none it is only logged.
    static inline std::function<void(const std::string& url)> openUrl;
};

/// An answer of the cloud service: the common head ("result", "status", "message"), the verified token payload
/// and the service's message. Building one also applies what every answer may carry: "401" ends the account
/// session, "403" the device registration, a payload "access_token" is stored and a client message is shown.
/// Nothing throws; every failure is an `Error` result with a log line.
class Response {
public:
    enum class ResultType { Ok = 0, Error = 1 };

    /// A response made without text: `Ok` with no data.
    Response();
    explicit Response(std::string_view responseText);
    virtual ~Response();
    Response(const Response&) = delete;
    Response& operator=(const Response&) = delete;

    bool IsResultOk() const { return resultType == ResultType::Ok; }
    /// The value under `key` in the body, or in the verified payload, as text; "" when missing or empty.
    std::string GetStringFromData(std::string_view key, bool logErrorOnFailure = true) const;
    std::string GetStringFromJWTData(std::string_view key, bool logErrorOnFailure = true) const;

    /// An `Error` made by the app itself.
    static std::unique_ptr<Response> GetFailureResponse(bool isLocalResponse = true);

    /// One line: type name, the operation, the service's message and the result; an error line for `Error`.
    virtual void Log(std::string_view op) const;
    void LogAllInfo(std::string_view op) const;
    /// The type name in log lines.
    virtual std::string TypeName() const { return "ZeluCore.ZeluCloud.Response"; }

    ResultType resultType = ResultType::Ok;
    bool isLocalResponse = false;
    std::string result, status, message;
    /// The whole body; none when it could not be read.
    std::shared_ptr<const engine::Json> data;
    /// The verified payload: empty when the body has no token, none when the token failed verification.
    std::shared_ptr<const engine::Json> jwtData;
    std::string text;
    std::shared_ptr<ClientMessage> clientMessage;

protected:
    std::string GetString(const engine::Json* dictionary, std::string_view key, bool logErrorOnFailure) const;
};

/// "registerDevice": the device's token and passphrase.
class RegisterDeviceResponse : public Response {
public:
    RegisterDeviceResponse() = default;
    explicit RegisterDeviceResponse(std::string_view responseText);
    std::string TypeName() const override { return "ZeluCore.ZeluCloud.RegisterDeviceResponse"; }
    std::string deviceToken, jwtPassphrase;
};

/// "clientState": the installed games and the cloud id.
class ClientStateResponse : public Response {
public:
    ClientStateResponse() = default;
    explicit ClientStateResponse(std::string_view responseText);
    std::string TypeName() const override { return "ZeluCore.ZeluCloud.ClientStateResponse"; }
    /// None after an `Error`.
    std::optional<std::vector<int>> installedGames;
    std::string zeluCloudId;
};

/// A JSON value as text: a string unchanged, a number by its digits, booleans as "True" and "False"; "" for null.
std::string JsonText(const engine::Json& value);

}  // namespace ZeluCore::ZeluCloud
