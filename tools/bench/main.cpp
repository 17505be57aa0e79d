// zelu-bench: how quick and how lean the game is, each figure beside its limit, measured in the same run against a
// bare window that shows one full-screen picture (zelu-bench-window). Everything runs on a virtual X display of its
// own, at 1280x720. Other work on the machine moves the figures, so each is measured several times and shown with
// its spread. A benchmark, not a test: it always ends with 0 once it has printed the table.
//
//   zelu-bench [--repeat N] [--pizzas N] [--items N] [--plays N] [--quick]
//
// With ZELU_BENCH_SHOT=FILE set, a play that gets stuck leaves a screenshot of where in FILE.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/folders.h"
#include "app/options.h"
#include "bench/measure.h"
#include "bench/player.h"
#include "drive/driver.h"
#include "engine/host/host.h"
#include "shell/startup/loader.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The same size is written out in kSizeText, in the Xvfb arguments below and in the bare window's
// own constants. They have to change together, or the game and its yardstick would draw different
// numbers of pixels.
constexpr glm::ivec2 kSize{1280, 720};
constexpr const char* kSizeText = "1280x720";
/// The bare window's picture: the home screen's background, which the game shows over its whole screen too.
constexpr const char* kPicture = "Home/background.png";
/// The game's launch ends with the first picture of the screen that its start-up moves on to.
const std::string kFirstScreenShown = "scene [" + std::string(ZeluCore::Loader::kNextScene) + "] shown";

// The defaults of a full run. The command line can change them, except `rounds`, which has no
// option of its own and differs only under --quick.
struct Settings {
    int repeat = 5;   // launches of the bare window and of the game
    int pizzas = 20;  // pizzas in each play
    int items = 200;  // items put in the decorator's room
    int plays = 1;    // whole plays, each in a fresh process
    int rounds = 3;   // touches, still screens and minimised windows timed in each play
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "zelu-bench: %s\n", why.c_str());
    return 1;
}

// The folder of the running program, read from /proc, so the sibling programs are found whatever
// the working directory is.
fs::path Programs() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path TemporaryFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a writable
    // string. The folder is new, so runs side by side do not share one. An empty path means that
    // it could not be made.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

/// The virtual display, for as long as it lives.
class Display {
public:
    // Starts Xvfb, waits for its socket and then points DISPLAY at it. This has to succeed before
    // any measured program starts. On failure `error` says why and DISPLAY is left as it was.
    bool Open(std::string& error) {
        std::mt19937 random(static_cast<std::uint32_t>(getpid()));
        // Display numbers run from 300 to 799, away from the low ones that desktops use. Seeding
        // with the process id makes it likely that two benchmarks running at once pick different
        // ones.
        const int number = 300 + static_cast<int>(random() % 500);
        name_ = ":" + std::to_string(number);
        server_ =
            bench::Child::Start({"/usr/bin/Xvfb", name_, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, error);
        if (!server_) return false;
        // The server is ready to be reached once its socket file exists. The loop looks for it up
        // to 100 times and drains the server's output in between.
        for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i) {
            server_->Drain(0.05);
        }
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
            error = "the virtual display did not start: " + server_->errors();
            return false;
        }
        // The last argument replaces a DISPLAY that is already set, so nothing is opened on the
        // user's own screen.
        setenv("DISPLAY", name_.c_str(), 1);
        return true;
    }

private:
    std::string name_;
    std::unique_ptr<bench::Child> server_;
};

// One entry per run that showed its window, in each list: times in seconds, memory in megabytes.
// Runs that failed leave no entry.
struct Bare {
    std::vector<double> launch, memory, frame_p50, frame_p99;
};

// Starts the bare window afresh for each run and takes launch, memory and frame times from it. A
// run that shows nothing becomes a fault and is skipped, so the remaining runs still give a
// yardstick.
Bare MeasureBare(const Settings& settings, const fs::path& picture, std::vector<std::string>& faults) {
    Bare bare;
    for (int run = 0; run < settings.repeat; ++run) {
        std::string error;
        auto child = bench::Child::Start({(Programs() / "zelu-bench-window").string(), picture.string()}, {}, error);
        const auto shown = child ? child->WaitFor("shown", 30) : std::nullopt;
        if (!shown) {
            // Without a child the reason is in `error`; with one, it is in what the child wrote to
            // its error output.
            faults.push_back("the bare window showed nothing: " + (child ? child->errors() : error));
            continue;
        }
        bare.launch.push_back(*shown);
        child->Drain(2);
        // Read before the frames are asked for, so that this is the memory of a window that has
        // shown its picture and is otherwise idle.
        bare.memory.push_back(bench::ResidentMegabytes(child->pid()));
        // The window answers with one line of 600 times in seconds. With that many, the 99th
        // percentile still has about six slower frames above it, so it does not hang on a single
        // hiccup.
        child->Write("frames 600\n");
        const auto line = child->ReadLine(120);
        std::vector<double> frames;
        std::istringstream numbers(line.value_or(""));
        for (double seconds; numbers >> seconds;) frames.push_back(seconds);
        bare.frame_p50.push_back(bench::Percentile(frames, 0.5));
        bare.frame_p99.push_back(bench::Percentile(frames, 0.99));
        child->Write("quit\n");
        child->Stop();
    }
    return bare;
}

struct Launches {
    // The first picture is the start-up scene's plain colour; the first screen, the one it moves on to, comes after.
    std::vector<double> first_picture, first_screen, home, memory;
};

// Starts the game repeat + 1 times on one shared device folder and follows its log up to Home. The
// folder must outlive the loop, because the later starts rely on what the first one installed.
Launches MeasureGame(const Settings& settings, std::vector<std::string>& faults) {
    Launches launches;
    const fs::path phone = TemporaryFolder("zelu-bench-phone");
    // The first start installs the game on the phone; the starts that count are the later ones, as a child's are.
    for (int run = -1; run < settings.repeat; ++run) {
        std::string error;
        auto child = bench::Child::Start(
            {(Programs() / "zelu-pizza").string(), "--device", phone.string(), "--size", kSizeText}, {}, error);
        const double patience = run < 0 ? 180 : 60;  // a first start after a build reads everything from disk
        // The three waits form a chain in the order the game logs these lines; each is tried only
        // if the one before it succeeded. A value in `home` therefore proves that `picture` and
        // `screen` have values too, and one check is enough before they are read below.
        const auto picture = child ? child->WaitFor("the first picture is shown", patience) : std::nullopt;
        const auto screen = picture ? child->WaitFor(kFirstScreenShown, patience) : std::nullopt;
        const auto home = screen ? child->WaitFor("scene [Home] loaded", patience) : std::nullopt;
        if (!home) {
            faults.push_back("the game did not reach Home: " + (child ? child->errors() : error));
            continue;
        }
        child->Drain(2);
        // The installing start goes through the same steps, including the wait after Home, but
        // leaves no figures. Its failure is still reported as a fault.
        if (run < 0) continue;
        launches.first_picture.push_back(*picture);
        launches.first_screen.push_back(*screen);
        launches.home.push_back(*home);
        launches.memory.push_back(bench::ResidentMegabytes(child->pid()));
    }
    std::error_code ignored;
    // The error code keeps a failed clean-up from throwing, which would lose the figures already
    // measured.
    fs::remove_all(phone, ignored);
    return launches;
}

// Runs this same program again in its --play mode, one process per play, so that the memory peak
// of one play cannot carry over into the next. The arguments are passed by position and must match
// the order that main reads: pizzas, items, rounds.
std::vector<Json> MeasurePlays(const Settings& settings, std::vector<std::string>& faults) {
    std::vector<Json> plays;
    for (int run = 0; run < settings.plays; ++run) {
        std::string error;
        auto child =
            bench::Child::Start({(Programs() / "zelu-bench").string(), "--play", std::to_string(settings.pizzas),
                                 std::to_string(settings.items), std::to_string(settings.rounds)},
                                {}, error);
        std::optional<std::string> line;
        // A play prints one line at its end; its log lines are read as they come so that it never blocks on them.
        while (child && !line) {
            line = child->ReadLine(1);
            // Signal 0 is not delivered; the call just asks whether the process id still exists.
            if (!line && kill(child->pid(), 0) != 0) break;
        }
        if (!line) {
            faults.push_back("a play ended without its figures: " + (child ? child->errors() : error));
            continue;
        }
        // The line is the JSON that Play prints. From here on its keys are a contract between Play
        // and PrintTable, which run in different processes.
        plays.push_back(Json::parse(*line));
        child->Stop();
    }
    return plays;
}

/// The play mode: one whole play in this process, its figures printed as one line of JSON.
int Play(int pizzas, int items, int rounds) {
    const fs::path phone = TemporaryFolder("zelu-bench-play");
    app::Options options;
    options.size = kSize;
    options.device = phone;
    options.offline = true;
    std::string error;
    auto driver = drive::Driver::Open(options, engine::ResourceRootBesideProgram(app::kResourceFolder), error, true);
    if (!driver) return Fail(error);
    // The player works on the driver by reference, so it must not be used once the driver is reset
    // below.
    bench::Player player(*driver, kSize);
    // The order matters for the figures: pizzas first, then the room, then touches and still
    // screens. Peak memory and the stages are reported over the whole sequence.
    player.PlayPizzas(pizzas);
    player.FurnishRoom(items);
    for (int i = 0; i < rounds; ++i) player.TouchToPicture();
    for (int i = 0; i < rounds; ++i) player.StillAndHidden(3);
    Json report = player.Report();
    // The logged errors are fetched while the driver is still there to answer, before it is told
    // to quit. They travel in the same report, and the parent process lists them as faults.
    report["errors"] = driver->Run("errors")["lines"];
    driver->Run("quit");
    driver.reset();
    // dump() without an indent writes no line breaks and escapes those inside strings, so the
    // report stays on one line. endl ends that line and flushes it for the waiting parent.
    std::cout << report.dump() << std::endl;
    std::error_code ignored;
    fs::remove_all(phone, ignored);
    return 0;
}

// The table.

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// How a figure is printed. Values are kept in seconds or megabytes and scaled just for display:
// 0.01667 s shows as 16.67 ms.
struct Unit {
    double scale;
    const char* name;
    int decimals;
};
constexpr Unit kSeconds{1, "s", 3};
constexpr Unit kMilliseconds{1000, "ms", 2};
constexpr Unit kMegabytes{1, "MB", 0};

// A typical result is "0.512 s (0.498 to 0.530, 5 runs)". The range is left out for a single run,
// where it would repeat the median.
std::string Show(const bench::Spread& spread, Unit unit) {
    if (spread.count == 0) return "not measured";
    std::string text = Number(spread.median * unit.scale, unit.decimals) + " " + unit.name;
    if (spread.count > 1) {
        text += " (" + Number(spread.low * unit.scale, unit.decimals) + " to " +
                Number(spread.high * unit.scale, unit.decimals) + ", " + std::to_string(spread.count) + " runs)";
    }
    return text;
}

// The widths are minimums: longer text is not cut but pushes its row out of line. The indented
// detail rows elsewhere print two more spaces and a first column of 50 instead of 52, so that the
// borders still meet.
void Row(const std::string& figure, const std::string& measured, const std::string& limit, bool meets) {
    std::printf("| %-52s | %-40s | %-26s | %-4s |\n", figure.c_str(), measured.c_str(), limit.c_str(),
                meets ? "yes" : "NO");
}

// Picks one number out of each play. The plays are const here, and reading a const Json with []
// requires the key to exist, so the report must contain each key that is read this way.
std::vector<double> Each(const std::vector<Json>& plays, const std::function<double(const Json&)>& of) {
    std::vector<double> values;
    for (const Json& play : plays) values.push_back(of(play));
    return values;
}

// Prints the figures with their limits, most of which are multiples of the bare window's medians
// from the same run. Changing how the bare window is measured therefore moves those limits too.
// Where a row tests for a count above 0, a figure that was not measured counts as not met.
void PrintTable(const Bare& bare, const Launches& launches, const std::vector<Json>& plays) {
    const auto bare_launch = bench::SpreadOf(bare.launch);
    const auto bare_memory = bench::SpreadOf(bare.memory);
    // The yardstick for frames: the 99th percentile within each run, then the median of those over
    // the runs.
    const auto bare_frame = bench::SpreadOf(bare.frame_p99);
    std::printf("The bare window: first frame %s, memory %s, frame %s at the 99th percentile (%s at the median).\n\n",
                Show(bare_launch, kSeconds).c_str(), Show(bare_memory, kMegabytes).c_str(),
                Show(bare_frame, kMilliseconds).c_str(), Show(bench::SpreadOf(bare.frame_p50), kMilliseconds).c_str());
    std::printf("| %-52s | %-40s | %-26s | %-4s |\n", "Figure", "Measured", "Must reach", "Met");
    std::printf("|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(42, '-').c_str(),
                std::string(28, '-').c_str(), std::string(6, '-').c_str());

    const auto launch = bench::SpreadOf(launches.first_screen);
    // With a bare launch of 0.400 s the limit is 0.520 s. The median has to meet it, so one slow
    // launch among several does not fail the row.
    Row("Launch to first picture", Show(launch, kSeconds), "1.3 x = " + Number(1.3 * bare_launch.median, 3) + " s",
        launch.count > 0 && launch.median <= 1.3 * bare_launch.median);
    std::printf("|   %-50s | %-40s | %-26s | %-4s |\n", "the first frame shown, in the start-up's colour",
                Show(bench::SpreadOf(launches.first_picture), kSeconds).c_str(), "", "");
    // The start-up's last frame, which brings the first screen, is part of the launch rather than a scene change,
    // and is shown here as the play times it.
    const auto start_up =
        bench::SpreadOf(Each(plays, [](const Json& play) { return play["startUpEnd"].get<double>(); }));
    std::printf("|   %-50s | %-40s | %-26s | %-4s |\n", "then the start-up's last frame, to the first screen",
                Show(start_up, kSeconds).c_str(), "", "");
    // Despite its short name this is memory in megabytes, not the time taken to reach Home.
    const auto home = bench::SpreadOf(launches.memory);
    Row("Memory on \"Home\"", Show(home, kMegabytes), "1.3 x = " + Number(1.3 * bare_memory.median, 0) + " MB",
        home.count > 0 && home.median <= 1.3 * bare_memory.median);

    const auto peak = bench::SpreadOf(Each(plays, [](const Json& play) { return play["peak"].get<double>(); }));
    Row("Peak memory over the pizzas and a decorator visit", Show(peak, kMegabytes),
        "2.5 x = " + Number(2.5 * bare_memory.median, 0) + " MB",
        peak.count > 0 && peak.median <= 2.5 * bare_memory.median);
    std::vector<double> growths;
    for (const Json& play : plays) {
        const auto& after = play["memoryAfterPizza"];
        // Index 1 is the reading after the second pizza, so what the first one adds is left out.
        // Readings of 210, 240 and 241 MB give a growth of 1, which meets the limit. With fewer
        // than two readings there is nothing to compare, and the play is skipped.
        if (after.size() >= 2) growths.push_back(after.back().get<double>() - after[1].get<double>());
    }
    const auto growth = bench::SpreadOf(growths);
    // Memory that shrinks gives a negative growth, which counts as met.
    Row("Growth from the 2nd pizza to the last", Show(growth, kMegabytes), "none (under 2 MB)",
        growth.count > 0 && growth.median < 2);

    // Frames, stage by stage: the 99th percentile of all the stage's frames in a play.
    std::map<std::string, std::vector<double>> drawn, undrawn;
    // Each play adds one percentile per stage, so a long play weighs no more than a short one.
    // Drawn and undrawn frames are kept apart because they have different limits, and a stage may
    // have either or both. The maps list the stages in alphabetical order.
    for (const Json& play : plays) {
        for (const auto& [stage, frames] : play["stages"].items()) {
            if (frames.contains("drawn")) {
                drawn[stage].push_back(bench::Percentile(frames["drawn"].get<std::vector<double>>(), 0.99));
            }
            if (frames.contains("undrawn")) {
                undrawn[stage].push_back(bench::Percentile(frames["undrawn"].get<std::vector<double>>(), 0.99));
            }
        }
    }
    // In seconds, like the figures it is compared with; the row multiplies by 1000 for display. A
    // bare frame of 0.002 s allows 16.00 ms.
    const double frame_limit = 8 * bare_frame.median;
    // No test for an empty list is needed here: a stage enters the map together with its first
    // value.
    for (const auto& [stage, values] : drawn) {
        const auto spread = bench::SpreadOf(values);
        Row("A whole frame, 99th percentile: " + stage, Show(spread, kMilliseconds),
            "8 x = " + Number(frame_limit * 1000, 2) + " ms", spread.median <= frame_limit);
    }
    for (const auto& [stage, values] : undrawn) {
        const auto spread = bench::SpreadOf(values);
        Row("Without drawing: " + stage, Show(spread, kMilliseconds),
            "1 x = " + Number(bare_frame.median * 1000, 2) + " ms", spread.median <= bare_frame.median);
    }

    std::vector<double> longest;
    std::string which;
    // Finds the slowest change of each play. Entries are pairs of a name and a time in seconds. Of
    // changes that take equally long the first is kept, since the test skips times that are not
    // greater.
    for (const Json& play : plays) {
        double most = 0;
        for (const auto& change : play["sceneChanges"]) {
            if (change[1].get<double>() <= most) continue;
            most = change[1].get<double>();
            which = change[0].get<std::string>();
        }
        longest.push_back(most);
    }
    const auto change = bench::SpreadOf(longest);
    Row("The longest scene change (" + which + ")", Show(change, kSeconds),
        "0.5 x = " + Number(0.5 * bare_launch.median, 3) + " s",
        change.count > 0 && change.median <= 0.5 * bare_launch.median);
    // Each kind of change, in the order first met: the median and the slowest of all its times.
    std::vector<std::pair<std::string, std::vector<double>>> kinds;
    for (const Json& play : plays) {
        for (const auto& each : play["sceneChanges"]) {
            const auto what = each[0].get<std::string>();
            // A plain search through a vector, because a map would sort the kinds and lose the
            // order in which they were met.
            auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& kind) { return kind.first == what; });
            // Inserting may move the vector's elements and make old iterators invalid, so `found`
            // is taken anew from the result of insert.
            if (found == kinds.end()) found = kinds.insert(kinds.end(), {what, {}});
            found->second.push_back(each[1].get<double>());
        }
    }
    for (const auto& [what, times] : kinds) {
        const auto spread = bench::SpreadOf(times);
        // Names are cut to 50 characters to keep the columns straight. The slowest time is shown
        // for information, while the verdict goes by the median.
        std::printf("|   %-50s | %-40s | %-26s | %-4s |\n", what.substr(0, 50).c_str(),
                    (Number(spread.median, 3) + " s, at most " + Number(spread.high, 3) + " (" +
                     std::to_string(spread.count) + ")")
                        .c_str(),
                    "", spread.median <= 0.5 * bare_launch.median ? "yes" : "NO");
    }

    // Touches from all plays go into one list and are judged by the highest, not the median: a
    // single touch that needs 2 frames fails the row.
    std::vector<double> touches;
    for (const Json& play : plays) {
        for (const auto& frames : play["touchFrames"]) touches.push_back(frames.get<double>());
    }
    const auto touch = bench::SpreadOf(touches);
    Row("Touch to changed picture", touch.count ? Number(touch.high, 0) + " frame(s) at most" : "not measured",
        "the next frame", touch.count > 0 && touch.high <= 1);
    for (const Json& play : plays) {
        const auto& frames = play["touchFrames"];
        const auto& where = play["touched"];
        // The two lists run in parallel, entry i of one belonging to entry i of the other. The
        // loop ends with the shorter one.
        for (std::size_t i = 0; i < frames.size() && i < where.size(); ++i) {
            std::printf("|   %-50s | %-40s | %-26s | %-4s |\n", where[i].get<std::string>().substr(0, 50).c_str(),
                        (Number(frames[i].get<double>(), 0) + " frame(s)").c_str(), "", "");
        }
    }

    // Both states have the same two figures, judged differently: a single drawn frame in any run
    // fails the first row, while the share of a core goes by its median. A share of 0.013 prints
    // as 1.30 % and meets the limit of 0.02.
    for (const char* what : {"still", "minimised"}) {
        std::vector<double> frames, core;
        for (const Json& play : plays) {
            if (!play["still"].contains(what)) continue;
            for (const auto& run : play["still"][what]) {
                frames.push_back(run["frames"].get<double>());
                core.push_back(run["core"].get<double>());
            }
        }
        const auto drawn_frames = bench::SpreadOf(frames);
        const auto used = bench::SpreadOf(core);
        // Comparing through string_view compares the characters; comparing two const char*
        // directly would compare addresses.
        Row(std::string(what == std::string_view("still") ? "A screen where nothing moves" : "Minimised") +
                ": frames drawn",
            drawn_frames.count ? Number(drawn_frames.high, 0) + " at most" : "not measured", "none",
            drawn_frames.count > 0 && drawn_frames.high == 0);
        Row(std::string(what == std::string_view("still") ? "A screen where nothing moves" : "Minimised") +
                ": share of a core",
            used.count ? Number(used.median * 100, 2) + " % (" + Number(used.low * 100, 2) + " to " +
                             Number(used.high * 100, 2) + ")"
                       : "not measured",
            "under 2 %", used.count > 0 && used.median < 0.02);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // This mode is handled before a display is opened: a play is started by MeasurePlays and uses
    // the display that the parent process has already set up.
    if (arguments.size() == 4 && arguments[0] == "--play") {
        const auto number = [&](std::size_t at) { return std::stoi(std::string(arguments[at])); };
        return Play(number(1), number(2), number(3));
    }
    Settings settings;
    // Options take effect from left to right. --quick replaces all settings at once, so what
    // stands before it is lost and what follows still counts: "--quick --items 50" furnishes a
    // room with 50 items.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Reads the number behind an option and moves `i` onto it, so the loop does not take it
        // for an option. If nothing follows, the result is 0, which the callers raise to their
        // minimum: a trailing --repeat means one run.
        const auto value = [&] { return i + 1 < arguments.size() ? std::stoi(std::string(arguments[++i])) : 0; };
        if (arguments[i] == "--repeat") {
            settings.repeat = std::max(1, value());
        } else if (arguments[i] == "--pizzas") {
            settings.pizzas = std::max(0, value());
        } else if (arguments[i] == "--items") {
            settings.items = std::max(0, value());
        } else if (arguments[i] == "--plays") {
            settings.plays = std::max(1, value());
        } else if (arguments[i] == "--quick") {
            // Only that it runs: no pizza, so no growth either.
            settings = {.repeat = 1, .pizzas = 0, .items = 3, .plays = 1, .rounds = 1};
        } else {
            std::printf("usage: zelu-bench [--repeat N] [--pizzas N] [--items N] [--plays N] [--quick]\n");
            // Asking for help is a success; an unknown option ends with 2, which sets it apart
            // from the 1 that Fail returns.
            return arguments[i] == "--help" ? 0 : 2;
        }
    }
    // Checked before anything is started, so that missing resources are reported at once rather
    // than as a failure of each bare window.
    const fs::path picture = engine::ResourceRootBesideProgram(app::kResourceFolder) / kPicture;
    if (!fs::exists(picture)) return Fail("no resources: " + picture.string() + " is missing");
    std::string error;
    // Lives until the end of main, because the three measurements below all need its display.
    Display display;
    if (!display.Open(error)) return Fail(error);

    // Collects what went wrong from the measurements and the plays, to be listed below the table.
    // Faults do not stop the run or change its exit code.
    std::vector<std::string> faults;
    // The measurements follow one another instead of overlapping, so the programs under test do
    // not compete for the processor.
    const Bare bare = MeasureBare(settings, picture, faults);
    const Launches launches = MeasureGame(settings, faults);
    const std::vector<Json> plays = MeasurePlays(settings, faults);
    // Adds what the plays found themselves. Their faults and the errors in the game's log come
    // through the JSON report, as a play runs in a process of its own and cannot reach this list.
    for (const Json& play : plays) {
        for (const auto& fault : play["faults"]) faults.push_back(fault.get<std::string>());
        for (const auto& line : play["errors"]) faults.push_back("error logged: " + line.get<std::string>());
    }
    std::printf("zelu-bench at %s, %d launches, %d play(s) of %d pizzas and a room of %d items\n\n", kSizeText,
                settings.repeat, settings.plays, settings.pizzas, settings.items);
    PrintTable(bare, launches, plays);
    for (const auto& fault : faults) std::printf("\nfault: %s", fault.c_str());
    std::printf("\n");
    return 0;
}
