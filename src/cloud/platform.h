#pragma once

#include <cstdint>
#include <string>

namespace ZeluCore {
class GameSettings;
}

// What the cloud and analytics say about the game and the device they run on. Main thread only.
namespace ZeluCore::ZeluCloud::Platform {

/// The game's settings; built-in defaults before the settings service exists.
const GameSettings& Game();
/// 2 (Google Play) when the settings name that store, else 0 after an error log.
int GetPlatformTypeForCloud();
void LanguageAndCountry(std::string& language, std::string& country);
std::string OperatingSystem();
std::string DeviceModel();
std::string DeviceName();
/// Writes a text file into the folder shared with the maker's apps, making the folder when needed.
bool SaveSharedText(const std::string& name, const std::string& text);

/// A random GUID: 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
std::string NewGuid();

}  // namespace ZeluCore::ZeluCloud::Platform
