/*
 * Turns an answer's body into a result, a decoded token payload and an optional message to the
 * player. Building a Response is more than parsing: it can delete user data, reset the device,
 * store a new access token and open a popup, so a body should be turned into a Response once.
 * Derived responses run after that and read their own fields from the payload when the result is
 * Ok. Lookups go through GetString, which answers "" for anything missing.
 */
#include "cloud/response.h"

#include <nlohmann/json.hpp>

#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/jwt_service.h"
#include "engine/core/log.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore::ZeluCloud {
namespace {

// Empty text counts as blank too, since nothing is found in it.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string PassphraseForAnswers() {
    // The device's own passphrase comes first; the public one from the settings serves while the
    // device has none.
    std::string passphrase = User::GetJwtPassphrase();
    return passphrase.empty() ? ZeluCloudManager::settings.publicPassphrase : passphrase;
}

}  // namespace

// Lets callers compare values as text whatever their JSON type: 1 and "1" both give "1", true
// gives "True", null gives "" and an object gives its JSON. A flag tested against "1" is therefore
// not switched on by true.
std::string JsonText(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    return value.dump();
}

// ClientMessage

bool ClientMessage::Popup::IsValid() const {
    // A popup needs all three texts; the addresses are optional.
    return !IsBlank(title) && !IsBlank(description) && !IsBlank(cta);
}

ClientMessage::ClientMessage(const engine::Json& data) {
    if (const auto found = data.find("popup"); found != data.end() && found->is_object()) {
        const auto& object = *found;
        // A missing key reads as "", so an absent flag is off and an absent text makes the popup
        // invalid.
        const auto text = [&](const char* key) {
            const auto value = object.find(key);
            return value == object.end() ? std::string() : JsonText(*value);
        };
        Popup made{.title = text("title"), .description = text("description"), .cta = text("cta")};
        if (object.contains("ctaUrl")) {
            made.ctaUrl = text("ctaUrl");
            engine::log::Info("ctaUrl: [" + made.ctaUrl + "]");
        }
        made.isForcedMessage = text("isForcedMessage") == "1";
        made.showLogo = text("showLogo") == "1";
        made.autoOpenUrl = text("autoOpenUrl") == "1";
        if (object.contains("closeUrl")) {
            made.closeUrl = text("closeUrl");
            engine::log::Info("closeUrl: [" + made.closeUrl + "]");
        }
        // An incomplete popup is dropped without affecting the fields read below.
        if (made.IsValid()) popup = std::move(made);
    }
    if (const auto found = data.find("fields"); found != data.end() && found->is_object()) {
        for (const auto& [key, value] : found->items()) {
            // Blank values, null included, are left out, so a key found in `fields` has visible
            // text.
            if (std::string text = JsonText(value); !IsBlank(text)) fields[key] = std::move(text);
        }
    }
}

ClientMessage::ClientMessage(std::string title, std::string description, std::string cta)
    : popup(Popup{.title = std::move(title), .description = std::move(description), .cta = std::move(cta)}),
      isLocalMessage(true) {
    // Keeps the same rule as the other constructor: a popup that is present is also valid.
    if (!popup->IsValid()) popup.reset();
}

// Returns true once the popup has been dealt with: shown in a window, replaced by opening its
// address, or only logged when there is no window manager. False means there was nothing valid to
// show.
bool ClientMessage::TryShowPopup() const {
    if (!popup || !popup->IsValid()) return false;
    const auto open = [](const std::string& url) {
        if (openUrl) {
            openUrl(url);
        } else {
            engine::log::Info("ClientMessage: no place to open[" + url + "]");
        }
    };
    std::function<void()> onCta, onClose;
    if (!IsBlank(popup->ctaUrl)) {
        // The address is opened in place of the window, so closeUrl plays no part. Without a
        // ctaUrl this flag has no effect and the window appears as usual.
        if (popup->autoOpenUrl) {
            open(popup->ctaUrl);
            return true;
        }
        // The address is copied into the callback, because the button may be pressed after this
        // message is gone.
        onCta = [open, url = popup->ctaUrl] { open(url); };
    }
    if (!IsBlank(popup->closeUrl)) onClose = [open, url = popup->closeUrl] { open(url); };
    if (auto* windows = WindowManager::instance) {
        // A forced message passes false here, the reverse of its flag.
        windows->ShowMessage(popup->title, popup->description, popup->cta, std::move(onCta), !popup->isForcedMessage,
                             std::move(onClose), popup->showLogo);
    } else {
        engine::log::Info("ClientMessage: " + popup->title + " | " + popup->description);
    }
    return true;
}

// Response

Response::Response() = default;
Response::~Response() = default;

// The steps depend on their order: the body gives result and status, the status may change the
// user's state, and the token is then checked against that new state. An empty body or one without
// data returns early, before any of these effects.
Response::Response(std::string_view responseText) {
    if (responseText.empty()) {
        engine::log::Error("responseText is null or empry!");
        resultType = ResultType::Error;
        return;
    }
    text = std::string(responseText);
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    // Parsing does not throw; a syntax error gives a discarded value.
    if (parsed.is_discarded()) {
        // The body itself stays out of the log: whatever it is, it may carry a token.
        engine::log::Error("Failed to get response data! responseString[" + std::to_string(text.size()) +
                           " bytes] Exception: not JSON");
    } else if (parsed.is_object()) {
        data = std::make_shared<const engine::Json>(std::move(parsed));
    }
    // An array, a bare number and an empty object {} end here just as invalid JSON does.
    if (!data || data->empty()) {
        engine::log::Error("data is empty!");
        resultType = ResultType::Error;
        return;
    }
    result = GetStringFromData("result");
    status = GetStringFromData("status");
    message = GetStringFromData("message");
    // Anything but "1" is an error, a missing result included.
    resultType = result == "1" ? ResultType::Ok : ResultType::Error;

    // These run before the token is handled, so the passphrase and the device check below see the
    // state they leave behind. The status is compared as text, so 401 and "401" act alike.
    if (status == "401") User::DeleteUserData();
    if (status == "403") User::ResetDevice();

    const std::string token = GetStringFromData("jwt", false);
    if (token.empty()) {
        // An answer without a token gets an empty payload, not a null one. Null is kept for a
        // token that failed, which is what the test below relies on.
        jwtData = std::make_shared<const engine::Json>(engine::Json::object());
    } else {
        const auto payload = JWTService::Decode(token, PassphraseForAnswers(), true);
        if (payload) {
            auto decoded = nlohmann::ordered_json::parse(*payload, nullptr, false);
            // A payload that is not a JSON object leaves jwtData null and so counts as a failure
            // too.
            if (decoded.is_object()) jwtData = std::make_shared<const engine::Json>(std::move(decoded));
        }
        // An answer whose token cannot be trusted carries nothing trustworthy: it is a failure, not an empty
        // success.
        if (!jwtData) {
            engine::log::Error("Response: the answer's token failed verification");
            resultType = ResultType::Error;
        }
    }

    if (jwtData && !jwtData->empty()) {
        // Does not look at resultType: an answer with an error result still renews the access
        // token when its payload carries one.
        if (const std::string access = GetStringFromJWTData("access_token", false); !IsBlank(access)) {
            // An access token is stored only while a device token exists; otherwise it is dropped
            // with an error in the log.
            if (User::HasDeviceToken()) {
                User::SetAccessToken(access);
                engine::log::Info("Got New AccessToken!");
            } else {
                engine::log::Error("Got AccessToken but have no device!");
            }
        }
    }

    if (const auto found = data->find("client_message"); found != data->end() && found->is_object()) {
        // Runs for error answers as well, so the service can explain a refusal to the player.
        clientMessage = std::make_shared<ClientMessage>(*found);
        clientMessage->TryShowPopup();
    }
}

std::string Response::GetString(const engine::Json* dictionary, std::string_view key, bool logErrorOnFailure) const {
    // A null dictionary is logged even when the caller asked for no error on failure.
    if (!dictionary) {
        engine::log::Error("dictionary is null!");
        return "";
    }
    const auto found = dictionary->find(key);
    if (found == dictionary->end()) {
        if (logErrorOnFailure) {
            // While the base constructor runs, TypeName() gives Response's own name, since the
            // derived part does not exist yet.
            engine::log::Error("Failed to get value from response! fromKey[" + std::string(key) + "] responseType[" +
                               TypeName() + "]");
        }
        return "";
    }
    std::string value = JsonText(*found);
    // A null or empty value is logged like a failure, but the caller gets the same "" as for a
    // missing key.
    if (value.empty() && logErrorOnFailure) {
        engine::log::Error("valueObject is not string fromKey[" + std::string(key) + "] responseType[" + TypeName() +
                           "]");
    }
    return value;
}

std::string Response::GetStringFromData(std::string_view key, bool logErrorOnFailure) const {
    return GetString(data.get(), key, logErrorOnFailure);
}

std::string Response::GetStringFromJWTData(std::string_view key, bool logErrorOnFailure) const {
    return GetString(jwtData.get(), key, logErrorOnFailure);
}

// Built without a body, so none of the parsing constructor's effects take place: no user data is
// touched and no popup opens.
std::unique_ptr<Response> Response::GetFailureResponse(bool isLocalResponse) {
    auto response = std::make_unique<Response>();
    response->resultType = ResultType::Error;
    response->isLocalResponse = isLocalResponse;
    return response;
}

// Logs the message and the result but not the body; the level follows the result.
void Response::Log(std::string_view op) const {
    const std::string line = TypeName() + ": op[" + std::string(op) + "] message[" + message + "] result[" +
                             (IsResultOk() ? "Ok" : "Error") + "]";
    if (IsResultOk()) {
        engine::log::Info(line);
    } else {
        engine::log::Error(line);
    }
}

void Response::LogAllInfo(std::string_view op) const {
    const std::string line = TypeName() + ": op[" + std::string(op) + "] message[" + message + "] result[" +
                             (IsResultOk() ? "Ok" : "Error") + "] All Info\n";
    if (IsResultOk()) {
        engine::log::Info(line);
    } else {
        engine::log::Error(line);
    }
}

RegisterDeviceResponse::RegisterDeviceResponse(std::string_view responseText) : Response(responseText) {
    // After a failure both fields stay empty, so callers must check the result before using them.
    if (!IsResultOk()) return;
    deviceToken = GetStringFromJWTData("device_token");
    jwtPassphrase = GetStringFromJWTData("jwt_passphrase");
}

ClientStateResponse::ClientStateResponse(std::string_view responseText) : Response(responseText) {
    if (!IsResultOk()) return;
    // Set before the list is read, so an Ok answer without "installed_games" gives an empty list,
    // while a failed answer leaves no list at all.
    installedGames.emplace();
    if (jwtData) {
        if (const auto found = jwtData->find("installed_games"); found != jwtData->end() && found->is_array()) {
            for (const auto& id : *found) {
                // Entries of other types are skipped: [3, "4", 5.5] gives just 3.
                if (id.is_number_integer()) installedGames->push_back(id.get<int>());
            }
        }
    }
    zeluCloudId = GetStringFromJWTData("zelu_cloud_id");
}

}  // namespace ZeluCore::ZeluCloud
