// Pictures from the web in the running game, on a showcase scene of 28 picture views, against a slow picture server
// on loopback. Frames run at their own pace while the downloads are under way, as on a phone: at most ten pictures
// come down at once, each view shimmers while it waits and fades its picture in; a missing picture, a connection
// cut mid-picture and bytes that are no picture each fail cleanly; and pictures that no feature needs any more are
// deleted, to be downloaded again when asked for. With ZELU_SHOTS set to a folder, it leaves screenshots there.
#include <gmock/gmock.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "device/remote_assets_gc_manager.h"
#include "device/remote_assets_manager.h"
#include "device/texture_loading.h"
#include "drive/driver.h"
#include "engine/host/host.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "shell/media/texture_component.h"
#include "showcase.h"
#include "support/log_guard.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = drive::Driver::Json;
using ZeluCore::RemoteAssetsManager;
using ZeluCore::MediaGeneric::TextureComponent;
using ZeluCore::RemoteAssetsGC::RemoteAssetsGCManager;

constexpr int kPictures = 25;
constexpr const char* kBroken[] = {"/missing", "/cut", "/junk"};
// Each picture takes a second to serve: long enough that the ten of a round overlap at the server even when a
// loaded machine is slow to open their connections.
constexpr auto kServeTime = std::chrono::milliseconds(1000);

/// The showcase: 25 views for good pictures and 3 for broken ones, in a grid of seven by four.
std::string Showcase() {
    std::string views;
    for (int i = 0; i < kPictures + 3; ++i) {
        const int x = -840 + 280 * (i % 7), y = 450 - 300 * (i / 7);
        views += std::string(i ? "," : "") + R"({"name": "View)" + std::to_string(i) +
                 R"(", "template": "ZeluCore/Blueprints/TextureView", "set": {".": {"RectTransform": {"sizeDelta":
                 [240, 240], "anchoredPosition": [)" +
                 std::to_string(x) + ", " + std::to_string(y) + "]}}}}";
    }
    return R"({"objects": [
  {"template": "ZeluCore/Services/AndroidRudeVivozOnDeviceGetter"},
  {"name": "AndroidFileManager", "template": "ZeluCore/Services/AndroidFileManager"},
  {"template": "ZeluCore/Services/FileManager"},
  {"template": "ZeluCore/Services/RemoteAssetsManager"},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [2048, 1536],
      "matchWidthOrHeight": 1}],
   "children": [
     {"name": "Background", "components": [{"type": "RectTransform", "sizeDelta": [3400, 1741]},
       {"type": "Image", "sprite": "Home/background"}]},)" +
           views + "]}]}";
}

class PicturesJourney : public ::testing::Test {
protected:
    PicturesJourney() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        phone_ = fs::path(::testing::TempDir()) / ("pictures-journey-" + std::to_string(::getpid()));
        fs::remove_all(phone_);
        server_.Get(R"(/pic/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            const int number = std::stoi(request.matches[1]);
            ++served_[number];
            const int now = ++serving_;
            for (int seen = most_; now > seen && !most_.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(kServeTime);
            const float hue = static_cast<float>(number) / kPictures;
            const auto png = engine::render::EncodePng(
                engine::render::Image(64, 64, engine::Color{hue, 0.8F - 0.6F * hue, 0.4F + 0.4F * hue, 1}));
            --serving_;
            response.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server_.Get("/junk", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("these bytes are no picture", "image/png");
        });
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(4096, "image/png", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("\x89PNG\r\n\x1a\n", 8);
                return false;  // the connection drops mid-picture
            });
        });
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };  // the server is never the limit
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        resources_ = ShowcaseResources("pictures", Showcase());
        app::Options options;
        options.size = glm::ivec2(1280, 720);
        options.device = phone_;
        options.offline = true;
        std::string error;
        driver_ = drive::Driver::Open(options, resources_, error);
        if (!driver_) ADD_FAILURE() << error;
        RemoteAssetsGCManager::Reset();
        Run("step 2");
    }
    ~PicturesJourney() override {
        driver_.reset();
        server_.stop();
        thread_.join();
        std::error_code ignored;
        fs::remove_all(resources_, ignored);
        fs::remove_all(phone_, ignored);
    }

    Json Run(const std::string& command) {
        Json answer = driver_->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    /// One frame without waiting for the downloads, after a frame's worth of wall time.
    void Frame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        driver_->host().Advance(1);
    }
    void Shot(const std::string& step) {
        if (const char* folder = std::getenv("ZELU_SHOTS"))
            Run("shot " + std::string(folder) + "/pictures-" + step + ".png");
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    static TextureComponent& View(int i) {
        return *engine::World::Current().scenes().Find("Canvas/View" + std::to_string(i))->Get<TextureComponent>();
    }
    static bool Shimmers(int i) { return View(i)._textureLoading->object().activeSelf(); }
    fs::path SharedFolder() const { return phone_ / "apps" / "com.zelu.pizza" / "files" / "SharedFiles"; }

    fs::path phone_, resources_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::map<int, std::atomic<int>> served_;
    std::atomic<int> serving_{0}, most_{0};
    std::unique_ptr<drive::Driver> driver_;
};

TEST_F(PicturesJourney, TwentyFiveComeTenAtATimeBehindTheShimmerAndFadeInWhileBrokenOnesFailCleanly) {
    for (int i = 0; i < kPictures; ++i) served_[i] = 0;
    std::map<int, bool> finished;
    for (int i = 0; i < kPictures + 3; ++i) {
        const std::string url = i < kPictures ? Url("/pic/" + std::to_string(i)) : Url(kBroken[i - kPictures]);
        View(i).LoadTexture(url, TextureComponent::kDefaultFadeSeconds, [&finished, i](bool ok) { finished[i] = ok; });
    }
    for (const char* path : kBroken) {
        ExpectError(path);  // the download's own report
        ExpectError(std::string("TextureComponent AssignTextureToImage Error info: textureUrl[") + Url(path));
        ExpectError("Failed to get texture!");
    }

    std::set<int> shimmered, fading;
    int mostRunning = 0;
    bool shotWhileLoading = false;
    for (int frame = 0; frame < 60 * 20 && finished.size() < kPictures + 3; ++frame) {
        Frame();
        mostRunning = std::max(mostRunning, RemoteAssetsManager::Instance()->runningDownloads());
        int shown = 0;
        for (int i = 0; i < kPictures; ++i) {
            if (Shimmers(i)) shimmered.insert(i);
            const float alpha = View(i).GetAlpha();
            if (alpha > 0.05F && alpha < 0.95F) fading.insert(i);
            if (alpha >= 1) ++shown;
        }
        if (!shotWhileLoading && shown > 0 && shown < 15) {
            Shot("loading");
            shotWhileLoading = true;
        }
    }
    for (int frame = 0; frame < 30; ++frame) Frame();  // the last fades end
    Shot("loaded");

    ASSERT_EQ(finished.size(), static_cast<std::size_t>(kPictures + 3));
    for (int i = 0; i < kPictures; ++i) {
        EXPECT_TRUE(finished[i]) << "picture " << i;
        EXPECT_FLOAT_EQ(View(i).GetAlpha(), 1) << "picture " << i;
        EXPECT_FALSE(Shimmers(i)) << "picture " << i << " is in, so its shimmer is gone";
        EXPECT_EQ(served_[i].load(), 1) << "picture " << i << " comes down once";
    }
    EXPECT_EQ(shimmered.size(), static_cast<std::size_t>(kPictures)) << "each view shimmers while it waits";
    EXPECT_EQ(fading.size(), static_cast<std::size_t>(kPictures)) << "each picture fades in";
    EXPECT_LE(most_.load(), 10) << "the server never sees more than ten downloads at once";
    EXPECT_GE(most_.load(), 8) << "and it does see them side by side";
    EXPECT_EQ(mostRunning, 10);
    for (int i = kPictures; i < kPictures + 3; ++i) {
        EXPECT_FALSE(finished[i]) << kBroken[i - kPictures];
        EXPECT_EQ(View(i).GetAlpha(), 0) << kBroken[i - kPictures] << " leaves its view see-through";
    }
    EXPECT_EQ(RemoteAssetsManager::Instance()->runningDownloads(), 0) << "no failure keeps a slot";

    // A feature that needed all 25 now needs five: the other twenty leave the shared files, and come down again
    // when a view asks for one.
    std::set<std::string> all, kept;
    for (int i = 0; i < kPictures; ++i) {
        all.insert(View(i).TextureName());
        if (i < 5) kept.insert(View(i).TextureName());
    }
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kPictures));
    for (const auto& name : all) EXPECT_TRUE(fs::exists(SharedFolder() / (name + ".png"))) << name;
    RemoteAssetsGCManager::SetRequiredTextures("Showcase", all, true);
    RemoteAssetsGCManager::SetRequiredTextures("Showcase", kept, true);
    for (const auto& name : all) {
        EXPECT_EQ(fs::exists(SharedFolder() / (name + ".png")), kept.contains(name)) << name;
    }
    finished.clear();
    View(20).LoadTexture(Url("/pic/20"), 0, [&finished](bool ok) { finished[20] = ok; });
    for (int frame = 0; frame < 120 && finished.empty(); ++frame) Frame();
    EXPECT_TRUE(finished[20]);
    EXPECT_EQ(served_[20].load(), 2) << "a deleted picture is downloaded again";
}

}  // namespace
}  // namespace test
