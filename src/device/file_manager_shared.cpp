// The store's files shared with the maker's other apps. In this Android build every one of them lives with the
// holder of the shared files and goes through `AndroidFileManager`; the shared paths serve only as keys of the
// existence cache.

#include <filesystem>

#include "device/android_file_manager.h"
#include "device/file_manager.h"
#include "shell/utils/log.h"

namespace ZeluCore {
namespace {

constexpr const char* kPng = ".png";

AndroidFileManager* Holder() {
    auto* holder = AndroidFileManager::Instance();
    if (!holder) Utils::SystemLogError("AndroidFileManager is missing: the shared files can't be reached");
    return holder;
}

/// Takes a request out of the map when its routine ends, also when it is stopped, so that the next request for
/// the name starts a fresh load.
template <class Map>
struct RequestGuard {
    Map& map;
    std::string key;
    typename Map::mapped_type request;
    ~RequestGuard() {
        // Set even when the map entry is already gone: joined requests hold their own pointer to
        // this request and wait on the flag alone.
        request->isDone = true;
        const auto found = map.find(key);
        // After StopAndDiscardAllAsyncOperations empties the map, a new load may have taken the
        // same name; comparing the pointers keeps an old guard from removing the newer entry.
        if (found != map.end() && found->second == request) map.erase(found);
    }
};

}  // namespace

// Turns a cache path back into the name the holder knows: "/cat.png" has the extension ".png", so
// the holder is asked for the picture "cat", while "/notes.txt" is asked for as the text file
// "notes.txt". Without a holder the answer is false.
bool FileManager::SharedFileExists(const std::string& path) {
    auto* holder = Holder();
    if (!holder) return false;
    const std::filesystem::path file(path);
    return file.extension() == kPng ? holder->TextureExists(file.stem().string())
                                    : holder->TextFileExists(file.filename().string());
}

// Builds the key under which FileExists remembers a shared picture, and keeps it per name so that
// repeated checks reuse the string. The save and delete methods erase this same key, so both sides
// must go on building it here.
std::string FileManager::GetSharedTexturePathFromName(std::string_view textureName) {
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty!");
        return {};
    }
    if (const auto found = cachedSharedTextureNames_.find(textureName); found != cachedSharedTextureNames_.end()) {
        return found->second;
    }
    std::string path = sharedFolderPath_ + "/" + std::string(textureName) + kPng;
    cachedSharedTextureNames_.emplace(std::string(textureName), path);
    return path;
}

bool FileManager::SharedTextureExists(std::string_view textureName) {
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty!");
        return false;
    }
    return FileExists(GetSharedTexturePathFromName(textureName), true);
}

void FileManager::SaveSharedTexture(std::string_view textureName, const std::optional<std::string>& textureBytes,
                                    bool allowOverwrite) {
    const std::string name(textureName);
    if (!textureBytes) {
        Utils::SystemLogError("SaveSharedTexture: textureBytes is null! textureName[" + name + "]");
        return;
    }
    if (!allowOverwrite && SharedTextureExists(name)) {
        Utils::SystemLogError("SaveSharedTexture: Texture " + name + " already exists!");
        return;
    }
    if (auto* holder = Holder()) holder->SaveTextureBytes(name, *textureBytes);
    // A remembered "doesn't exist" would otherwise outlive the save and hide the new picture from
    // TryLoadSharedTexture until the next resume.
    cachedFileExistsCheck_.erase(GetSharedTexturePathFromName(name));
    cachedSharedTextures_.erase(name);  // a later load shows the new picture
}

// The name and bytes are taken by value because the routine can still be suspended when the
// caller's own strings are gone.
engine::Routine FileManager::SaveSharedTextureAsync(std::string textureName, std::optional<std::string> textureBytes) {
    if (!textureBytes) {
        Utils::SystemLogError("textureBytes is null! textureName[" + textureName + "]");
        co_return;
    }
    if (SharedTextureExists(textureName)) {
        Utils::SystemLogError("Texture " + textureName + " already exists!");
        co_return;
    }
    if (auto* holder = Holder()) {
        // Named before it is awaited: temporaries inside an await are not safe with our compiler.
        engine::Routine save = holder->SaveTextureBytesAsync(textureName, std::move(*textureBytes));
        co_await save;
    }
    cachedFileExistsCheck_.erase(GetSharedTexturePathFromName(textureName));
}

bool FileManager::DeleteSharedTexture(std::string_view textureName, bool logErrorIfNotExist) {
    const std::string name(textureName);
    if (!SharedTextureExists(name)) {
        if (logErrorIfNotExist) Utils::SystemLogError("Texture " + name + " doesn't exists!");
        return false;
    }
    auto* holder = Holder();
    // The caches are touched only after the holder reports success.
    if (!holder || !holder->DeleteFile(name + kPng, logErrorIfNotExist)) return false;
    cachedFileExistsCheck_.erase(GetSharedTexturePathFromName(name));
    cachedSharedTextures_.erase(name);
    return true;
}

// Tries the memory cache, then the existence check, then the holder. A cached picture is returned
// without asking whether its file still exists. The output is reset first, so after a failure the
// caller sees null and not an older picture.
bool FileManager::TryLoadSharedTexture(std::string_view textureName, SpritePtr& texture) {
    texture = nullptr;
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty");
        return false;
    }
    const std::string name(textureName);
    if (const auto cached = cachedSharedTextures_.find(name); cached != cachedSharedTextures_.end()) {
        texture = cached->second;
        return true;
    }
    if (!SharedTextureExists(name)) return false;
    auto* holder = Holder();
    texture = holder ? holder->GetTexture2D(name) : nullptr;
    // A file that exists may still yield no picture. That outcome is not cached, so the next call
    // asks the holder again.
    if (!texture) {
        Utils::SystemLog("texture is null");
        return false;
    }
    cachedSharedTextures_[name] = texture;
    return true;
}

FileManager::SpritePtr FileManager::GetSharedSprite(std::string_view textureName) {
    SpritePtr texture;
    if (!TryLoadSharedTexture(textureName, texture)) {
        Utils::SystemLogError("No shared texture found with name " + std::string(textureName));
        return nullptr;
    }
    return texture;
}

void FileManager::TryLoadSharedTextureAsync(std::string_view textureName, SpriteAction assign) {
    StartRoutine(LoadSharedTextureAsync(std::string(textureName), std::move(assign)));
}

// The first request for a name does the load; later ones wait for it and read the result from the
// cache. The name is an own copy, since the view given to TryLoadSharedTextureAsync may be gone
// after a suspension. An empty `assign` is allowed: the load still fills the cache.
engine::Routine FileManager::LoadSharedTextureAsync(std::string textureName, SpriteAction assign) {
    const auto give = [&assign](SpritePtr texture) {
        if (assign) assign(std::move(texture));
    };
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty");
        give(nullptr);
        co_return;
    }
    if (const auto cached = cachedSharedTextures_.find(textureName); cached != cachedSharedTextures_.end()) {
        give(cached->second);
        co_return;
    }
    if (const auto running = sharedTexturesAsyncLoadingInProgress_.find(textureName);
        running != sharedTexturesAsyncLoadingInProgress_.end()) {
        // Copied because the guard erases the map entry when the first load ends, after which
        // `running` must not be used.
        const auto request = running->second;
        co_await engine::NextFrame();
        const auto done = [request] { return request->isDone; };
        co_await engine::Until(done);
        // The request carries only a flag, so the outcome is read from the cache; no entry there,
        // as after a failed load, gives null.
        const auto cached = cachedSharedTextures_.find(textureName);
        give(cached != cachedSharedTextures_.end() ? cached->second : nullptr);
        co_return;
    }
    if (!SharedTextureExists(textureName)) {
        give(nullptr);
        co_return;
    }
    auto request = std::make_shared<AsyncTextureRequest>();
    // Registered before the load is awaited, so that a request arriving meanwhile joins this one
    // instead of starting a second load.
    sharedTexturesAsyncLoadingInProgress_[textureName] = request;
    RequestGuard<decltype(sharedTexturesAsyncLoadingInProgress_)> guard{sharedTexturesAsyncLoadingInProgress_,
                                                                        textureName, request};
    bool delivered = false;
    if (auto* holder = Holder()) {
        // The callback uses this routine's locals by reference; they stay alive because the
        // routine is suspended until `load` has ended.
        engine::Routine load =
            holder->GetTexture2DAsync(textureName, [this, &textureName, &give, &delivered](SpritePtr texture) {
                if (!texture) return;
                // Cached before the caller is told, so that a request for the same name made
                // inside `assign` finds the picture at once.
                cachedSharedTextures_[textureName] = texture;
                delivered = true;
                give(std::move(texture));
            });
        co_await load;
    }
    // Covers a missing holder and a null picture, and keeps the promise of exactly one call. The
    // guard marks the request done only after this, when the routine's locals are destroyed.
    if (!delivered) give(nullptr);
}

void FileManager::RemoveSharedTextureFromMemory(std::string_view textureName, bool logErrorIfNotFound) {
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty!");
        return;
    }
    // Drops only the store's reference; callers that still hold the pointer keep the sprite alive.
    // The file and its remembered existence are untouched.
    if (cachedSharedTextures_.erase(std::string(textureName)) == 0 && logErrorIfNotFound) {
        Utils::SystemLogError("No shared texture found in chache for textureName[" + std::string(textureName) + "]");
    }
}

void FileManager::StopAndDiscardAllAsyncOperations() {
    StopAllRoutines();
    // A stopped load will not deliver, so its entry must not remain for later requests to wait on.
    sharedTexturesAsyncLoadingInProgress_.clear();
}

// Asks the holder on each call and uses none of the store's caches, unlike the pictures. Empty
// text counts as loaded; only a missing value is a failure.
bool FileManager::TryLoadSharedTextFile(std::string_view fileName, std::optional<std::string>& content) const {
    content.reset();
    if (fileName.empty()) {
        Utils::SystemLogError("TryLoadSharedTextFile: fileName is null or empty");
        return false;
    }
    auto* holder = Holder();
    const std::string name(fileName);
    if (!holder || !holder->TextFileExists(name)) return false;
    content = holder->GetText(name);
    if (!content) {
        Utils::SystemLog("content is null for fileName[" + name + "]");
        return false;
    }
    return true;
}

bool FileManager::SaveSharedTextFile(std::string_view fileName, const std::optional<std::string>& content) const {
    if (!content) {
        Utils::SystemLogError("SaveSharedTextFile: content is null! fileName[" + std::string(fileName) + "]");
        return false;
    }
    // The real outcome at the holder, so that a failed write is not taken for a saved file.
    auto* holder = Holder();
    return holder && holder->SaveFileText(std::string(fileName), *content);
}

bool FileManager::DeleteSharedTextFile(std::string_view fileName, bool logErrorIfNotExist) const {
    auto* holder = Holder();
    return holder && holder->DeleteFile(std::string(fileName), logErrorIfNotExist);
}

std::string FileManager::GetSharedTextFilePath(std::string_view fileName) const {
    return sharedFolderPath_ + "/" + std::string(fileName);
}

// Missing data and a real clip both end in false; only the log differs.
bool FileManager::SaveSharedAudioClip(std::string_view fileName, const std::optional<std::string>& data) {
    if (!data) {
        Utils::SystemLogError("data is null! fileName[" + std::string(fileName) + "]");
        return false;
    }
    Utils::SystemLogError("SaveSharedAudioClip: ANDROID NOT SUPPORTED!");
    return false;
}

bool FileManager::DeleteSharedAudioClip(std::string_view /*fileName*/, bool /*logErrorIfNotExist*/) {
    Utils::SystemLogError("DeleteSharedAudioClip: ANDROID NOT SUPPORTED!");
    return false;
}

}  // namespace ZeluCore
