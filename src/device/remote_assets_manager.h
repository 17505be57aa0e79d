#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace ZeluCore {

/// Remote pictures and sounds by URL: each is downloaded once into the file store under a name made from its
/// URL ("RT_" or "RA_" and the URL's MD5 in upper-case hexadecimal), at most ten at a time from a queue whose
/// waiting entries can jump to the front. A download succeeds only once its file is in the store. The clean-up
/// registry deletes the files nothing requires any more. A framework singleton; main thread only.
class RemoteAssetsManager : public engine::Extends<RemoteAssetsManager, engine::Component> {
public:
    enum class ResultType { Success = 0, Failure = 1, AlreadyInProgress = 2 };
    using FinishAction = std::function<void(ResultType)>;

    struct AssetDownloadRequest {
        enum class Type { None = 0, Texture = 1, AudioClip = 2 };
        Type type = Type::None;
        std::string assetName;
        std::string url;
        FinishAction onFinishAction;
        bool isSharedAsset = false;
        bool isDone = false;
        bool isSuccess = false;
    };
    using Type = AssetDownloadRequest::Type;

    static constexpr int MAX_PARALLEL_DOWNLOADS = 10;
    /// While false the queue starts nothing and waits.
    static inline bool AllowDownloads = true;

    static void Describe(engine::Type<RemoteAssetsManager>& type);
    static RemoteAssetsManager* Instance() { return instance_; }

    /// The name at once; the download, when needed, later. A second request for a name under way hears
    /// `AlreadyInProgress` at once, and only the first hears the end.
    std::string DownloadTextureIfNeeded(const std::string& url, FinishAction onFinish, bool isSharedAsset);
    std::string DownloadAssetIfNeeded(Type type, const std::string& url, FinishAction onFinish, bool isSharedAsset);
    /// The first name made for a URL stays its name, whatever kind is asked later.
    std::string GetAssetNameForUrl(Type type, const std::string& url);
    std::string GetAudioClipNameForUrl(const std::string& url) { return GetAssetNameForUrl(Type::AudioClip, url); }
    /// `assign` gets the name once its download has succeeded in this run; otherwise `onFailure`.
    std::string RequestTexture(const std::string& url, std::function<void(const std::string&)> assign,
                               std::function<void()> onFailure);
    void PutOnTopOfTheDownloadRequestsQueueIfInQueue(const std::string& assetName);
    void RemoveAssetNameFromSuccededCollection(const std::string& assetName) { _assetNamesSucceeded.erase(assetName); }

    int runningDownloads() const { return _currentParallelDownloadsCount; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::string RequestAsset(Type type, const std::string& url, std::function<void(const std::string&)> assign,
                             std::function<void()> onFailure);
    engine::Routine WaitForAsset(std::string assetName, std::function<void(const std::string&)> assign,
                                 std::function<void()> onFailure);
    engine::Routine RunQueue();
    void Start(const std::shared_ptr<AssetDownloadRequest>& request);
    engine::Routine Download(std::shared_ptr<AssetDownloadRequest> request);
    void Finish(const std::shared_ptr<AssetDownloadRequest>& request, bool success);

    static inline RemoteAssetsManager* instance_ = nullptr;
    std::deque<std::shared_ptr<AssetDownloadRequest>> _assetDownloadRequestsQueue;
    std::map<std::string, std::shared_ptr<AssetDownloadRequest>, std::less<>> _assetDownloadsInProgress;
    std::set<std::string, std::less<>> _assetNamesSucceeded;
    std::map<std::string, std::string, std::less<>> _cachedAssetNames;
    bool _isDownloadRequestsInQueueInProgress = false;
    int _currentParallelDownloadsCount = 0;
};

}  // namespace ZeluCore
