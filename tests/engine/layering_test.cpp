// The engine knows nothing of the game: it names nothing of the other folders of src/ nor of the game itself. What
// it may include is checked with every other folder's includes.
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/sources.h"

namespace test {
namespace {

namespace fs = std::filesystem;

TEST(Layering, TheEngineNamesNothingOfTheGame) {
    const fs::path sources = ZELU_SOURCES;
    std::vector<std::string> later;  // the namespaces of every other folder of src/
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.is_directory() && entry.path().filename() != "engine") later.push_back(entry.path().filename());
    }
    ASSERT_THAT(later, testing::Contains("app"));
    // Words of the game itself, at the start of a word and without regard to case.
    const std::regex game_words(R"(\b(zelu|pizza|kitchen|chef|topping|dough))", std::regex::icase);

    std::vector<std::string> faults;
    const int files =
        ForEachSourceLine(sources / "engine", [&](const fs::path& file, int number, const std::string& line) {
            const std::string where = fs::relative(file, sources).string() + ":" + std::to_string(number);
            for (const std::string& folder : later) {
                if (line.find(folder + "::") != std::string::npos) faults.push_back(where + " names " + folder + "::");
            }
            std::smatch match;
            if (std::regex_search(line, match, game_words)) faults.push_back(where + " says " + match[1].str());
        });
    EXPECT_GT(files, 0) << "no engine sources under " << sources;
    EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace test
