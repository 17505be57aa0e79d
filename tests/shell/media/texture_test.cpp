/*
 * Loads pictures into a view from a loopback server with set delays, and checks what is shown,
 * what is reported and when the shimmer appears. The delays pass in real time on the server's
 * threads, while shimmer and fade advance with the world's frames, so waiting means stepping and
 * sleeping in turn. The fixture registers the types, starts the server and loads the gallery scene
 * before a test begins, leaving the view ready.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../shell_fixture.h"
#include "device/register.h"
#include "device/texture_loading.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "shell/media/texture_component.h"
#include "shell/windows/register.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::MediaGeneric::TextureComponent;

// The services a picture view needs, and a view with its shimmer.
constexpr const char* kGallery = R"({"objects": [
  {"name": "Siblings", "components": [{"type": "ZeluCore::AndroidRudeVivozOnDeviceGetter"}]},
  {"name": "AndroidFileManager", "components": [{"type": "ZeluCore::AndroidFileManager"}]},
  {"name": "Files", "components": [{"type": "ZeluCore::FileManager"}]},
  {"name": "Assets", "components": [{"type": "ZeluCore::RemoteAssetsManager"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "Picture", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
       {"type": "Image"}, {"type": "ZeluCore::MediaGeneric::TextureComponent", "_image": "Canvas/Picture",
        "_textureLoading": "Canvas/Picture/Shimmer"}],
     "children": [{"name": "Shimmer", "active": false, "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "ZeluCore::TextureLoading", "_shine": "Canvas/Picture/Shimmer/Shine"}],
       "children": [{"name": "Shine", "components": [{"type": "RectTransform", "sizeDelta": [100, 200]}]}]}]}]}]})";

/// Picture views over a picture server on loopback; "/slow" takes a while to answer.
class Pictures : public ShellTest {
protected:
    Pictures() {
        // The scene names these types by string, so they must be registered before it is loaded.
        ZeluCore::RegisterWindowTypes();
        ZeluCore::RegisterDeviceTypes();
        // Makes a handler that owns its encoded picture, as the local bytes are gone once this
        // returns. It sleeps on a server thread, so the frames go on meanwhile.
        const auto serve = [](engine::Color colour, int delayMs) {
            const auto png = engine::render::EncodePng(engine::render::Image(4, 4, colour));
            return [picture = std::string(png.begin(), png.end()), delayMs](const httplib::Request&,
                                                                            httplib::Response& response) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                response.set_content(picture, "image/png");
            };
        };
        // A different colour for each path lets a test tell which picture is shown. Paths not
        // listed here are answered with 404.
        server_.Get("/slow", serve(engine::Color{1, 0, 0, 1}, 400));
        server_.Get("/fast", serve(engine::Color{0, 0, 1, 1}, 0));
        server_.Get("/other", serve(engine::Color{0, 1, 0, 1}, 100));
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        SetScenes({{"Gallery", kGallery}});
        scenes().Load("Gallery");
        world().Step();
        view = scenes().Find("Canvas/Picture")->Get<TextureComponent>();
    }
    ~Pictures() override {
        // Ends the listening call so that the join can return, before the server and the thread
        // are destroyed.
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Steps the world, a little real time apart, until `done` holds.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            world().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion leaves just this helper, so after a timeout the test body still
        // carries on.
        ASSERT_TRUE(done());
    }
    bool ShimmerShown() const { return view->_textureLoading->object().activeSelf(); }
    /// The colour of the picture the view shows.
    engine::Color Shown() const {
        const auto& sprite = view->TextureImage()->sprite;
        // Before a first picture there is no sprite; clear differs from every colour served.
        if (!sprite) return engine::kClear;
        // Each served picture has a single colour, so one pixel stands for the whole.
        const auto* pixel = sprite->image().At(0, 0);
        return engine::Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
    }

    // Belongs to its scene object and must not be used once a test has destroyed that object.
    TextureComponent* view = nullptr;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(Pictures, APictureLoadsBehindTheShimmerFadesInAndComesFromMemoryTheNextTime) {
    EXPECT_EQ(view->GetAlpha(), 0) << "see-through until a picture arrives";
    std::vector<bool> reports;
    view->LoadTexture(Url("/other"), 0.3F, [&](bool ok) { reports.push_back(ok); });
    // Three frames stay below the tenth of a second after which the shimmer appears, and the five
    // that follow go past it. No sleep comes between them, so the server's answer, held back 100
    // ms, is still due.
    world().Run(3);
    EXPECT_FALSE(ShimmerShown()) << "a quick load never shows the shimmer";
    world().Run(5);
    EXPECT_TRUE(ShimmerShown()) << "a tenth of a second in";
    RunUntil([&] { return !reports.empty(); });
    EXPECT_THAT(reports, testing::ElementsAre(true));
    EXPECT_FALSE(ShimmerShown());
    EXPECT_EQ(Shown(), (engine::Color{0, 1, 0, 1}));
    // Checks the shape of the name alone: the prefix and 32 upper-case hex digits.
    EXPECT_THAT(view->TextureName(), testing::MatchesRegex("RT_[0-9A-F]{32}"));
    // Enough frames for the 0.3 second fade to finish.
    world().Run(20);
    EXPECT_FLOAT_EQ(view->GetAlpha(), 1) << "faded in";

    view->LoadTexture(Url("/other"), 0, [&](bool ok) { reports.push_back(ok); });
    EXPECT_THAT(reports, testing::ElementsAre(true, true)) << "from memory, within the call";
    // More than the eight frames after which the shimmer showed above, so one left pending by this
    // load would be visible by now.
    world().Run(10);
    EXPECT_FALSE(ShimmerShown());
}

TEST_F(Pictures, AnOlderSlowerLoadNeverCoversTheNewerPicture) {
    std::vector<std::string> reports;
    // Held back 400 ms, this load is overtaken by the one requested right after it.
    view->LoadTexture(Url("/slow"), 0, [&](bool ok) { reports.push_back(ok ? "slow shown" : "slow not shown"); });
    view->LoadTexture(Url("/fast"), 0, [&](bool ok) { reports.push_back(ok ? "fast shown" : "fast not shown"); });
    RunUntil([&] { return reports.size() == 2; });
    // A replaced load still reports, with false, so a caller waiting on it is not left hanging.
    EXPECT_THAT(reports, testing::ElementsAre("fast shown", "slow not shown"));
    EXPECT_EQ(Shown(), (engine::Color{0, 0, 1, 1})) << "the newer picture stays";
    EXPECT_FALSE(ShimmerShown());
}

TEST_F(Pictures, AFailedLoadKeepsThePictureAndADestroyedViewHearsNothing) {
    // Puts the blue picture in place first, so that the failures below have something to keep.
    bool first = false;
    view->LoadTexture(Url("/fast"), 0, [&](bool ok) { first = ok; });
    RunUntil([&] { return first; });
    ExpectError("textureUrl is null or empty!");
    int reports = 0;
    // An empty address is refused before a load begins: an error is logged and the callback is not
    // called, unlike a failed download, which reports false.
    view->LoadTexture("", 0, [&](bool) { ++reports; });
    EXPECT_EQ(reports, 0);

    // One failed download logs three errors, from the request up to the view, and they are
    // announced before the load starts.
    ExpectError("DownloadTexture: error[HTTP/1.1 404]");
    ExpectError("Failed to get texture!");
    ExpectError("AssignTextureToImage Error info: textureUrl[" + Url("/missing") + "]");
    // The optional tells "not reported yet" from "reported false"; a plain bool could not end the
    // wait.
    std::optional<bool> missing;
    view->LoadTexture(Url("/missing"), 0, [&](bool ok) { missing = ok; });
    RunUntil([&] { return missing.has_value(); });
    EXPECT_FALSE(*missing);
    EXPECT_EQ(Shown(), (engine::Color{0, 0, 1, 1})) << "the last picture stays";
    EXPECT_EQ(view->GetAlpha(), 1);

    view->LoadTexture(Url("/slow"), 0, [&](bool) { ++reports; });
    // The view goes while its request is still being answered.
    engine::Destroy(view->object());
    // 300 turns of at least 2 ms make 600 ms, longer than the 400 ms the server holds the picture
    // back, so the answer falls due while frames still run and a stray report would be counted.
    for (int i = 0; i < 300; ++i) {
        world().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace test
