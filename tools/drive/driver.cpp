/*
 * Runs the game in-process on simulated time and turns text commands into input events, frames and
 * JSON answers. Open builds the host, the local cloud and the game in that order, and hooks the
 * log and the sounds so that commands can report them later. Serve passes each input line to Run,
 * which parses it, performs it and wraps the result with the scene and the time. Commands that
 * advance the game go through Frame, which first waits for background work to end, so that its
 * timing does not change the run.
 */
#include "drive/driver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/folders.h"
#include "app/game.h"
#include "drive/local_cloud_process.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/drawing.h"
#include "engine/host/activity.h"
#include "engine/host/host.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace drive {
namespace {

using Json = Driver::Json;
constexpr auto kWorkPoll = std::chrono::milliseconds(1);

/// A command split at its first space: the verb and the rest, which may hold spaces (a file name, a link).
struct Command {
    std::string_view verb;
    std::string_view rest;

    // Both views point into `line`, which must outlive the command. Without a space the whole line
    // is the verb and the rest stays empty; "down   5 6" gives "down" and "5 6".
    explicit Command(std::string_view line) {
        const auto space = line.find(' ');
        verb = line.substr(0, space);
        if (space != line.npos)
            rest = line.substr(line.find_first_not_of(' ', space) == line.npos ? line.size()
                                                                               : line.find_first_not_of(' ', space));
    }

    // Runs of spaces make no empty words. Only the space separates, so a tab stays inside its
    // word.
    std::vector<std::string_view> Words() const {
        std::vector<std::string_view> words;
        std::size_t at = 0;
        while ((at = rest.find_first_not_of(' ', at)) != rest.npos) {
            const auto end = std::min(rest.find(' ', at), rest.size());
            words.push_back(rest.substr(at, end - at));
            at = end;
        }
        return words;
    }
};

// The whole text must be the number: "12x", "+5", an empty text and a value out of range for T all
// give nothing.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "engine::ui::Canvas" becomes "Canvas"; a name without colons is returned as it is.
std::string_view WithoutNamespace(std::string_view name) {
    const auto colons = name.rfind("::");
    return colons == name.npos ? name : name.substr(colons + 2);
}

// Takes off '\r' too, so that input with Windows line ends works. A blank text gives an empty
// view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A world rectangle in screen pixels, y up: an overlay canvas's world is the screen; a camera canvas and the
// world's own objects go through their camera.
engine::Rect OnScreen(const engine::Object& object, const engine::Rect& world_rect, engine::Vec2 screen) {
    // The main camera serves objects under no root canvas; the first root canvas on the way up
    // from the object, itself included, decides otherwise.
    const engine::Camera* camera = engine::Camera::main();
    for (const engine::Object* at = &object; at; at = at->parent()) {
        if (const auto* canvas = at->Get<engine::ui::Canvas>(); canvas && canvas->isRootCanvas()) {
            if (canvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay) return world_rect;
            camera = canvas->EffectiveCamera();
            break;
        }
    }
    if (!camera) return world_rect;
    const engine::Vec2 low = camera->WorldToScreen(world_rect.min, screen);
    const engine::Vec2 high = camera->WorldToScreen(world_rect.Max(), screen);
    // Projection may swap which corner is lower or further left, so the two are put in order
    // again.
    return engine::Rect::Between(glm::min(low, high), glm::max(low, high));
}

}  // namespace

// On failure the half-built driver is destroyed on return, so its destructor has to cope with
// whichever parts exist by then.
std::unique_ptr<Driver> Driver::Open(const app::Options& options, const std::filesystem::path& resources,
                                     std::string& error, bool window) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Driver> driver(new Driver());
    engine::HostOptions host_options;
    host_options.window.title = app::kTitle;
    host_options.pictureScreen = engine::Vec2(app::kPictureScreen);
    host_options.window.headless = !window;
    if (options.size) host_options.window.size = *options.size;
    host_options.world.seed = options.seed;
    // The calendar starts at the real current time, in milliseconds since 1970, so game dates
    // differ between runs even with the same seed.
    host_options.world.calendar_start_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    host_options.realTime = false;
    driver->host_ = engine::Host::Open(host_options, error);
    if (!driver->host_) return nullptr;
    app::Options game_options = options;
    if (!options.offline) {
        // A cloud of its own per phone folder, so that a run's session and events stay with that phone; the
        // game's own checks come first, so that a broken install or folder says so rather than the cloud.
        const auto phone = options.DeviceFolder();
        if (app::ReadBuildList(resources, error).empty() || !app::PrepareDeviceFolder(phone, error)) return nullptr;
        driver->cloud_ = std::make_unique<LocalCloudProcess>();
        if (!driver->cloud_->Start(phone / "zelu-cloud", error)) return nullptr;
        // Points the game at the settings file that the cloud has just written; this is why the
        // options were copied.
        game_options.cloudSettings = driver->cloud_->settings();
    }
    // Errors of the start count too: a stored file that the game cannot read says so while it starts.
    Driver* self = driver.get();
    // Keeps errors for the `errors` command and still passes every line on to the sink that was
    // there before. Capturing the bare pointer is sound because handing over the unique_ptr does
    // not move the Driver itself.
    driver->previous_sink_ = engine::log::SetSink([self](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) self->errors_.emplace_back(text);
        if (self->previous_sink_) self->previous_sink_(level, text);
    });
    // The previous sink may itself be empty, so this flag and not the sink tells the destructor
    // that there is something to put back.
    driver->sink_set_ = true;
    driver->game_ = app::Game::Start(*driver->host_, game_options, resources, error);
    if (!driver->game_) return nullptr;

    // Set only once the game exists, as it reads through game_. The member is public, so a caller
    // may put another reader in its place.
    driver->preferences = [self](std::string_view key) { return self->game_->Preference(key); };
    // Hooked after the start, so sounds played while the game starts are not listed, unlike
    // errors.
    driver->sound_hook_ =
        engine::activity::SoundStarted().Add([self](std::string_view clip) { self->sounds_.emplace_back(clip); });
    return driver;
}

// Both hooks hold a pointer to this driver, so they go before anything else. The game is then
// destroyed before its host, and the cloud process last, as a member declared ahead of them, so
// that it still answers while the game closes.
Driver::~Driver() {
    if (sound_hook_) engine::activity::SoundStarted().Remove(sound_hook_);
    if (sink_set_) engine::log::SetSink(std::move(previous_sink_));
    game_.reset();
    host_.reset();
}

bool Driver::Frame(std::string& error) {
    // Each frame gets its own limit, so a long `step` may take far longer in all than
    // kWorkTimeoutSeconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWorkTimeoutSeconds);
    while (engine::activity::WorkUnderWay()) {
        if (std::chrono::steady_clock::now() > deadline) {
            error = "work under way did not end within " + std::to_string(static_cast<int>(kWorkTimeoutSeconds)) + " s";
            return false;
        }
        std::this_thread::sleep_for(kWorkPoll);
    }
    // Only a driver told to leave frames undrawn throws the drawing's switch, which the bench sets for itself.
    const bool undrawn = draw_every_ > 1 && ++frames_ % draw_every_ != 0;
    // With draw_every_ at 3, frames 1 and 2 go undrawn and frame 3 is drawn. At 1 neither the
    // counter nor the switch is touched.
    if (draw_every_ > 1) host_->drawing().SetEnabled(!undrawn);
    host_->Advance(1);
    // Drawing was off during Advance, so the picture is recorded here instead; a paused or
    // quitting game gets none.
    if (undrawn && !host_->paused() && !host_->world().quitting()) host_->drawing().Record();
    return true;
}

void Driver::DrawEvery(int frames) {
    // Zero and negative values count as 1.
    draw_every_ = std::max(frames, 1);
    // Frame leaves the switch alone at 1, so one left off by an undrawn frame would otherwise stay
    // off.
    host_->drawing().SetEnabled(true);
}

// Lists objects depth first, each parent before its children, over all loaded scenes. It runs no
// frame and so shows the state that the last command left.
Json Driver::Tree() const {
    Json objects = Json::array();
    engine::World& world = host_->world();
    const float screen_height = world.screenSize().y;
    // A lambda cannot name itself, so it is handed itself as `self` to recurse.
    const auto visit = [&](const auto& self, const engine::Object& object) -> void {
        // Leaving here skips the children too, so nothing below an inactive object is listed.
        if (!object.activeSelf()) return;
        Json components = Json::array();
        for (const auto& component : object.components()) {
            components.push_back(std::string(WithoutNamespace(component->ClassName())));
        }
        // An object without a RectTransform is a point: its world origin with zero size.
        engine::Rect rect{engine::Vec2(object.transform().WorldMatrix().origin), {}};
        if (const auto* box = dynamic_cast<const engine::RectTransform*>(&object.transform())) {
            rect = box->WorldRect();
        }
        rect = OnScreen(object, rect, world.screenSize());
        objects.push_back({{"path", object.Path()},
                           {"tag", object.tag()},
                           {"components", std::move(components)},
                           {"rect", {rect.min.x, screen_height - rect.Max().y, rect.size.x, rect.size.y}}});
        for (const auto& child : object.children()) self(self, *child);
    };
    for (const engine::Scene* scene : world.scenes().loaded()) {
        for (const auto& root : scene->roots()) visit(visit, *root);
    }
    return objects;
}

// A bad command does not throw but comes back as an answer with `ok` false. The helpers below
// share `words`, `error` and `answer`, and `perform` returns whether the command worked.
Json Driver::Run(std::string_view line) {
    const Command command(Trim(line));
    const auto words = command.Words();
    Json answer = Json::object();  // the command's own fields
    std::string error;
    // Returns false so that a branch can end with `return fail(...)`.
    const auto fail = [&](std::string why) {
        error = std::move(why);
        return false;
    };
    // Reads two words from index `at` on; nothing when either is missing or is no number.
    const auto position = [&](std::size_t at) -> std::optional<engine::Vec2> {
        if (words.size() < at + 2) return std::nullopt;
        const auto x = Number<float>(words[at]);
        const auto y = Number<float>(words[at + 1]);
        if (!x || !y) return std::nullopt;
        return engine::Vec2(*x, *y);
    };
    // A finger left out means the mouse. Negative numbers are refused, so a script can only name
    // fingers from 0 up.
    const auto finger = [&](std::size_t at) -> std::optional<int> {
        if (words.size() <= at) return engine::platform::Event::kMouse;
        const auto number = Number<int>(words[at]);
        if (!number || *number < 0) return std::nullopt;
        return number;
    };
    // The event, then one frame.
    const auto send = [&](engine::platform::Event event) {
        host_->Handle(event);
        return Frame(error);
    };
    using engine::platform::EventKind;

    const auto perform = [&]() -> bool {
        const std::string_view verb = command.verb;
        if (!running_) return fail("the app has quit");
        if (verb == "step") {
            // `step 0` is valid and runs no frame. An upper limit catches mistyped counts before
            // they run for hours.
            const auto frames = words.size() == 1 ? Number<long>(words[0]) : std::nullopt;
            if (!frames || *frames < 0 || *frames > kMaxSteps) {
                return fail("step needs a number of frames from 0 to " + std::to_string(kMaxSteps));
            }
            for (long i = 0; i < *frames; ++i) {
                // Frames that ran before the failing one are not undone, and the answer's `time`
                // shows how far it got.
                if (!Frame(error)) return false;
            }
            return true;
        }
        if (verb == "down" || verb == "move") {
            const auto at = position(0);
            const auto number = finger(2);
            if (!at || !number || words.size() > 3) return fail(std::string(verb) + " needs X Y [FINGER]");
            const bool down = verb == "down";
            // One test covers both verbs: `down` fails when the finger is already down (true ==
            // true), `move` when it is not (false == false).
            if (down == fingers_.contains(*number)) {
                return fail("finger " + std::to_string(*number) + (down ? " is already down" : " is not down"));
            }
            fingers_[*number] = *at;
            return send(
                {.kind = down ? EventKind::PointerDown : EventKind::PointerMove, .finger = *number, .position = *at});
        }
        if (verb == "up") {
            const auto number = finger(0);
            if (!number || words.size() > 1) return fail("up needs [FINGER]");
            const auto found = fingers_.find(*number);
            if (found == fingers_.end()) return fail("finger " + std::to_string(*number) + " is not down");
            // `up` takes no position, so the finger lifts where it last was. The copy must come
            // before the erase, which ends the life of the map entry.
            const engine::Vec2 at = found->second;
            fingers_.erase(found);
            return send({.kind = EventKind::PointerUp, .finger = *number, .position = at});
        }
        if (verb == "back" || verb == "pause" || verb == "resume") {
            if (!words.empty()) return fail(std::string(verb) + " takes nothing more");
            const EventKind kind = verb == "back"    ? EventKind::Back
                                   : verb == "pause" ? EventKind::Minimised
                                                     : EventKind::Restored;
            return send({.kind = kind});
        }
        if (verb == "link") {
            if (command.rest.empty()) return fail("link needs a URL");
            game_->OpenLink(std::string(command.rest));
            return Frame(error);
        }
        if (verb == "tree") {
            answer["objects"] = Tree();
            return true;
        }
        if (verb == "sounds" || verb == "errors") {
            auto& lines = verb == "sounds" ? sounds_ : errors_;
            // The lines are copied into the answer and then cleared, so each is reported once.
            answer["lines"] = lines;
            lines.clear();
            return true;
        }
        if (verb == "pref") {
            if (command.rest.empty()) return fail("pref needs a KEY");
            std::optional<Json> value;
            if (preferences) value = preferences(command.rest);
            // A key without a value is no failure: `ok` stays true and `value` is null.
            answer["value"] = value ? *value : Json(nullptr);
            return true;
        }
        if (verb == "shot") {
            if (command.rest.empty()) return fail("shot needs a FILE");
            const std::string file(command.rest);
            const auto png = engine::render::EncodePng(host_->drawing().Capture());
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            // This one test covers opening, writing and flushing, since a stream that failed
            // earlier stays failed.
            if (!out.flush()) return fail("cannot write " + file);
            return true;
        }
        if (verb == "quit") {
            host_->Handle({.kind = EventKind::Quit});
            // No frame follows. Later commands fail with "the app has quit", and Serve stops after
            // sending this answer.
            running_ = false;
            return true;
        }
        return fail(verb.empty() ? "no command" : "unknown command '" + std::string(verb) + "'");
    };

    const bool ok = perform();
    // Read after the command, so scene and time are those it led to.
    Json reply = {{"ok", ok}, {"scene", host_->world().scenes().active().name()}, {"time", host_->world().time()}};
    if (!ok) reply["error"] = error;
    // The command's own fields follow the common ones in the order they were added, as
    // ordered_json keeps it.
    for (auto& [key, value] : answer.items()) reply[key] = std::move(value);
    return reply;
}

// Asks running() before reading, so that it does not wait for another line after `quit`. Every
// answer is flushed at once, because a script may wait for it before sending its next command.
void Serve(Driver& driver, std::istream& in, std::ostream& out) {
    std::string line;
    while (driver.running() && std::getline(in, line)) {
        if (Trim(line).empty()) continue;
        // Logged lines may quote a damaged file's bytes, which are no UTF-8: each bad byte goes out as U+FFFD.
        out << driver.Run(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
}

}  // namespace drive
