// Each folder of src/ includes only the folders built before it; the shell and the device services may use each
// other. The order is the one the top CMakeLists.txt adds them in.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/sources.h"

namespace test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> BuildOrder(const fs::path& sources) {
    std::ifstream in(sources.parent_path() / "CMakeLists.txt");
    const std::regex line(R"(^\s*zelu_add_folders\(src\s+([^)]*)\))");
    std::string text;
    while (std::getline(in, text)) {
        std::smatch match;
        if (!std::regex_search(text, match, line)) continue;
        std::istringstream words(match[1].str());
        std::vector<std::string> order;
        for (std::string word; words >> word;) order.push_back(word);
        return order;
    }
    return {};
}

TEST(Layering, EachFolderIncludesOnlyTheFoldersBeforeIt) {
    const fs::path sources = ZELU_SOURCES;
    const std::vector<std::string> order = BuildOrder(sources);
    ASSERT_THAT(order, testing::IsSupersetOf({"engine", "phone", "shell", "device", "cloud", "kitchen", "app"}));
    const auto rank = [&](const std::string& folder) {
        return static_cast<int>(std::find(order.begin(), order.end(), folder) - order.begin());
    };
    const auto allowed = [&](const std::string& from, const std::string& to) {
        if ((from == "shell" && to == "device") || (from == "device" && to == "shell")) return true;
        return rank(to) <= rank(from);
    };

    // A quoted include names a folder of src/; one in angle brackets may also name a library's.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^/">]+)/)");
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& folder : fs::directory_iterator(sources)) {
        if (!folder.is_directory()) continue;
        const std::string from = folder.path().filename();
        if (rank(from) == static_cast<int>(order.size())) {
            faults.push_back(from + "/ is not in the build order");
            continue;
        }
        files += ForEachSourceLine(folder.path(), [&](const fs::path& file, int number, const std::string& line) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) return;
            const std::string to = match[2].str();
            const bool known = std::find(order.begin(), order.end(), to) != order.end();
            if (known ? allowed(from, to) : match[1] == "<") return;
            faults.push_back(fs::relative(file, sources).string() + ":" + std::to_string(number) + " includes " + to +
                             "/");
        });
    }
    EXPECT_GT(files, 100) << "too few sources under " << sources;
    EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace test
