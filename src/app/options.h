#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/ext/vector_int2.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// The app's name as people read it.
inline constexpr std::string_view kTitle = "Zelu Pizza";

/// The screen on which the game shows its drawings at their own size at most: the kitchen's canvas is this wide,
/// and the windows' canvas this high. A smaller screen needs no more of their pixels than its share of this one.
inline constexpr glm::ivec2 kPictureScreen{2048, 1024};

/// What a command line asks of the app. The game and the driver share the parser; each takes its own options.
struct Options {
    std::optional<glm::ivec2> size;  // pixels; the default is the program's
    bool fullscreen = false;
    /// The phone's folder; empty for the default under $XDG_DATA_HOME.
    std::filesystem::path device;
    /// `device`, or the default folder when none is given.
    std::filesystem::path DeviceFolder() const;
    /// The app this copy is on the phone; empty for the game's own. Another id makes it a sibling app of the game.
    std::string package;
    std::uint32_t seed = 1;
    bool offline = false;
    /// A link to open at start, as a phone hands one to the app it starts.
    std::optional<std::string> link;
    /// The cloud's settings file (host, environment, key, passphrase); none: offline. Not a command-line option:
    /// the game takes it from $ZELU_CLOUD_SETTINGS, the driver from the local cloud it starts.
    std::filesystem::path cloudSettings;
};

enum class Program { Game, Driver };

struct ParsedOptions {
    enum class Action { Run, Help, Version, Fail } action = Action::Run;
    Options options;
    /// One line for Fail: what was wrong.
    std::string error;
};

/// Reads the arguments after the program's name: `--size WxH`, `--device DIR`, `--help`, `--version`, an
/// optional link, and `--fullscreen` for the game or `--seed N` and `--offline` for the driver. An option's value
/// may also follow an equals sign (`--size=800x600`).
ParsedOptions ParseOptions(Program program, std::span<const std::string_view> arguments);

/// Prints the help, the version or the error (one line on standard error) that `parsed` asks for, and gives the
/// exit status then; nothing when the program should run.
std::optional<int> Answer(Program program, const ParsedOptions& parsed);

/// The text of `--help`, ending in a newline.
std::string Usage(Program program);
/// "zelu-pizza 1.0.0", the project's version.
std::string VersionLine(Program program);
std::string_view ProgramName(Program program);

}  // namespace app
