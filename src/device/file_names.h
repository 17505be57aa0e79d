#pragma once

#include <string_view>

namespace ZeluCore {

/// Whether a file name that came from outside stays inside the folder it is joined to: not empty, not absolute,
/// no "." or ".." part and no NUL. With `allowSubfolders` it may name a file in a subfolder ("queue/1.json").
bool StaysInFolder(std::string_view name, bool allowSubfolders);

}  // namespace ZeluCore
