// The engine knows nothing of the game: it includes no other folder of src/ and names nothing of the game.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace test {
namespace {

namespace fs = std::filesystem;

TEST(Layering, TheEngineIncludesAndNamesNothingOfTheGame) {
    const fs::path sources = ZELU_SOURCES;
    std::vector<std::string> later;  // every other folder of src/: its headers and its namespace
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.is_directory() && entry.path().filename() != "engine") later.push_back(entry.path().filename());
    }
    ASSERT_THAT(later, testing::Contains("app"));
    // Words of the game itself, at the start of a word and without regard to case.
    const std::regex game_words(R"(\b(zelu|pizza|kitchen|chef|topping|dough))", std::regex::icase);

    const std::regex include(R"(#\s*include\s*[<"]([^/">]+)/)");
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources / "engine")) {
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = fs::relative(entry.path(), sources).string() + ":" + std::to_string(number);
            std::smatch match;
            if (std::regex_search(line, match, include) &&
                std::find(later.begin(), later.end(), match[1].str()) != later.end()) {
                faults.push_back(where + " includes " + match[1].str() + "/");
            }
            for (const std::string& folder : later) {
                if (line.find(folder + "::") != std::string::npos) faults.push_back(where + " names " + folder + "::");
            }
            if (std::regex_search(line, match, game_words)) faults.push_back(where + " says " + match[1].str());
        }
    }
    EXPECT_GT(files, 0) << "no engine sources under " << sources;
    EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace test
