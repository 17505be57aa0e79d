/*
 * Walks a name part by part between the slashes and refuses it at the first part that breaks the
 * folder rule.
 */
#include "device/file_names.h"

namespace ZeluCore {

bool StaysInFolder(std::string_view name, bool allowSubfolders) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    for (std::size_t start = 0;;) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // An empty part also catches "a//b" and the trailing slash of "a/".
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        if (!allowSubfolders) return false;
        start = slash + 1;
    }
}

}  // namespace ZeluCore
