// Answers of the cloud service, read by every kind of answer the game asks for. The input's first line is a
// payload that is signed with the service's passphrase and put where the rest says "$jwt", so that fuzzing also
// reaches what only a verified token carries.
#include <nlohmann/json.hpp>

#include "cloud/game_data.h"
#include "cloud/game_mode.h"
#include "cloud/response.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/jwt_service.h"
#include "support.h"

using namespace ZeluCore;
using namespace ZeluCore::ZeluCloud;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    ZeluCloudManager::settings.publicPassphrase = "a public passphrase";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::Text(data, size);
    const auto line = input.find('\n');
    std::string body(line == std::string_view::npos ? input : input.substr(line + 1));
    if (line != std::string_view::npos) {
        const auto token =
            JWTService::GenerateToken(std::string(input.substr(0, line)), ZeluCloudManager::settings.publicPassphrase);
        if (const auto at = body.find("$jwt"); at != std::string::npos) body.replace(at, 4, token);
    }

    Response plain(body);
    plain.Log("fuzz");
    plain.LogAllInfo("fuzz");
    RegisterDeviceResponse device(body);
    ClientStateResponse state(body);
    GetGameDataResponse gameData(body);
    ZeluGameMode::ZeluGameModeResponse gameMode(body);
    return 0;
}
