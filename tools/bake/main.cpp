// zelu-bake: turns the assets into the resource tree the game loads, or lays baked pictures out on a sheet.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bake/bake.h"
#include "bake/sheet.h"

namespace {

constexpr const char* kUsage =
    "usage: zelu-bake ASSETS_DIR OUT_DIR [--jobs N]\n"
    "       zelu-bake sheet OUT.png FILE_OR_DIR...\n";

// The first argument is the word "sheet" itself, the second the picture to write and the rest the
// inputs, hence at least three. Status 2 stands for wrong usage; exceptions go up to main, which
// returns 1.
int Sheet(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::vector<std::filesystem::path> inputs(args.begin() + 2, args.end());
    const int count = bake::MakeContactSheet(args[1], inputs);
    std::cout << args[1] << ": " << count << " pictures\n";
    return 0;
}

int Bake(const std::vector<std::string>& args) {
    bake::Options options;
    options.progress = &std::cout;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --jobs at the very end has no number to take, fails this test and ends in the usage
        // text below. A value that is no number makes stoul throw, which main reports.
        if (args[i] == "--jobs" && i + 1 < args.size()) {
            options.jobs = static_cast<unsigned>(std::stoul(args[++i]));
        } else if (args[i].starts_with("--")) {
            std::cerr << kUsage;
            return 2;
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    options.assets = paths[0];
    options.out = paths[1];
    const bake::Report report = bake::Bake(options);
    for (const auto& error : report.errors) std::cerr << "zelu-bake: error: " << error << "\n";
    return report.Ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Only the first argument selects the sheet, so an assets folder of that name has to be
        // given as "./sheet".
        if (!args.empty() && args[0] == "sheet") return Sheet(args);
        return Bake(args);
    } catch (const std::exception& e) {
        std::cerr << "zelu-bake: error: " << e.what() << "\n";
        return 1;
    }
}
