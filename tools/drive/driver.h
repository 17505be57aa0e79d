#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
class Host;
}
namespace app {
class Game;
}

namespace drive {

class LocalCloudProcess;

/// The whole app with no display, on simulated time, scripted one command at a time, for scripts (through
/// zelu-drive) and for journey tests (in-process). Each command runs at once: `step 600` is ten seconds of game time
/// without waiting for them. Before every frame it waits for work under way (requests, file saves), so that runs
/// repeat. Positions are pixels from the screen's top-left corner, as in a screenshot.
class Driver {
public:
    using Json = nlohmann::ordered_json;

    /// Opens the app headless over the resource tree `resources`, or in a real window on the display when `window`
    /// is set; null with one line in `error` when it can't start (no OpenGL ES, an unwritable phone folder,
    /// missing resources).
    static std::unique_ptr<Driver> Open(const app::Options& options, const std::filesystem::path& resources,
                                        std::string& error, bool window = false);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Runs one command and answers it: `ok`, `scene` (the active one's name), `time` (seconds of game time), and
    /// `error` when `ok` is false, with the command's own fields. The commands:
    ///   step N; down X Y [FINGER]; move X Y [FINGER]; up [FINGER]; back; pause; resume; link URL (each of these
    ///   after the first runs one frame); tree (`objects`); sounds, errors (`lines` since last asked); pref KEY
    ///   (`value`, or null); shot FILE (a PNG of the screen); quit.
    Json Run(std::string_view command);
    /// False once `quit` has run.
    bool running() const { return running_; }

    /// Draws only every `frames`th frame, 1 (each frame) unless set. The frames between still record their picture,
    /// so that the whole game and engine run each frame; only the renderer rests. Long unattended runs, which spend
    /// most of their time rendering in software, play more game time so.
    void DrawEvery(int frames);

    engine::Host& host() { return *host_; }
    app::Game& game() { return *game_; }

    /// Reads a preference for `pref`: the storage layer's value of the key, or nothing when it has none.
    std::function<std::optional<Json>(std::string_view key)> preferences;

    /// How long a frame waits at most for work under way before the command fails.
    static constexpr double kWorkTimeoutSeconds = 30;
    /// The most frames one `step` may ask for: ten hours of game time.
    static constexpr long kMaxSteps = 60L * 60 * 60 * 10;

private:
    Driver() = default;
    /// Waits for work under way, then runs a frame; false (with `error`) when the work did not end in time.
    bool Frame(std::string& error);
    Json Tree() const;

    /// The driver's own local cloud, unless offline; it outlives the game.
    std::unique_ptr<LocalCloudProcess> cloud_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<app::Game> game_;
    bool running_ = true;
    int draw_every_ = 1;
    long frames_ = 0;                      // frames run, to know which to draw
    std::map<int, engine::Vec2> fingers_;  // where each finger that is down was last
    std::vector<std::string> errors_;
    std::vector<std::string> sounds_;
    engine::Event<std::string_view>::Id sound_hook_ = 0;
    engine::log::Sink previous_sink_;
    bool sink_set_ = false;
};

/// Answers each line of `in` on one line of `out` until `quit` or the end of the input; blank lines are skipped.
void Serve(Driver& driver, std::istream& in, std::ostream& out);

}  // namespace drive
