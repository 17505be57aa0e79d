/*
 * Runs the download routines against an HTTP server on loopback and checks their callbacks and
 * logged errors. The server answers on its own thread while the test thread steps the world, which
 * moves the routines on, so a result is awaited by stepping and sleeping in turn. A separate plain
 * test pins which request results count as errors.
 */
#include "shell/utils/downloads.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "engine/audio/clip.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::WebRequestResult;
using ZeluCore::WebRequestResultExtentionMethods::IsError;

// Has no behaviour of its own; it gives StartRoutine a component to run on.
class Host : public engine::Extends<Host, engine::Component> {};

/// A local server with a picture and a missing sound, and a host for the download routines.
class Downloads : public WorldTest {
protected:
    Downloads() {
        const auto png = engine::render::EncodePng(engine::render::Image(3, 2, engine::kWhite));
        // Kept as a member because the handler sends it whenever asked, and because a test
        // compares the received bytes with it.
        picture_.assign(png.begin(), png.end());
        server_.Get("/pizza.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(picture_, "image/png");
        });
        server_.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("pizza", "text/plain");
        });
        // Binding before the thread starts means the port is known, and Url usable, once the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        engine::Registry::Add<Host>("Host");
        host = &engine::Object::Create("Host").Add<Host>();
    }
    ~Downloads() override {
        // Stopping makes listen_after_bind return, so the join can finish. Both must happen before
        // the members go: the thread uses the server, and destroying a joinable std::thread ends
        // the program.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Runs frames until `done` or about two seconds of waiting.
    void RunUntil(const std::function<bool()>& done) {
        // Running out of turns is no failure here, so callers must check the outcome themselves
        // afterwards.
        for (int i = 0; i < 400 && !done(); ++i) {
            world().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Host* host = nullptr;
    std::string picture_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(WebRequestResults, OnlyTheThreeFailuresAreErrors) {
    EXPECT_FALSE(IsError(WebRequestResult::InProgress));
    EXPECT_FALSE(IsError(WebRequestResult::Success));
    EXPECT_TRUE(IsError(WebRequestResult::ConnectionError));
    EXPECT_TRUE(IsError(WebRequestResult::ProtocolError));
    EXPECT_TRUE(IsError(WebRequestResult::DataProcessingError));
}

TEST_F(Downloads, APictureReachesItsCallbacksAndItsBytesFollow) {
    std::vector<std::string> order;
    std::string bytes;
    host->StartRoutine(ZeluCore::Utils::DownloadTexture(
        Url("/pizza.png"),
        [&](std::shared_ptr<const engine::render::Texture> texture) {
            order.push_back(texture && texture->Size() == glm::ivec2(3, 2) ? "texture" : "wrong texture");
        },
        [&](const std::string& data) {
            order.push_back("bytes");
            bytes = data;
        }));
    RunUntil([&] { return order.size() == 2; });
    EXPECT_THAT(order, testing::ElementsAre("texture", "bytes"));
    EXPECT_EQ(bytes, picture_);
}

TEST_F(Downloads, FailuresAreLoggedAndOnlyTheSoundCallsBack) {
    // With neither callback given there is nothing to deliver, and the log is the sole sign of the
    // refusal.
    ExpectError("assign and assignData are null! use at least one of them.");
    host->StartRoutine(ZeluCore::Utils::DownloadTexture(Url("/pizza.png"), {}, {}));

    bool called = false;
    ExpectError("texture is not Texture2D for uri[" + Url("/not-a-picture") + "]");
    // The server answers this with success but sends text, so the failure lies in decoding, not in
    // the request.
    host->StartRoutine(ZeluCore::Utils::DownloadTexture(Url("/not-a-picture"), [&](auto) { called = true; }));
    int failures = 0;
    ExpectError("DownloadAudioClip: error[HTTP/1.1 404] uri[" + Url("/missing.mp3") + "]");
    host->StartRoutine(ZeluCore::Utils::DownloadAudioClip(
        Url("/missing.mp3"), [&](auto, const std::string&) { called = true; }, [&] { ++failures; }));
    // The picture routines have no failure callback, so their end is seen by counting logged
    // errors: one for the missing callbacks, one for the text, one for the 404.
    RunUntil([&] { return failures == 1 && LoggedErrors().size() == 3; });
    // A few more frames give a wrongly sent callback the chance to show up.
    world().Run(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace test
