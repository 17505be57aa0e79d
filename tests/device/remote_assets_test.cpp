/*
 * Downloads pictures from a small local HTTP server and checks the limit on parallel downloads,
 * the reported results and what ends up in the file store. The server answers on its own threads,
 * hence the atomic counters, while RunUntil steps the world until the callbacks have reported. The
 * clean-up registry is static, so the fixture resets it before and after a test.
 */
#include "device/remote_assets_manager.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "device/file_manager.h"
#include "device/remote_assets_gc_manager.h"
#include "device_fixture.h"
#include "engine/render/image.h"
#include "support/log_guard.h"

namespace test {
namespace {

using Result = ZeluCore::RemoteAssetsManager::ResultType;
using ZeluCore::FileManager;
using ZeluCore::RemoteAssetsManager;
using ZeluCore::RemoteAssetsGC::RemoteAssetsGCManager;

/// A slow picture server on loopback that counts the requests it serves at once.
class RemoteAssets : public DeviceTest {
protected:
    RemoteAssets() {
        const auto png = engine::render::EncodePng(engine::render::Image(2, 2, engine::kWhite));
        picture_.assign(png.begin(), png.end());
        server_.Get(R"(/pic/(\d+))", [this](const httplib::Request&, httplib::Response& response) {
            const int now = ++serving_;
            // Raises most_ to now unless it is already as high. If now is 5 and most_ is 3, the
            // exchange writes 5; if another request has written 6 meanwhile, the failed exchange
            // loads 6 into seen and the loop ends.
            for (int seen = most_; now > seen && !most_.compare_exchange_weak(seen, now);) {
            }
            // Holding each request for a while makes them overlap; instant answers could leave the
            // highest count at 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            --serving_;
            response.set_content(picture_, "image/png");
        });
        server_.Get("/junk", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("this is no picture", "image/png");
        });
        server_.Get("/cut", [this](const httplib::Request&, httplib::Response& response) {
            // The announced length is ten times the picture, but only 8 bytes follow, so the
            // client can notice that the body is incomplete.
            response.set_content_provider(picture_.size() * 10, "image/png",
                                          [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write(picture_.data(), 8);
                                              return false;  // the connection drops mid-picture
                                          });
        });
        // The system picks a free port. Binding before the thread starts means that port_ is set
        // before a test builds a URL.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        RemoteAssetsGCManager::Reset();
        LoadServices({{"Siblings", "ZeluCore::AndroidRudeVivozOnDeviceGetter"},
                      {"AndroidFileManager", "ZeluCore::AndroidFileManager"},
                      {"FileManager", "ZeluCore::FileManager"},
                      {"RemoteAssets", "ZeluCore::RemoteAssetsManager"}});
    }
    ~RemoteAssets() override {
        // stop() makes the listening call return; without it join() would wait for ever. The join
        // has to come before the members that the handlers use are destroyed.
        server_.stop();
        thread_.join();
        RemoteAssetsGCManager::Reset();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void RunUntil(const std::function<bool()>& done) {
        // Gives up after 1000 rounds, about 3 seconds of sleep, without reporting it, so callers
        // check the outcome themselves.
        for (int i = 0; i < 1000 && !done(); ++i) {
            world().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    RemoteAssetsManager& queue() { return *RemoteAssetsManager::Instance(); }

    std::string picture_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> serving_{0}, most_{0};
};

TEST_F(RemoteAssets, TwentyFivePicturesLoadTenAtATimeIntoTheStore) {
    std::vector<Result> results;
    std::vector<std::string> names;
    for (int i = 0; i < 25; ++i) {
        names.push_back(queue().DownloadTextureIfNeeded(
            Url("/pic/" + std::to_string(i)), [&results](Result r) { results.push_back(r); }, false));
    }
    // No step has run yet: ten downloads have started and the other fifteen wait for a slot.
    EXPECT_EQ(queue().runningDownloads(), 10);
    // Starts with a value that the call should not give, so AlreadyInProgress can only come from
    // the callback, which runs before the call returns.
    Result again = Result::Success;
    queue().DownloadTextureIfNeeded(
        Url("/pic/0"), [&again](Result r) { again = r; }, false);
    EXPECT_EQ(again, Result::AlreadyInProgress);
    RunUntil([&] { return results.size() == 25; });
    ASSERT_EQ(results.size(), 25u);
    EXPECT_THAT(results, testing::Each(Result::Success));
    EXPECT_LE(most_.load(), 10);
    EXPECT_GE(most_.load(), 2) << "they do run side by side";
    EXPECT_THAT(names[0], testing::MatchesRegex("RT_[0-9A-F]{32}"));
    // The lookup goes by URL and not by kind, so even the audio call returns the texture's name.
    EXPECT_EQ(queue().GetAudioClipNameForUrl(Url("/pic/0")), names[0]) << "a URL keeps the name it first got";
    EXPECT_TRUE(FileManager::instance->TextureExists(names[0]));

    bool assigned = false;
    // For a picture that is already stored the callback runs inside the call, so no step is
    // needed.
    queue().RequestTexture(
        Url("/pic/3"), [&assigned](const std::string&) { assigned = true; }, nullptr);
    EXPECT_TRUE(assigned);

    // The clean-up registry deletes what no feature requires any more.
    RemoteAssetsGCManager::SetRequiredTextures("Feed", {names[0], names[1]}, false);
    RemoteAssetsGCManager::SetRequiredTextures("Library", {names[1]}, false);
    // "Feed" lets go of both pictures. The first is then held by no key and is deleted, while the
    // second stays because "Library" names it.
    RemoteAssetsGCManager::SetRequiredTextures("Feed", {}, false);
    EXPECT_FALSE(FileManager::instance->TextureExists(names[0]));
    EXPECT_TRUE(FileManager::instance->TextureExists(names[1])) << "still held by another key";
    bool failed = false;
    queue().RequestTexture(Url("/pic/0"), nullptr, [&failed] { failed = true; });
    EXPECT_TRUE(failed) << "a deleted asset must be downloaded again";
}

TEST_F(RemoteAssets, AMissingACutAndAJunkPictureEachFailCleanly) {
    std::map<std::string, Result> results;
    for (const std::string path : {"/missing", "/cut", "/junk"}) {
        // The callback takes path by value, because it runs after the loop variable is gone.
        queue().DownloadTextureIfNeeded(
            Url(path), [&results, path](Result r) { results[path] = r; }, false);
    }
    // Three different faults: no handler for the address, a body cut short, and a complete body
    // that is not an image in spite of its content type.
    for (const char* error : {"/missing", "/cut", "/junk"}) ExpectError(error);
    RunUntil([&] { return results.size() == 3; });
    EXPECT_EQ(results["/missing"], Result::Failure);
    EXPECT_EQ(results["/cut"], Result::Failure);
    EXPECT_EQ(results["/junk"], Result::Failure);
    EXPECT_EQ(queue().runningDownloads(), 0);

    ExpectError("No case found for type[None]");
    ExpectError("No case found for request.type[None]");
    Result unknown = Result::Success;
    // The callback runs inside this call, so the result can be checked without stepping.
    queue().DownloadAssetIfNeeded(
        RemoteAssetsManager::Type::None, Url("/x"), [&unknown](Result r) { unknown = r; }, false);
    EXPECT_EQ(unknown, Result::Failure) << "an unknown kind gives its slot back";
    EXPECT_EQ(queue().runningDownloads(), 0);
}

TEST_F(RemoteAssets, ADownloadWhoseFileCannotBeStoredFails) {
    std::optional<Result> result;
    const std::string name = queue().DownloadTextureIfNeeded(
        Url("/pic/1"), [&result](Result r) { result = r; }, true);
    // The shared folder is gone, and a file stands in its place, while the picture comes down.
    const auto shared = phoneFolder() / "apps" / kSelf / "files" / "SharedFiles";
    // A plain file under the folder's name also prevents the folder from being made again, which
    // merely removing it would not.
    std::filesystem::remove_all(shared);
    std::ofstream(shared) << "in the way";
    // Two errors are due: one from the failed save and one from asking whether the texture exists.
    ExpectError("SaveTextureBytesAsync: Failed!");
    ExpectError("TextureExists: Failed!");
    RunUntil([&] { return result.has_value(); });
    EXPECT_EQ(result, Result::Failure) << "no success without the file";
    bool failed = false;
    // The failed download must leave nothing that a later request could take for a stored picture.
    queue().RequestTexture(Url("/pic/1"), nullptr, [&failed] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(FileManager::instance->SharedTextureExists(name));
}

}  // namespace
}  // namespace test
