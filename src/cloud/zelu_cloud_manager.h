#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/cloud_settings.h"
#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace engine::net {
class Http;
}

namespace ZeluCore::ZeluCloud {

class Response;
class RegisterDeviceResponse;
class ClientStateResponse;
class ZeluCloudChangeTrackingManager;
class ZeluCloudGameDataManager;

/// The one way the app talks to the cloud service. A caller names an operation and hands over its fields; the
/// client adds the common envelope (tokens, game and build, versions, platform, language and country), signs the
/// whole object as one HS256 token and posts it as the form field "jwt" to the environment's address followed by
/// the operation, with the environment's key in "x-api-key". The body comes back as text, or "" when no answer
/// came (refused, timed out, offline). Requests never block a frame. A framework service; main thread only,
/// except `Env` and `GetKeyForEnvironment`, which any thread may read.
class ZeluCloudManager : public engine::Extends<ZeluCloudManager, engine::Component> {
public:
    static void Describe(engine::Type<ZeluCloudManager>& type);

    static inline ZeluCloudManager* Instance = nullptr;
    static constexpr int CMS_VERSION = 6;
    static constexpr int ZELUCORE_VERSION = 92;

    /// What the installation says about the cloud; the app sets it before the client is made. Empty: offline.
    static inline CloudSettings settings;

    /// Template fields: whether the game keeps a cloud copy of its save, and that save's layout number.
    bool useCloudGameData = false;
    int gameDataVersion = 0;

    /// The environment, fixed when the client is made.
    static EnvType Env() { return env_.load(std::memory_order_acquire); }
    /// The key unchanged in `Prod`, else the environment's name, "_" and the key. Safe from any thread.
    static std::string GetKeyForEnvironment(std::string_view key);
    /// Whether requests can leave the machine: a host is set and allowed.
    bool IsOnline() const { return online_; }

    using OnResponse = std::function<void(const std::string& body)>;
    /// Sends an operation. `fields` must be an object (anything else logs "data is null!" and answers "" at once).
    /// The answer always comes later, on the main thread.
    void SendOperation(const std::string& op, engine::Json fields, OnResponse onResponse, bool shouldLog = true);
    /// The address and the signed token of an operation, for a request sent by someone else.
    void PrepareDataForRequest(const std::string& op, engine::Json fields, std::string& url, std::string& jwt);
    /// Adds the envelope to `fields` and signs it.
    std::string GetJwtData(engine::Json& fields, const std::string& deviceToken, const std::string& jwtPassphrase,
                           const std::string& accessToken);
    std::string GetHost() const;
    std::string GetXApiKey() const;

    // The operations of the session and the game data.
    void CreateNewDeviceAndUseIt(std::function<void(const RegisterDeviceResponse&)> onResponse);
    void GetClientState(std::function<void(const ClientStateResponse&)> onResponse);
    void SetGameData(const std::string& gameDataJson, std::function<void(const Response&)> onResponse);
    void GetGameData(std::function<void(const std::string& body)> onResponse);
    /// The platform facts of a registration.
    static void FillDataWithPlatformData(engine::Json& fields);

    void OnGameResume();
    void OnGamePause() {}

    ZeluCloudGameDataManager* GameDataManager() const { return gameData_; }

    /// Requests on the wire; for tests and the driver.
    bool Busy() const;

    ZeluCloudManager();
    ~ZeluCloudManager() override;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void SendRequest(const std::string& url, const std::string& jwt, OnResponse onResponse);

    static inline std::atomic<EnvType> env_ = EnvType::Prod;
    std::unique_ptr<engine::net::Http> http_;
    /// Answers made without a request (offline, no fields), delivered in the next frame.
    std::vector<OnResponse> pending_;
    bool online_ = false;
    int probe_ = 0;
    ZeluCloudChangeTrackingManager* changeTracking_ = nullptr;
    ZeluCloudGameDataManager* gameData_ = nullptr;
};

}  // namespace ZeluCore::ZeluCloud
