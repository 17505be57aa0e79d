/*
 * Keeps one set of build flags for the whole process, which the query functions read and
 * SetBuildFlags replaces, and parses the iOS version from its text.
 */
#include "shell/utils/build.h"

#include <charconv>
#include <string_view>

namespace ZeluCore::Utils {
namespace {

BuildFlags& Flags() {
    static BuildFlags flags;
    return flags;
}

}  // namespace

void SetBuildFlags(BuildFlags flags) {
    Flags() = std::move(flags);
}

bool IsEditor() {
    return Flags().editor;
}
bool IsIOS() {
    return Flags().ios;
}
bool IsAndroid() {
    return Flags().android;
}
bool IsAndroidBuild() {
    return Flags().androidBuild;
}
bool IsStandaloneBuild() {
    return Flags().standaloneBuild;
}

Version GetIOSVersion() {
    int parts[3] = {0, 0, 0};
    std::string_view text = Flags().iosVersion;
    for (int& part : parts) {
        const auto dot = text.find('.');
        const auto piece = text.substr(0, dot);
        // A piece that does not start with a number leaves its part at 0. "14.2" gives 14, 2, 0,
        // and a fourth piece is ignored.
        std::from_chars(piece.data(), piece.data() + piece.size(), part);
        if (dot == text.npos) break;
        text.remove_prefix(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

}  // namespace ZeluCore::Utils
