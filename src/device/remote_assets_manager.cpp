/*
 * Names remote files by their URL, queues requests for them and fetches those the file store
 * lacks. DownloadAssetIfNeeded puts one shared request into both the queue and the in-progress
 * map, RunQueue hands it to Start when a download place is free, and Start ends it from the store
 * or runs Download. Finish is the one exit for a started request: it frees the place, records the
 * result and calls back. RequestAsset starts no download; it waits for one already asked for, so
 * the download call has to come first.
 */
#include "device/remote_assets_manager.h"

#include <algorithm>

#include "device/file_manager.h"
#include "device/remote_assets_gc_manager.h"
#include "engine/audio/clip.h"
#include "engine/core/hash.h"
#include "engine/render/texture.h"
#include "shell/singleton.h"
#include "shell/utils/downloads.h"
#include "shell/utils/log.h"

namespace ZeluCore {
namespace {

std::string TypeName(RemoteAssetsManager::Type type) {
    switch (type) {
        case RemoteAssetsManager::Type::None:
            return "None";
        case RemoteAssetsManager::Type::Texture:
            return "Texture";
        case RemoteAssetsManager::Type::AudioClip:
            return "AudioClip";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void RemoteAssetsManager::Describe(engine::Type<RemoteAssetsManager>& /*type*/) {}

void RemoteAssetsManager::OnCreated() {
    if (!ClaimSingleton(instance_, *this)) return;
    RemoteAssetsGC::RemoteAssetsGCManager::LoadData();
}

void RemoteAssetsManager::OnDestroyed() {
    ReleaseSingleton(instance_, *this);
}

std::string RemoteAssetsManager::GetAssetNameForUrl(Type type, const std::string& url) {
    if (url.empty()) {
        Utils::SystemLogError("url is null or empty!");
        return {};
    }
    if (const auto cached = _cachedAssetNames.find(url); cached != _cachedAssetNames.end()) return cached->second;
    std::string prefix;
    if (type == Type::AudioClip) {
        prefix = "RA_";
    } else if (type == Type::Texture) {
        prefix = "RT_";
    } else {
        // Type None is logged but still gets a name, the bare hash with no prefix, and that name
        // is cached like the others.
        Utils::SystemLogError("No case found for type[" + TypeName(type) + "]");
    }
    std::string name = prefix + engine::hash::Md5Hex(url, engine::hash::HexCase::Upper);
    _cachedAssetNames.emplace(url, name);
    return name;
}

std::string RemoteAssetsManager::DownloadTextureIfNeeded(const std::string& url, FinishAction onFinish,
                                                         bool isSharedAsset) {
    return DownloadAssetIfNeeded(Type::Texture, url, std::move(onFinish), isSharedAsset);
}

std::string RemoteAssetsManager::DownloadAssetIfNeeded(Type type, const std::string& url, FinishAction onFinish,
                                                       bool isSharedAsset) {
    if (url.empty()) {
        Utils::SystemLogError("url is null or empty!");
        return {};
    }
    const std::string name = GetAssetNameForUrl(type, url);
    // The map covers requests still waiting as well as those running. A name that has already
    // finished passes here and is queued again; Start then ends it without a download if the store
    // has the file.
    if (_assetDownloadsInProgress.contains(name)) {
        if (onFinish) onFinish(ResultType::AlreadyInProgress);
        return name;
    }
    // Queue, map, routine and waiters share this one object, so isDone set in Finish is seen by
    // all of them.
    auto request = std::make_shared<AssetDownloadRequest>(
        AssetDownloadRequest{type, name, url, std::move(onFinish), isSharedAsset, false, false});
    _assetDownloadsInProgress[name] = request;
    _assetDownloadRequestsQueue.push_back(request);
    if (!_isDownloadRequestsInQueueInProgress) StartRoutine(RunQueue());
    return name;
}

engine::Routine RemoteAssetsManager::RunQueue() {
    if (_isDownloadRequestsInQueueInProgress) {
        Utils::SystemLogError("Called while in progress");
        co_return;
    }
    _isDownloadRequestsInQueueInProgress = true;
    while (!_assetDownloadRequestsQueue.empty()) {
        if (!AllowDownloads || _currentParallelDownloadsCount >= MAX_PARALLEL_DOWNLOADS) {
            // With downloads switched off or all ten places taken, the loop looks again next
            // frame. The request stays in the queue meanwhile, so it can still be moved to the
            // front.
            co_await engine::NextFrame();
            continue;
        }
        auto request = _assetDownloadRequestsQueue.front();
        _assetDownloadRequestsQueue.pop_front();
        // The place is taken before Start because Start can reach Finish at once, which gives it
        // back: with nine running the count goes to 10 and, for a stored file, straight back to 9.
        ++_currentParallelDownloadsCount;
        Start(request);
    }
    _isDownloadRequestsInQueueInProgress = false;
}

void RemoteAssetsManager::Start(const std::shared_ptr<AssetDownloadRequest>& request) {
    auto* store = FileManager::instance;
    switch (request->type) {
        case Type::Texture: {
            // Shared and unshared textures are checked by different store calls. Without a store
            // nothing counts as existing, so the download runs and then ends as a failure because
            // it cannot be saved.
            const bool exists = store && (request->isSharedAsset ? store->SharedTextureExists(request->assetName)
                                                                 : store->TextureExists(request->assetName));
            if (exists) return Finish(request, true);
            StartRoutine(Download(request));
            return;
        }
        case Type::AudioClip:
            if (request->isSharedAsset) {
                Utils::SystemLogError("No support for shared AudioClips!");
                return Finish(request, false);
            }
            if (store && store->AudioClipExists(request->assetName)) return Finish(request, true);
            StartRoutine(Download(request));
            return;
        case Type::None:
            break;
    }
    // Finished as a failure, so that it gives its place in the queue back.
    Utils::SystemLogError("No case found for request.type[" + TypeName(request->type) + "]");
    Finish(request, false);
}

engine::Routine RemoteAssetsManager::Download(std::shared_ptr<AssetDownloadRequest> request) {
    // Filled by the callbacks below, which hold it by reference; it lives in the routine's own
    // frame, which remains while the download is awaited. Left unset, it makes the request fail.
    std::optional<std::string> bytes;
    // Each routine is named before it is awaited: temporaries inside an await are not safe with our compiler.
    engine::Routine download;
    if (request->type == Type::Texture) {
        download = Utils::DownloadTexture(
            request->url, [](std::shared_ptr<const engine::render::Texture>) {},
            [&bytes](const std::string& data) { bytes = data; });
    } else {
        download = Utils::DownloadAudioClip(request->url, [&bytes](std::shared_ptr<const engine::audio::Clip>,
                                                                   const std::string& data) { bytes = data; });
    }
    co_await download;
    auto* store = FileManager::instance;
    bool saved = false;
    if (bytes && store) {
        // A download counts once its file is really in the store.
        if (request->type == Type::AudioClip) {
            saved = store->SaveAudioClip(request->assetName, bytes);
        } else if (request->isSharedAsset) {
            engine::Routine save = store->SaveSharedTextureAsync(request->assetName, bytes);
            co_await save;
            // The awaited save hands back no result here, so the store is asked whether the file
            // is there.
            saved = store->SharedTextureExists(request->assetName);
        } else {
            store->SaveTexture(request->assetName, bytes, true);
            saved = store->TextureExists(request->assetName);
        }
    }
    Finish(request, saved);
}

void RemoteAssetsManager::Finish(const std::shared_ptr<AssetDownloadRequest>& request, bool success) {
    --_currentParallelDownloadsCount;
    request->isDone = true;
    request->isSuccess = success;
    if (success) _assetNamesSucceeded.insert(request->assetName);
    if (const auto found = _assetDownloadsInProgress.find(request->assetName);
        found != _assetDownloadsInProgress.end() && found->second == request) {
        _assetDownloadsInProgress.erase(found);
    }
    // Called last, when the place is free and the name is out of the map: a callback that asks for
    // the same URL again gets a new request rather than AlreadyInProgress.
    if (request->onFinishAction) request->onFinishAction(success ? ResultType::Success : ResultType::Failure);
}

std::string RemoteAssetsManager::RequestTexture(const std::string& url, std::function<void(const std::string&)> assign,
                                                std::function<void()> onFailure) {
    return RequestAsset(Type::Texture, url, std::move(assign), std::move(onFailure));
}

std::string RemoteAssetsManager::RequestAsset(Type type, const std::string& url,
                                              std::function<void(const std::string&)> assign,
                                              std::function<void()> onFailure) {
    if (url.empty()) {
        Utils::SystemLogError("url is null or empty!");
        if (onFailure) onFailure();
        return {};
    }
    const std::string name = GetAssetNameForUrl(type, url);
    StartRoutine(WaitForAsset(name, std::move(assign), std::move(onFailure)));
    return name;
}

engine::Routine RemoteAssetsManager::WaitForAsset(std::string assetName, std::function<void(const std::string&)> assign,
                                                  std::function<void()> onFailure) {
    // A name neither in progress nor among the successes goes straight to onFailure, even if its
    // file is in the store from an earlier run.
    const auto found = _assetDownloadsInProgress.find(assetName);
    if (found != _assetDownloadsInProgress.end() && !found->second->isDone) {
        // A copy of the pointer, because Finish erases the map entry during the wait and the
        // iterator would then be invalid.
        const auto request = found->second;
        const auto done = [request] { return request->isDone; };
        co_await engine::Until(done);
    }
    if (_assetNamesSucceeded.contains(assetName)) {
        if (assign) assign(assetName);
    } else if (onFailure) {
        onFailure();
    }
}

void RemoteAssetsManager::PutOnTopOfTheDownloadRequestsQueueIfInQueue(const std::string& assetName) {
    if (!_assetDownloadsInProgress.contains(assetName) || _assetDownloadRequestsQueue.empty()) return;
    const auto found = std::find_if(_assetDownloadRequestsQueue.begin(), _assetDownloadRequestsQueue.end(),
                                    [&assetName](const auto& request) { return request->assetName == assetName; });
    if (found == _assetDownloadRequestsQueue.end()) return;
    // Copied out before the erase, which invalidates the iterator. Only the order changes; a
    // request that has already started is no longer in the queue and is left alone.
    auto request = *found;
    _assetDownloadRequestsQueue.erase(found);
    _assetDownloadRequestsQueue.push_front(std::move(request));
}

}  // namespace ZeluCore
