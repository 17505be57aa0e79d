#pragma once

#include <string>

// What build the app is and what it runs on. This is an Android build: the flags below have fixed values in the
// game. Tests set other values to run the branches of other builds.
namespace ZeluCore::Utils {

struct BuildFlags {
    bool editor = false;
    bool ios = false;
    bool android = true;
    bool androidBuild = true;
    bool standaloneBuild = false;
    /// The iOS version of the device; "0.0.0" outside iOS.
    std::string iosVersion = "0.0.0";
};

/// Replaces the flags; `BuildFlags{}` restores this build's values.
void SetBuildFlags(BuildFlags flags);

bool IsEditor();
bool IsIOS();
bool IsAndroid();
bool IsAndroidBuild();
bool IsStandaloneBuild();

struct Version {
    int major = 0;
    int minor = 0;
    int build = 0;
    auto operator<=>(const Version&) const = default;
};
/// Parsed from the flags' text; parts that are missing or unreadable count as 0.
Version GetIOSVersion();

}  // namespace ZeluCore::Utils
