// The remote picture view and the video view with its mute button in the running app, on a showcase scene: a
// picture comes in behind its shimmer, a video with sound plays, and the mute button silences it. With ZELU_SHOTS
// set to a folder, each step leaves a screenshot there.
#include <gmock/gmock.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "drive/driver.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "shell/media/texture_component.h"
#include "shell/media/toggle_video_mute_button.h"
#include "shell/media/video_component.h"
#include "shell/sound/video_sound.h"
#include "showcase.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ZeluCore::MediaGeneric::TextureComponent;
using ZeluCore::MediaGeneric::VideoComponent;

// The names under Canvas are the paths by which the test finds its objects, so a rename here needs
// one there. The video's box of 1120 by 630 has the shape of the 320 by 180 test clip, 3.5 times
// as large in both directions.
constexpr const char* kMedia = R"({"objects": [
  {"template": "ZeluCore/Services/AndroidRudeVivozOnDeviceGetter"},
  {"name": "AndroidFileManager", "template": "ZeluCore/Services/AndroidFileManager"},
  {"template": "ZeluCore/Services/FileManager"},
  {"template": "ZeluCore/Services/RemoteAssetsManager"},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2048, 1536],
      "matchWidthOrHeight": 1}],
   "children": [
     {"name": "Background", "components": [{"type": "RectTransform", "sizeDelta": [3400, 1741]},
       {"type": "Image", "sprite": "Home/background"}]},
     {"name": "Picture", "template": "ZeluCore/Blueprints/TextureView",
      "set": {".": {"RectTransform": {"anchoredPosition": [-620, 0]}}}},
     {"name": "Video", "template": "ZeluCore/Blueprints/VideoView",
      "set": {".": {"RectTransform": {"anchoredPosition": [300, 0], "sizeDelta": [1120, 630]}}}}]}
]})";

// Supplies its own media, a picture from a local web server and a clip made on the spot, so that
// the test needs no outside network. Each test starts with the showcase scene open and ends with a
// check that the app logged no errors.
class MediaJourney : public ::testing::Test {
protected:
    MediaJourney() {
        // The process id keeps test processes running side by side out of each other's folders.
        // Ids come round again, so leftovers under the same name are removed first.
        folder_ = fs::temp_directory_path() / ("zelu-media-files-" + std::to_string(::getpid()));
        phone_ = fs::temp_directory_path() / ("zelu-media-phone-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::remove_all(phone_);
        fs::create_directories(folder_);
        const auto png =
            engine::render::EncodePng(engine::render::Image(256, 256, engine::Color{0.39F, 0.75F, 0.35F, 1}));
        // The handler holds its own copy of the encoded picture, because it answers requests after
        // the constructor's local bytes are gone.
        server_.Get("/basil.png", [picture = std::string(png.begin(), png.end())](const httplib::Request&,
                                                                                  httplib::Response& response) {
            response.set_content(picture, "image/png");
        });
        // Binding is separate from listening so that the free port the system picked is known
        // here, before the server's loop takes over its thread.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        video_ = (folder_ / "trailer.mp4").string();
        // Both sources are endless, so -t 2 sets the length: two seconds at 10 frames a second
        // make 20 pictures. The 440 Hz tone gives the clip a sound track for the button to mute.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x180:rate=10 -f lavfi -i "
            "sine=frequency=440 -t 2 -c:v mpeg4 -c:a aac -pix_fmt yuv420p '" +
            video_ + "'";
        // Fatal assertions can't be used in a constructor, so failures here and below are recorded
        // without returning.
        EXPECT_EQ(std::system(command.c_str()), 0);
        resources_ = ShowcaseResources("media", kMedia);
        app::Options options;
        options.size = glm::ivec2(1280, 720);
        options.device = phone_;
        std::string error;
        driver_ = drive::Driver::Open(options, resources_, error);
        if (!driver_) ADD_FAILURE() << error;
        ZeluCore::PlayVideoSoundThroughAudioOutput();  // the loader's job in the game
        Run("step 2");
    }
    ~MediaJourney() override {
        // The errors must be read while the app still runs, and there is no app to ask if opening
        // it failed.
        if (driver_) {
            EXPECT_EQ(Run("errors")["lines"], nlohmann::ordered_json::array());
        }
        // The app goes first, since it may still be using the files and the server. Stopping the
        // server then ends its loop so that the join can return; destroying a thread that was not
        // joined would end the process.
        driver_.reset();
        fs::remove_all(resources_);
        server_.stop();
        thread_.join();
        fs::remove_all(folder_);
        fs::remove_all(phone_);
    }

    nlohmann::ordered_json Run(const std::string& command) {
        auto answer = driver_->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    void Shot(const std::string& step) {
        if (const char* folder = std::getenv("ZELU_SHOTS"))
            Run("shot " + std::string(folder) + "/media-" + step + ".png");
    }
    // The path must name an object of the loaded scene, as the result of the search is used
    // unchecked. The component belongs to the scene, so the pointer is good only while the driver
    // is open.
    template <class T>
    T* Find(const std::string& path) {
        return engine::World::Current().scenes().Find(path)->Get<T>();
    }

    fs::path folder_, phone_, resources_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::string video_;
    std::unique_ptr<drive::Driver> driver_;
};

TEST_F(MediaJourney, APictureFadesInAndAVideoPlaysUntilItsButtonMutesIt) {
    auto* picture = Find<TextureComponent>("Canvas/Picture");
    auto* video = Find<VideoComponent>("Canvas/Video");
    ASSERT_TRUE(picture && video);
    EXPECT_FALSE(video->_videoImage->enabled()) << "no empty box before the video is ready";
    // Empty means that no answer has come yet, while false means that loading failed. The
    // callbacks write to these locals by reference, so both must outlive the steps that load the
    // media.
    std::optional<bool> pictureShown, videoReady;
    picture->LoadTexture("http://127.0.0.1:" + std::to_string(port_) + "/basil.png", 0.3F,
                         [&](bool ok) { pictureShown = ok; });
    video->SetVideo(video_, true, [&](bool ok) { videoReady = ok; });
    // The loop ends once both callbacks have answered, even with a failure, or after 200 frames.
    // The assertions below then tell a failure or a missing answer from success.
    for (int i = 0; i < 200 && !(pictureShown && videoReady); ++i) Run("step 1");
    ASSERT_TRUE(pictureShown && *pictureShown);
    ASSERT_TRUE(videoReady && *videoReady);
    // The picture may still be fading in when its callback comes; its full alpha is checked after
    // these 30 frames.
    Run("step 30");
    Shot("playing");
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 1);
    EXPECT_TRUE(video->MyVideoPlayer()->isPlaying());
    EXPECT_TRUE(video->_videoImage->enabled());

    auto* mute = Find<engine::ui::Image>("Canvas/Video/Mute");
    EXPECT_TRUE(mute->enabled()) << "the button shows once its video plays";
    const auto rect = Run("tree")["objects"];
    for (const auto& object : rect) {
        // The tap goes to the middle of the button: a box at (600, 400) of 40 by 40 is tapped at
        // (620, 420). If the button were not in the tree, no tap would happen and the checks below
        // would fail.
        if (object["path"] != "Canvas/Video/Mute") continue;
        const auto box = object["rect"].get<std::array<float, 4>>();
        Run("down " + std::to_string(box[0] + box[2] / 2) + " " + std::to_string(box[1] + box[3] / 2));
        Run("up");
    }
    // The tap must reach three places: the mute setting shared through a static call, sound track
    // 0 of this player, and the button's picture. No step comes between, so all three have to
    // change while the touch itself is handled.
    EXPECT_TRUE(ZeluCore::ToggleVideoMuteButton::IsVideoMute());
    EXPECT_TRUE(video->MyVideoPlayer()->GetDirectAudioMute(0));
    EXPECT_EQ(mute->sprite->name(), "ZeluCore/Buttons/sound-off");
    Shot("muted");
}

}  // namespace
}  // namespace test
