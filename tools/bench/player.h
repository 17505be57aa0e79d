#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/vector_int2.hpp>

#include "engine/core/math.h"

namespace drive {
class Driver;
}

namespace bench {

/// Plays the game in its window through the driver and times every frame it runs: the pizzas on the skip
/// buttons, a visit to the decorator that fills the room, a still screen and the window put away. Each frame is
/// timed from taking the system's events to showing the picture; work under way (saves, requests) is waited for
/// before the clock starts, as the driver does.
class Player {
public:
    using Json = nlohmann::ordered_json;

    Player(drive::Driver& driver, glm::ivec2 size);

    /// `pizzas` whole pizzas from "Home"; the odd ones drawn and the even ones with drawing off, so that both kinds of
    /// frame are timed in every stage. Resident memory is noted after each.
    void PlayPizzas(int pizzas);
    /// From the chef selection into the decorator, `items` items dragged into the room, then frames timed there.
    void FurnishRoom(int items);
    /// On a screen that has settled, in real time: frames drawn and processor use in `seconds`, then the same with
    /// the window unmapped (minimised).
    void StillAndHidden(double seconds);
    /// In the decorator, the menu button and then the camera pressed, each on a settled screen: how many frames until
    /// the picture changes. The finger slides off the camera, but the toolbar acts on any release, so the photo it
    /// takes is thrown away after.
    void TouchToPicture();

    /// Everything measured, for the bench to print.
    Json Report() const;

private:
    struct Target {
        std::string path;
        engine::Vec2 centre;
        engine::Vec2 size;
        bool operator==(const Target&) const = default;
    };

    double Frame();
    void Frames(int count);
    /// The catalogue's thumbnails that can be pulled now, once they have stopped moving: after a drop the bar slides
    /// back in and its thumbnails grow back one after another, and one that has not grown yet ignores gestures
    /// (though its centre still takes the hit). Empty when none settles within `frames`.
    std::vector<Target> SettledThumbs(int frames);
    std::size_t ItemsInRoom();
    void Tap(engine::Vec2 at);
    /// A finger put down at `at` once the screen has come to rest, and the frames counted until the picture
    /// changes; then it lifts there (a tap) or, with `slide_off`, off the screen. With `expected`, the press must
    /// reach that object (a path), not one that covers it. Whether it touched.
    bool TimedTouch(engine::Vec2 at, bool slide_off, const std::string& expected = {});
    /// Frames until none has been drawn for a second, at most `frames`; whether the screen came to rest.
    bool Settle(int frames);
    /// Moves the finger from `from` to `to` in `moves` frames and lifts it; `press` puts it down first.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves, bool press = true);
    /// A canvas point (2048 units wide, y up from the centre) in screen pixels.
    engine::Vec2 Canvas(float x, float y) const;
    std::string Scene() const;
    /// The objects, on screen unless `on_screen` is false, that carry a component whose name ends with `component`.
    std::vector<Target> Find(const std::string& component, bool on_screen = true);
    /// The path of the object that a press at `at` reaches first, or "nothing".
    std::string HitAt(engine::Vec2 at) const;
    /// Whether a press at `at` reaches an object whose path holds `path`.
    bool Reaches(engine::Vec2 at, std::string_view path) const;
    /// Whether one of `cards` stands in the middle of the screen.
    bool Middle(const std::vector<Target>& cards) const;
    /// Frames until the active scene is `scene`, at most `frames`; whether it came.
    bool Await(const std::string& scene, int frames);

    drive::Driver& driver_;
    glm::ivec2 size_;
    bool drawing_ = true;
    std::string stage_;
    std::string last_scene_;
    std::map<std::string, std::vector<double>> drawn_, undrawn_;  // frame seconds by stage
    struct SceneChange {
        std::string what;
        double seconds, memory;  // the frame that made the change; resident megabytes after it
    };
    std::vector<SceneChange> scene_changes_;
    bool last_start_up_ = false;  // the scene before this frame was the start-up scene
    double start_up_ = 0;         // the frame that left the start-up scene for the first screen
    std::vector<double> memory_after_pizza_;
    Json still_ = Json::object();
    std::vector<int> touch_frames_;
    std::vector<std::string> touches_;  // the scene and button of each
    std::vector<std::string> faults_;
};

}  // namespace bench
