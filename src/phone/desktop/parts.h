#pragma once

// The desktop phone's services, made by DesktopPhone; private to this folder.

#include <memory>
#include <string>
#include <string_view>

#include "phone/phone.h"

namespace phone::desktop {

class DesktopPhone;

/// A name inside one folder: not empty, not "." or "..", no "/".
inline bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::unique_ptr<Keychain> MakeKeychain(DesktopPhone& phone);
std::unique_ptr<FileProvider> MakeFileProvider(DesktopPhone& phone);
/// `listen`: links sent to this app reach it over its socket while it runs.
std::unique_ptr<Intents> MakeIntents(DesktopPhone& phone, std::string launchUrl, bool listen);

}  // namespace phone::desktop
