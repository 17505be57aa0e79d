/*
 * Keeps pictures, texts and audio clips as files in the phone's folder for the app. Pictures also
 * have a name list in the preferences and caches for paths, existence answers and sprites.
 * OnCreated sets folderPath_, which the paths are built on, and OnStart loads the list before it
 * reports ready. Picture loads and deletes go through TextureExists, which brings the list in line
 * with the disk, and a save or delete must drop the cached answers it makes stale. Text and audio
 * calls ask the disk each time and use neither list nor caches.
 */
#include "device/file_manager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>

#include "device/file_names.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/file.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/singleton.h"
#include "shell/utils/log.h"
#include "shell/utils/prefs.h"

namespace ZeluCore {
namespace {

namespace fs = std::filesystem;

std::string Failed(std::string_view operation, const std::string& path) {
    return std::string(operation) + ": Failed! path[" + path + "]";
}

// A failure of the file system, reported as the store reports every caught exception.
void LogFailure(std::string_view operation, const std::string& path, const std::string& why) {
    Utils::SystemLogException(Failed(operation, path), std::make_exception_ptr(std::runtime_error(why)));
}

// A missing file gives false and leaves why alone; a failed check gives false and fills why.
// Callers that care about the difference test why.
bool Exists(const std::string& path, std::string& why) {
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (error) why = error.message();
    return exists && !error;
}

/// The path of a name that would leave the folder: none, which every file operation then refuses.
std::string BadName(std::string_view name) {
    Utils::SystemLogError("bad file name[" + std::string(name) + "]");
    return {};
}

bool Remove(const std::string& path, std::string& why) {
    std::error_code error;
    // A file that is already gone is no error for this overload, so Remove then returns true.
    fs::remove(path, error);
    if (error) why = error.message();
    return !error;
}

}  // namespace

void FileManager::Describe(engine::Type<FileManager>& /*type*/) {}

void FileManager::OnCreated() {
    if (!ClaimSingleton(instance, *this)) return;
    folderPath_ = phone::Current().FilesDir().string();
    Listen(engine::World::Current().scenes().sceneLoaded, [this](engine::Scene&, engine::LoadMode mode) {
        // Scenes loaded in another mode leave the cached pictures alone.
        if (mode == engine::LoadMode::Single) ClearCachedTextures();
    });
}

void FileManager::OnStart() {
    if (instance != this) return;
    // Must come before isReady_, so that whoever waits for readiness finds the stored names.
    LoadFilesList();
    isReady_ = true;
}

void FileManager::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

void FileManager::LoadFilesList() {
    const std::string stored = Utils::Prefs().GetString(PREFS_KEY);
    if (stored.empty()) return;
    // With exceptions turned off, broken text gives a discarded value. That is no object, so it
    // ends in the same error branch as JSON of the wrong shape.
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    const auto list = json.is_object() ? json.find("list") : json.end();
    if (list == json.end() || !list->is_array() ||
        !std::all_of(list->begin(), list->end(), [](const auto& name) { return name.is_string(); })) {
        Utils::SystemLogException("LoadFilesList: Failed! PREFS_KEY[" + std::string(PREFS_KEY) + "]",
                                  std::make_exception_ptr(std::runtime_error("not a list of names: " + stored)));
        return;
    }
    // Filled aside and moved in at the end. One entry that is not a string refuses the whole text,
    // and nameList_ then stays as it was.
    NameList loaded;
    for (const auto& name : *list) loaded.list.push_back(name.get<std::string>());
    nameList_ = std::move(loaded);
}

void FileManager::SaveFileNamesToPrefs() {
    // Writes the shape LoadFilesList expects, for example {"list":["cat","dog"]}.
    nlohmann::ordered_json json;
    json["list"] = nameList_.list;
    Utils::Prefs().SetString(PREFS_KEY, json.dump());
}

void FileManager::OnLowMemory() {
    Utils::SystemLog("OnLowMemory");
    // The Android build keeps its pictures; elsewhere the memory goes back.
}

std::string FileManager::GetTexturePathFromName(std::string_view textureName) {
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty!");
        return {};
    }
    // Names enter this cache only after the folder check below, so a hit needs no second check.
    if (const auto found = cachedTextureNames_.find(textureName); found != cachedTextureNames_.end()) {
        return found->second;
    }
    if (!StaysInFolder(textureName, false)) return BadName(textureName);
    // The name "cat" becomes folderPath_ + "/cat.png"; callers pass it without the extension.
    std::string path = folderPath_ + "/" + std::string(textureName) + ".png";
    cachedTextureNames_.emplace(std::string(textureName), path);
    return path;
}

bool FileManager::FileExists(const std::string& path, bool isShared) {
    if (path.empty()) {
        Utils::SystemLogError("path is null or empty!");
        return false;
    }
    // Both answers are remembered, so a file that appears or vanishes by other means goes
    // unnoticed until its entry is dropped.
    if (const auto found = cachedFileExistsCheck_.find(path); found != cachedFileExistsCheck_.end()) {
        return found->second;
    }
    std::string why;
    const bool exists = isShared ? SharedFileExists(path) : Exists(path, why);
    if (!why.empty()) LogFailure("FileExists", path, why);
    cachedFileExistsCheck_[path] = exists;
    return exists;
}

// More than a query: when list and disk disagree, the disk wins, and the corrected list is saved
// to the preferences at once.
bool FileManager::TextureExists(std::string_view textureName) {
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty!");
        return false;
    }
    auto& list = nameList_.list;
    const auto listed = std::find(list.begin(), list.end(), textureName);
    const bool inList = listed != list.end();
    const bool onDisk = FileExists(GetTexturePathFromName(textureName), false);
    const std::string name(textureName);
    if (onDisk && !inList) {
        Utils::SystemLogError("Name " + name + " is NOT in the list but actually exists!");
        list.push_back(name);
        SaveFileNamesToPrefs();
        return true;
    }
    if (inList && !onDisk) {
        Utils::SystemLogError("Name " + name + " is in the list but not actually exists!");
        // The iterator is still valid, because neither the path lookup nor FileExists touches the
        // list.
        list.erase(listed);
        SaveFileNamesToPrefs();
        return false;
    }
    return onDisk;
}

// Encodes to PNG and hands over to the byte overload, which does the overwrite check and the
// bookkeeping.
void FileManager::SaveTexture(std::string_view textureName, const engine::render::Image* texture, bool allowOverwrite) {
    if (!texture) {
        Utils::SystemLogError("texture is null! textureName[" + std::string(textureName) + "]");
        return;
    }
    const auto png = engine::render::EncodePng(*texture);
    SaveTexture(textureName, std::string(png.begin(), png.end()), allowOverwrite);
}

void FileManager::SaveTexture(std::string_view textureName, const std::optional<std::string>& textureBytes,
                              bool allowOverwrite) {
    const std::string name(textureName);
    if (!textureBytes) {
        Utils::SystemLogError("textureBytes is null! textureName[" + name + "]");
        return;
    }
    // With allowOverwrite set, TextureExists is not called at all, so no existence answer is
    // needed for the write.
    if (!allowOverwrite && TextureExists(name)) {
        Utils::SystemLogError("Texture " + name + " already exists!");
        return;
    }
    const std::string path = GetTexturePathFromName(name);
    std::string why;
    // The bookkeeping below runs only after a successful write; a failed one must not list a name
    // that has no file.
    if (!engine::storage::SaveFile(path, *textureBytes, &why)) {
        LogFailure("SaveTexture", path, why);
        return;
    }
    // The check above may have cached false for this path. If that stayed, the next TextureExists
    // would see a listed name without a file and take it off the list again.
    cachedFileExistsCheck_.erase(path);
    cachedTextures_.erase(name);  // a later load shows the new picture
    auto& list = nameList_.list;
    // A name is listed once, however often its picture is overwritten.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    SaveFileNamesToPrefs();
}

bool FileManager::DeleteTexture(std::string_view textureName, bool logErrorIfNotExist) {
    // Copied first, since the view could point into nameList_, whose strings are erased further
    // down.
    const std::string name(textureName);
    if (!TextureExists(name)) {
        if (logErrorIfNotExist) Utils::SystemLogError("Texture " + name + " doesn't exists!");
        return false;
    }
    const std::string path = GetTexturePathFromName(name);
    std::string why;
    if (!Remove(path, why)) {
        LogFailure("DeleteTexture", path, why);
        return false;
    }
    // A cached true would make the next TextureExists put the deleted name back on the list.
    cachedFileExistsCheck_.erase(path);
    cachedTextures_.erase(name);
    std::erase(nameList_.list, name);
    SaveFileNamesToPrefs();
    return true;
}

// Shared by the three ways TryLoadTexture can fail on an existing file: it can't be read, it is
// empty, or it can't be decoded.
void FileManager::FailedToLoad(std::string_view textureName) {
    // The file stays; the next existence check lists it again.
    std::erase(nameList_.list, std::string(textureName));
    SaveFileNamesToPrefs();
}

bool FileManager::TryLoadTexture(std::string_view textureName, std::shared_ptr<const engine::Sprite>& texture) {
    // Cleared first, so the caller holds null after each false return.
    texture = nullptr;
    if (textureName.empty()) {
        Utils::SystemLogError("textureName is null or empty");
        return false;
    }
    // A hit is answered without a look at the disk, which is why SaveTexture and DeleteTexture
    // drop the entry.
    if (const auto found = cachedTextures_.find(textureName); found != cachedTextures_.end()) {
        texture = found->second;
        return true;
    }
    if (!TextureExists(textureName)) return false;
    const std::string name(textureName);
    const std::string path = GetTexturePathFromName(name);
    std::string why;
    const auto bytes = engine::storage::ReadFile(path, &why);
    if (!bytes) {
        LogFailure("TryLoadTexture", path, why);
        FailedToLoad(name);
        return false;
    }
    if (bytes->empty()) {
        Utils::SystemLogError("byteArray is null for textureName[" + name + "] in path[" + path + "]");
        FailedToLoad(name);
        return false;
    }
    // The span only views the bytes, which stay alive until the decoder returns.
    auto image = std::make_shared<engine::render::Image>(engine::render::DecodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), why));
    if (image->Empty()) {
        Utils::SystemLogError("Failed to load image for textureName[" + name + "] in path[" + path + "] " + why);
        FailedToLoad(name);
        return false;
    }
    texture = engine::Sprite::FromImage(name, std::move(image));
    // Cached only after a successful decode, so a picture that failed is read again on the next
    // call.
    cachedTextures_[name] = texture;
    return true;
}

std::shared_ptr<const engine::Sprite> FileManager::GetSprite(std::string_view textureName) {
    std::shared_ptr<const engine::Sprite> texture;
    if (!TryLoadTexture(textureName, texture)) {
        Utils::SystemLogError("No texture found with name " + std::string(textureName));
        return nullptr;
    }
    return texture;
}

// The true allows subfolders, so "levels/1.json" can be a text name; picture and audio names are
// checked with false.
std::string FileManager::GetTextFilePath(std::string_view fileName) const {
    // A name from outside may reach a subfolder the caller made, never out of the folder.
    if (!StaysInFolder(fileName, true)) return BadName(fileName);
    return folderPath_ + "/" + std::string(fileName);
}

bool FileManager::TryLoadTextFile(std::string_view fileName, std::optional<std::string>& content) const {
    content.reset();
    if (fileName.empty()) {
        Utils::SystemLogError("TryLoadTextFile: fileName is null or empty");
        return false;
    }
    const std::string path = GetTextFilePath(fileName);
    std::string why;
    // A missing file is an ordinary false without a log, whereas a failed read is logged.
    if (!Exists(path, why)) return false;
    auto text = engine::storage::ReadFile(path, &why);
    if (!text) {
        LogFailure("TryLoadTextFile", path, why);
        return false;
    }
    // An empty string still counts as loaded; a caller tells failure by the false result and the
    // empty optional.
    content = std::move(text);
    return true;
}

bool FileManager::SaveTextFile(std::string_view fileName, const std::optional<std::string>& content) const {
    // Only an absent content is refused; an empty string is passed on to be written.
    if (!content) {
        Utils::SystemLogError("SaveTextFile: content is null! fileName[" + std::string(fileName) + "]");
        return false;
    }
    const std::string path = GetTextFilePath(fileName);
    std::string why;
    if (!engine::storage::SaveFile(path, *content, &why)) {
        LogFailure("SaveTextFile", path, why);
        return false;
    }
    return true;
}

bool FileManager::DeleteTextFile(std::string_view fileName, bool logErrorIfNotExist) const {
    const std::string path = GetTextFilePath(fileName);
    std::string why;
    if (!Exists(path, why)) {
        // The flag silences just the missing-file message; a failed removal is logged regardless.
        if (logErrorIfNotExist) {
            Utils::SystemLogError("DeleteTextFile: fileName " + std::string(fileName) + " doesn't exists!");
        }
        return false;
    }
    if (!Remove(path, why)) {
        LogFailure("DeleteTextFile", path, why);
        return false;
    }
    return true;
}

std::string FileManager::GetAudioClipPath(std::string_view fileName) const {
    if (!StaysInFolder(fileName, false)) return BadName(fileName);
    // "click" becomes "click.mp3" in the folder, so callers leave the extension off.
    return folderPath_ + "/" + std::string(fileName) + ".mp3";
}

// Has no overwrite flag and does not ask whether the clip exists, unlike SaveTexture.
bool FileManager::SaveAudioClip(std::string_view fileName, const std::optional<std::string>& data) {
    if (!data) {
        Utils::SystemLogError("SaveAudioClip: data is null! fileName[" + std::string(fileName) + "]");
        return false;
    }
    const std::string path = GetAudioClipPath(fileName);
    std::string why;
    if (!engine::storage::SaveFile(path, *data, &why)) {
        LogFailure("SaveAudioClip", path, why);
        return false;
    }
    return true;
}

bool FileManager::DeleteAudioClip(std::string_view fileName, bool logErrorIfNotExist) {
    const std::string path = GetAudioClipPath(fileName);
    std::string why;
    if (!Exists(path, why)) {
        if (logErrorIfNotExist) Utils::SystemLogError("fileName " + std::string(fileName) + " doesn't exists!");
        return false;
    }
    if (!Remove(path, why)) {
        LogFailure("DeleteAudioClip", path, why);
        return false;
    }
    return true;
}

bool FileManager::AudioClipExists(std::string_view fileName) {
    const std::string path = GetAudioClipPath(fileName);
    std::string why;
    // Asked anew each time, so saving and deleting clips have no cached answer to drop.
    const bool exists = Exists(path, why);
    if (!why.empty()) LogFailure("AudioClipExists", path, why);
    return exists;
}

void FileManager::TryLoadAudioClip(std::string_view fileName,
                                   std::function<void(std::optional<engine::audio::Clip>)> assign) {
    // The name is copied into a string because the routine runs on after this call, when the
    // view's text may be gone.
    StartRoutine(LoadAudioClip(std::string(fileName), std::move(assign)));
}

// Each path after the first frame calls assign once: with the clip, or with nullopt for an empty
// name, a missing file, a failed read or a failed decode.
engine::Routine FileManager::LoadAudioClip(std::string fileName,
                                           std::function<void(std::optional<engine::audio::Clip>)> assign) {
    // Answers always come in a later frame.
    co_await engine::NextFrame();
    if (fileName.empty()) {
        Utils::SystemLogError("fileName is null or empty");
        assign(std::nullopt);
        co_return;
    }
    const std::string path = GetAudioClipPath(fileName);
    std::string why;
    if (!Exists(path, why)) {
        assign(std::nullopt);
        co_return;
    }
    const auto bytes = engine::storage::ReadFile(path, &why);
    // A failed read becomes an empty clip, so it shares the branch below with data that can't be
    // decoded.
    auto clip = bytes ? engine::audio::Clip::Decode(*bytes, path) : engine::audio::Clip{};
    if (clip.empty()) {
        Utils::SystemLog("TryLoadAudioClip: audioClip is null for fileName[" + fileName + "] in path[" + path + "]");
        assign(std::nullopt);
        co_return;
    }
    assign(std::move(clip));
}

}  // namespace ZeluCore
