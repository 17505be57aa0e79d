/*
 * Turns the command line of either program into options, or into an action that ends the program
 * early. ParseOptions walks the arguments once and stops at the first bad one; Answer then prints
 * what the action calls for and gives the exit status. No status means that the program should go
 * on with the parsed options.
 */
#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/window.h"
#include "phone/desktop/desktop_phone.h"

namespace app {
namespace {

using Action = ParsedOptions::Action;

// Starts from a fresh result, so options read before the bad argument are dropped along with any
// earlier request for help or the version.
ParsedOptions Failure(std::string error) {
    return {.action = Action::Fail, .error = std::move(error)};
}

}  // namespace

std::string_view ProgramName(Program program) {
    return program == Program::Game ? "zelu-pizza" : "zelu-drive";
}

std::string VersionLine(Program program) {
    return std::string(ProgramName(program)) + " " + ZELU_VERSION;
}

std::string Usage(Program program) {
    const std::string name(ProgramName(program));
    if (program == Program::Game) {
        return "Usage: " + name +
               " [--size WxH] [--fullscreen] [--device DIR] [--package ID] [LINK]\n"
               "Plays Zelu Pizza.\n"
               "  --size WxH      the screen in pixels (default 1280x720); a taller one is a phone held upright\n"
               "  --fullscreen    use the whole display\n"
               "  --device DIR    the folder that stands for the phone (default under $XDG_DATA_HOME)\n"
               "  --package ID    run as another app of the maker on that phone\n"
               "  LINK            a link to open, as if another app had sent it\n"
               "  --help, --version\n";
    }
    return "Usage: " + name +
           " [--device DIR] [--package ID] [--size WxH] [--seed N] [--offline] [LINK]\n"
           "Runs the app with no display on simulated time, one command a line on standard input, one line of JSON\n"
           "for each on standard output.\n"
           "  --size WxH      the screen in pixels (default 1280x720)\n"
           "  --device DIR    the folder that stands for the phone\n"
           "  --package ID    run as another app of the maker on that phone\n"
           "  --seed N        the seed of the game's random numbers (default 1)\n"
           "  --offline       use no cloud\n"
           "  LINK            a link to open at start\n"
           "  --help, --version\n";
}

ParsedOptions ParseOptions(Program program, std::span<const std::string_view> arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> attached;
        if (argument.starts_with("--")) {
            if (const auto equals = argument.find('='); equals != argument.npos) {
                attached = argument.substr(equals + 1);
                argument = argument.substr(0, equals);
            }
        }
        // Takes the attached text, else the next argument as it stands, even one that begins with
        // dashes. The second case moves i forward so that the loop doesn't read the value again as
        // an argument; call it at most once for each option.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (attached) return attached;
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        // An option of the other program doesn't match here and falls through to the unknown
        // option message.
        const auto takes = [&](std::string_view name, Program only) { return argument == name && program == only; };
        const bool valued = argument == "--size" || argument == "--device" || argument == "--package" ||
                            (argument == "--seed" && program == Program::Driver);
        // Refuses "--fullscreen=no" instead of dropping the "no" and turning full screen on.
        if (attached && !valued) return Failure("the option " + std::string(argument) + " takes no value");

        if (argument == "--help" || argument == "-h") {
            parsed.action = Action::Help;
        } else if (argument == "--version") {
            // Help wins over the version in either order. Parsing goes on after both, so a bad
            // argument further along still turns the result into a failure.
            if (parsed.action != Action::Help) parsed.action = Action::Version;
        } else if (argument == "--size") {
            const auto text = value();
            if (!text) return Failure("--size needs a size such as 1280x720");
            options.size = engine::platform::ParseSize(*text);
            // A size that can't be read leaves the option empty, which is told apart here from a
            // size that was never given. When the option is repeated, the last good size stands.
            if (!options.size) {
                return Failure("bad size '" + std::string(*text) +
                               "': give width and height in pixels, such as 1280x720, each from 1 to 16384");
            }
        } else if (argument == "--device") {
            const auto text = value();
            if (!text || text->empty()) return Failure("--device needs a folder");
            options.device = std::string(*text);
        } else if (argument == "--package") {
            const auto text = value();
            if (!text || text->empty()) return Failure("--package needs a package id");
            options.package = std::string(*text);
        } else if (takes("--fullscreen", Program::Game)) {
            options.fullscreen = true;
        } else if (takes("--offline", Program::Driver)) {
            options.offline = true;
        } else if (takes("--seed", Program::Driver)) {
            const auto text = value();
            std::uint32_t seed = 0;
            const char* end = text ? text->data() + text->size() : nullptr;
            if (!text || text->empty() || std::from_chars(text->data(), end, seed).ptr != end) {
                return Failure("--seed needs a whole number from 0 to 4294967295");
            }
            // A lone "-" is let through and, like any argument without a leading dash, is taken as
            // the link.
            options.seed = seed;
        } else if (argument.starts_with("-") && argument.size() > 1) {
            // A second link is refused, unlike a repeated option, where the later value replaces
            // the earlier one.
            return Failure("unknown option " + std::string(argument) + " (--help lists the options)");
        } else if (options.link) {
            return Failure("one link at most, but '" + std::string(argument) + "' follows '" + *options.link + "'");
        } else {
            options.link = std::string(argument);
        }
    }
    return parsed;
}

std::optional<int> Answer(Program program, const ParsedOptions& parsed) {
    switch (parsed.action) {
        case Action::Fail:
            // The name is copied into a string because %s needs a terminating null, which a
            // string_view doesn't promise.
            std::fprintf(stderr, "%s: %s\n", std::string(ProgramName(program)).c_str(), parsed.error.c_str());
            return 1;
        case Action::Help:
            // The usage text ends with its own line break, so fputs is used here; the version line
            // has none, and puts adds it.
            std::fputs(Usage(program).c_str(), stdout);
            return 0;
        case Action::Version:
            std::puts(VersionLine(program).c_str());
            return 0;
        case Action::Run:
            break;
    }
    return std::nullopt;
}

std::filesystem::path Options::DeviceFolder() const {
    // An empty device stands for "not given": the parser turns down an empty --device, so the
    // default folder is never picked by a blank value on the command line.
    return device.empty() ? phone::desktop::DesktopPhone::DefaultFolder() : device;
}

}  // namespace app
