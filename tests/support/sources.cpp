/*
 * Walks a folder tree and hands the lines of its C++ files to a callback, in whatever order the
 * file system lists them.
 */
#include "support/sources.h"

#include <fstream>

namespace test {

int ForEachSourceLine(const std::filesystem::path& folder,
                      const std::function<void(const std::filesystem::path&, int, const std::string&)>& line) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string text;
        // An empty file is counted but yields no call.
        for (int number = 1; std::getline(in, text); ++number) line(entry.path(), number, text);
    }
    return files;
}

}  // namespace test
