#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "engine/core/event.h"
#include "engine/core/json.h"

namespace engine {
class Host;
}

namespace app {

/// The app on a host: its resources, its phone folder and its first scene. One at a time, like the world.
class Game {
public:
    /// Points the resources at `resources`, prepares the phone folder, registers the types and asks for the first
    /// scene of the build list (`Scenes/build.json`, a JSON list of scene paths), which loads in the next frame; the
    /// first screen after it starts loading at once. The host's window need not be open yet.
    /// Null with one line in `error` when the folder can't be made or the resources are missing; a folder that cannot
    /// be written (a full or read-only disk) is logged as an error and the game plays on.
    static std::unique_ptr<Game> Start(engine::Host& host, const Options& options,
                                       const std::filesystem::path& resources, std::string& error);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// When the app runs already on its phone, hands it the start's link and brings it to the front: true, and this
    /// start goes no further. Call before opening a window.
    static bool HandToRunningCopy(const Options& options);
    /// The phone's links while the app is in the background, where no frame looks for them; being opened again
    /// brings it back. Call on each turn of the loop.
    void WhileInBackground();

    /// The phone hands the app a link (its own scheme, or a web address another app shares).
    void OpenLink(const std::string& url);
    /// Raised for each link, the start's included (in the first frame).
    engine::Event<const std::string&> linkOpened;

    /// A preference of the app as JSON (a number or a text), or nothing when it has none.
    std::optional<engine::Json> Preference(std::string_view key) const;

private:
    explicit Game(engine::Host& host) : host_(host) {}

    engine::Host& host_;
    engine::Event<>::Id start_link_ = 0;  // the handler that opens the start's link after the first load
    engine::Event<const std::string&>::Id link_hook_ = 0;  // hands links to the deep links
    engine::Event<bool>::Id pause_hook_ = 0;
    engine::Event<>::Id front_hook_ = 0;  // brings the window back when the app is opened again
    bool owns_phone_ = false;             // the phone was set up by this game, and goes with it
};

}  // namespace app
