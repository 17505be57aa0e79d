/*
 * Reads, writes, tests and deletes files that several apps on one phone share through a single
 * holder among them. OnGameResume settles who the holder is and stores the choice; reading, saving
 * and deleting then branch on IsHolder, to the local folder or to the holder's file provider.
 * Asynchronous transfers work through queue entries: a routine files an entry under the file name,
 * starts the transfer and waits for the entry's flag, while the phone's answer finds the entry by
 * that name, fills it and raises the flag.
 */
#include "device/android_file_manager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>

#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/file_names.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/storage/file.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/singleton.h"
#include "shell/utils/log.h"
#include "shell/utils/prefs.h"

namespace ZeluCore {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSharedFolder = "SharedFiles";
constexpr const char* kPng = ".png";

phone::FileProvider& Provider() {
    return phone::Current().files();
}

// An app's provider is addressed by its package name plus a fixed suffix, so the holder's package
// is all that has to be remembered.
std::string AuthorityOf(const std::string& package) {
    return package + std::string(phone::FileProvider::kAuthoritySuffix);
}

// This is a view, not a copy: the characters behind it must outlive every use of the span.
std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

bool HasTransparency(const engine::render::Image& image) {
    // Steps through the fourth byte of each pixel, its alpha; a single value below 255 is enough.
    // An image without pixels counts as opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) return true;
    }
    return false;
}

AndroidFileManager::TexturePtr Decode(const std::string& name, std::string_view bytes) {
    std::string error;
    auto image = std::make_shared<engine::render::Image>(engine::render::DecodeImage(AsBytes(bytes), error));
    // Bytes that do not decode leave the image empty, and the caller gets null. The decoder's
    // message is not passed on, so a caller that wants a log entry writes its own.
    if (image->Empty()) return nullptr;
    return engine::Sprite::FromImage(name, std::move(image));
}

/// Takes an entry out of its map when the routine that made it ends, also when it is stopped: a stopped load
/// or save must not leave an entry that would swallow the next request for the file.
template <class Map>
struct EntryGuard {
    Map& map;
    std::string key;
    typename Map::mapped_type entry;
    ~EntryGuard() {
        const auto found = map.find(key);
        // The entry is compared as well as the key: if the name belongs to a newer transfer by
        // now, that one stays in the map.
        if (found != map.end() && found->second == entry) map.erase(found);
    }
};

}  // namespace

void AndroidFileManager::Describe(engine::Type<AndroidFileManager>& type) {
    // The phone's messages find these methods by name, so the strings must match what it sends
    // even if a method is renamed.
    type.Method("OnAsyncTextureLoaded", &Self::OnAsyncTextureLoaded)
        .Method("OnAsyncFileSaved", &Self::OnAsyncFileSaved);
}

void AndroidFileManager::OnCreated() {
    // An instance that cannot claim the singleton stops here, before it touches the folder or the
    // preference.
    if (!ClaimSingleton(instance_, *this)) return;
    _folderPath = (phone::Current().FilesDir() / kSharedFolder).string();
    std::error_code error;
    fs::create_directories(_folderPath, error);
    if (error) {
        Utils::SystemLogError("Create SharedFiles Directory: Failed! path[" + _folderPath + "] Exception[" +
                              error.message() + "]");
    }
    // Comes last because choosing a holder may write the marker into _folderPath.
    OnGameResume();
}

void AndroidFileManager::OnDestroyed() {
    ReleaseSingleton(instance_, *this);
}

bool AndroidFileManager::IsHolder() const {
    return _savingFilesAppsPackage == phone::Current().packageId();
}

std::string AndroidFileManager::Authority() const {
    return AuthorityOf(_savingFilesAppsPackage);
}

void AndroidFileManager::OnGameResume() {
    auto& prefs = Utils::Prefs();
    const std::string self = phone::Current().packageId();
    bool replaced = false;
    if (prefs.Has(SAVE_PACAKAGE)) {
        _savingFilesAppsPackage = prefs.GetString(SAVE_PACAKAGE);
        if (_savingFilesAppsPackage == self) return;
        const auto siblings = AndroidRudeVivozOnDeviceGetter::Siblings();
        // A remembered holder is kept only while it is among the siblings and its marker can be
        // read. The field had to be set before this test, since FileExistsInExternalApp builds the
        // authority from it.
        if (std::find(siblings.begin(), siblings.end(), _savingFilesAppsPackage) != siblings.end() &&
            FileExistsInExternalApp(kHolderMarker)) {
            return;
        }
        replaced = true;
    }
    // A sibling that already has a marker is preferred, so that this app joins the existing files
    // instead of starting a second set. Failing that, this app names itself holder and writes the
    // marker by which its siblings will find it.
    if (const auto sibling = GetSavingFilesAppPackageIfExists()) {
        _savingFilesAppsPackage = *sibling;
    } else {
        _savingFilesAppsPackage = self;
        const std::string marker = _folderPath + "/" + kHolderMarker;
        std::string why;
        if (!engine::storage::SaveFile(marker, "", &why)) {
            Utils::SystemLogError("Create exists.txt: Failed! path[" + marker + "] Exception[" + why + "]");
        }
    }
    prefs.SetString(SAVE_PACAKAGE, _savingFilesAppsPackage);
    // A first choice raises nothing; replaced is true only when a remembered holder was given up.
    // Field and preference are both set by now, so a handler that uses this service already
    // reaches the new holder.
    if (replaced && OnChangedSavingFilesAppsPackageAction.HasHandlers()) OnChangedSavingFilesAppsPackageAction();
}

bool AndroidFileManager::FileExistsInExternalApp(const std::string& fileName) const {
    // Existence is tested by reading the file and dropping the contents. What counts is whether
    // the read gave a result, so a file with nothing in it exists too.
    return Provider().Read(Authority(), fileName).has_value();
}

std::optional<std::string> AndroidFileManager::GetSavingFilesAppPackageIfExists() const {
    for (const auto& sibling : AndroidRudeVivozOnDeviceGetter::Siblings()) {
        // If several siblings have a marker, the order of Siblings decides.
        if (Provider().Read(AuthorityOf(sibling), kHolderMarker)) return sibling;
    }
    return std::nullopt;
}

std::optional<std::string> AndroidFileManager::LocalPath(const std::string& fileName, const char* operation) const {
    if (!StaysInFolder(fileName, false)) {
        // The operation name serves the log alone, to show which call passed the bad name.
        Utils::SystemLogError(std::string(operation) + ": bad file name[" + fileName + "]");
        return std::nullopt;
    }
    return _folderPath + "/" + fileName;
}

bool AndroidFileManager::TextFileExists(const std::string& fileName) const {
    if (!IsHolder()) return FileExistsInExternalApp(fileName);
    const auto path = LocalPath(fileName, "TextFileExists");
    std::error_code error;
    const bool exists = path && fs::is_regular_file(*path, error);
    // A missing file is an ordinary answer and stays out of the log. An error can only be set once
    // is_regular_file has run, so path is sure to hold a value where the message uses it.
    if (error && error != std::errc::no_such_file_or_directory) {
        Utils::SystemLogError("TextFileExists: Failed! path[" + *path + "] Exception[" + error.message() + "]");
    }
    return exists;
}

bool AndroidFileManager::TextureExists(const std::string& textureName) const {
    // Textures are named without their extension: "room" is looked up as "room.png", here and in
    // the other texture methods.
    if (!IsHolder()) return FileExistsInExternalApp(textureName + kPng);
    const auto path = LocalPath(textureName + kPng, "TextureExists");
    std::error_code error;
    const bool exists = path && fs::is_regular_file(*path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        Utils::SystemLogError("TextureExists: Failed! path[" + *path + "] Exception[" + error.message() + "]");
    }
    return exists;
}

std::optional<std::string> AndroidFileManager::GetText(const std::string& fileName) const {
    if (!IsHolder()) {
        // Delivered exactly as stored, line breaks and all.
        auto text = Provider().Read(Authority(), fileName);
        if (!text) Utils::SystemLogError("GetTextFromExternalApp: Failed! fileName[" + fileName + "]");
        return text;
    }
    const auto path = LocalPath(fileName, "GetText");
    if (!path) return std::nullopt;
    std::string why;
    auto text = engine::storage::ReadFile(*path, &why);
    if (!text) Utils::SystemLogError("GetText: Failed! path[" + *path + "] Exception[" + why + "]");
    return text;
}

std::optional<std::string> AndroidFileManager::GetTextureBytesFromExternalApp(const std::string& fileName) const {
    const auto bytes = Provider().Read(Authority(), fileName);
    if (!bytes) {
        Utils::SystemLogError("GetTextureBytesFromExternalApp: Failed! fileName[" + fileName + "]");
        return std::nullopt;
    }
    std::string error;
    // Decoding first means that bytes which are no picture end here with a log entry and are not
    // passed on.
    const auto bitmap = engine::render::DecodeImage(AsBytes(*bytes), error);
    if (bitmap.Empty()) {
        Utils::SystemLogError("GetTextureBytesFromExternalApp: Failed! fileName[" + fileName + "] Exception[" + error +
                              "]");
        return std::nullopt;
    }
    // As the phone hands pictures over: lossless with transparency, JPEG without.
    const auto encoded =
        HasTransparency(bitmap) ? engine::render::EncodePng(bitmap) : engine::render::EncodeJpeg(bitmap, kJpegQuality);
    return std::string(encoded.begin(), encoded.end());
}

AndroidFileManager::TexturePtr AndroidFileManager::GetTexture2D(const std::string& textureName) const {
    std::optional<std::string> bytes;
    if (IsHolder()) {
        const auto path = LocalPath(textureName + kPng, "GetTexture2D");
        if (!path) return nullptr;
        std::string why;
        bytes = engine::storage::ReadFile(*path, &why);
        if (!bytes) Utils::SystemLogError("GetTexture2D: Failed! path[" + *path + "] Exception[" + why + "]");
    } else {
        // These bytes have been encoded anew, so an opaque picture has already been through JPEG
        // when Decode reads it below, and its pixels may differ slightly from the stored ones.
        bytes = GetTextureBytesFromExternalApp(textureName + kPng);
    }
    if (!bytes || bytes->empty()) return nullptr;
    return Decode(textureName, *bytes);
}

// The name is taken by value because the routine outlives the call: after a wait, a reference to
// the caller's string might point at nothing.
engine::Routine AndroidFileManager::GetTexture2DAsync(std::string textureName, TextureAction onGetTextureAction) {
    if (IsHolder()) {
        // Without this wait the action would run in the same step that starts the routine, before
        // the caller could go on.
        co_await engine::NextFrame();
        const auto path = LocalPath(textureName + kPng, "GetTexture2DAsync");
        std::string why;
        const auto bytes = path ? engine::storage::ReadFile(*path, &why) : std::nullopt;
        TexturePtr texture = bytes ? Decode(textureName, *bytes) : nullptr;
        // A bad name was already logged by LocalPath and leaves no path to print, hence the test
        // of path.
        if (!texture && path) {
            Utils::SystemLogError("GetTexture2DAsync: error[" + (bytes ? std::string("not a picture") : why) +
                                  "] uri[file://" + *path + "]");
        }
        if (onGetTextureAction) onGetTextureAction(texture);
        co_return;
    }
    const std::string key = textureName + kPng;
    if (const auto running = _loadingTexturesQueue.find(key); running != _loadingTexturesQueue.end()) {
        // A later request adds its action and ends at once; the routine that made the entry calls
        // both actions when the transfer is done.
        running->second->action.push_back(std::move(onGetTextureAction));
        co_return;
    }
    auto loader = std::make_shared<AndroidTextureLoader>();
    loader->action.push_back(std::move(onGetTextureAction));
    _loadingTexturesQueue[key] = loader;
    // Made right after the insertion, so that every way out from here on, a stop during the wait
    // included, takes the entry back out.
    EntryGuard<decltype(_loadingTexturesQueue)> guard{_loadingTexturesQueue, key, loader};
    try {
        loader->loader = Provider().LoadAsync(key, Authority(), kObjectName);
    } catch (const std::exception& exception) {
        Utils::SystemLogError(std::string("Failed to load async! Exception: ") + exception.what());
        // A load that failed to start gets no answer, so the flag is raised here. The wait then
        // ends and the actions receive null, instead of waiting for a message.
        loader->isLoaded = true;
    }
    const auto loaded = [loader] { return loader->isLoaded; };
    co_await engine::Until(loaded);
    if (!loader->texture) {
        Utils::SystemLogError("GetTexture2DAsync: texture name[" + key + "] authority[" + Authority() + "]");
    }
    for (const auto& action : loader->action) {
        if (action) action(loader->texture);
    }
}

void AndroidFileManager::OnAsyncTextureLoaded(const std::string& textureName) {
    const auto found = _loadingTexturesQueue.find(textureName);
    if (found == _loadingTexturesQueue.end()) {
        Utils::SystemLogError("OnAsyncTextureLoaded: Got textureName[" + textureName + "] but not waiting for it!");
        return;
    }
    AndroidTextureLoader& loader = *found->second;
    // A file that is not a picture gives no picture, rather than a blank one.
    if (loader.loader && loader.loader->loadedData) {
        // Every key in this queue was built with ".png" at its end, so the subtraction cannot go
        // below zero: "room.png" has 8 characters, and 8 - 4 leaves "room".
        std::string name = textureName.substr(0, textureName.size() - std::string_view(kPng).size());
        loader.texture = Decode(name, *loader.loader->loadedData);
    }
    loader.loader.reset();
    // The routine waits on this flag alone, so it is raised after a failed load as well, with the
    // texture left null.
    loader.isLoaded = true;
}

bool AndroidFileManager::SaveFileBytesToExternalApp(const std::string& fileName, std::string_view bytes) const {
    if (Provider().Write(Authority(), fileName, bytes)) return true;
    Utils::SystemLogError("SaveFileBytesToExternalApp: Failed! fileName[" + fileName + "] authority[" + Authority() +
                          "]");
    return false;
}

bool AndroidFileManager::SaveFileText(const std::string& fileName, std::string_view text) {
    if (!IsHolder()) return SaveFileBytesToExternalApp(fileName, text);
    const auto path = LocalPath(fileName, "SaveFileText");
    if (!path) return false;
    std::string why;
    if (engine::storage::SaveFile(*path, text, &why)) return true;
    Utils::SystemLogError("SaveFileText: Failed! path[" + *path + "] Exception[" + why + "]");
    return false;
}

bool AndroidFileManager::SaveTextureBytes(const std::string& textureName, std::string_view fileBytes) {
    if (!IsHolder()) return SaveFileBytesToExternalApp(textureName + kPng, fileBytes);
    const auto path = LocalPath(textureName + kPng, "SaveTextureBytes");
    if (!path) return false;
    std::string why;
    if (engine::storage::SaveFile(*path, fileBytes, &why)) return true;
    Utils::SystemLogError("SaveTextureBytes: Failed! path[" + *path + "] Exception[" + why + "]");
    return false;
}

engine::Routine AndroidFileManager::SaveTextureBytesAsync(std::string textureName, std::string fileBytes) {
    if (IsHolder()) {
        const auto path = LocalPath(textureName + kPng, "SaveTextureBytesAsync");
        std::string why;
        // The holder writes its own file at once, without a wait, so the save is over when the
        // routine first returns.
        if (path && !engine::storage::SaveFile(*path, fileBytes, &why)) {
            Utils::SystemLogError("SaveTextureBytesAsync: Failed! path[" + *path + "] Exception[" + why + "]");
        }
        co_return;
    }
    const std::string key = textureName + kPng;
    // Loads can share a transfer, but a save has already handed its bytes over, so a later call
    // for the same file has nothing to join and its bytes are not kept.
    if (_savingFilesQueue.contains(key)) co_return;
    auto saver = std::make_shared<AndroidFileSaver>();
    _savingFilesQueue[key] = saver;
    EntryGuard<decltype(_savingFilesQueue)> guard{_savingFilesQueue, key, saver};
    try {
        saver->saver = Provider().SaveAsync(key, Authority(), std::move(fileBytes), kObjectName);
    } catch (const std::exception& exception) {
        Utils::SystemLogError(std::string("Failed to save async! Exception: ") + exception.what());
        // isSucceeded is still false at this point, so the check after the wait logs the file and
        // the authority as well.
        saver->isSavingFinished = true;
    }
    const auto saved = [saver] { return saver->isSavingFinished; };
    co_await engine::Until(saved);
    if (!saver->isSucceeded) {
        Utils::SystemLogError("SaveTextureBytesAsync: texture name[" + key + "] authority[" + Authority() + "]");
    }
}

void AndroidFileManager::OnAsyncFileSaved(const std::string& fileName) {
    const auto found = _savingFilesQueue.find(fileName);
    if (found == _savingFilesQueue.end()) {
        Utils::SystemLogError("OnAsyncFileSaved: Got fileName[" + fileName + "] but not waiting for it!");
        return;
    }
    AndroidFileSaver& saver = *found->second;
    // An answer with no transfer record counts as a failure. The result is copied out first,
    // because the next line lets go of the record.
    saver.isSucceeded = saver.saver && saver.saver->savingResult;
    saver.saver.reset();
    saver.isSavingFinished = true;
}

bool AndroidFileManager::DeleteFile(const std::string& fileName, bool logErrorIfNotExist) {
    // The provider answers with a number of deleted files, and exactly 1 means success. On this
    // route logErrorIfNotExist has no effect.
    if (!IsHolder()) return Provider().Delete(Authority(), fileName) == 1;
    const auto path = LocalPath(fileName, "DeleteFile");
    if (!path) return false;
    std::error_code error;
    // fs::remove returns false both for a missing file and for a failed removal; the error code
    // tells them apart, and just the first depends on logErrorIfNotExist.
    if (fs::remove(*path, error)) return true;
    if (error) {
        Utils::SystemLogError("DeleteFile: Failed! path[" + *path + "] Exception[" + error.message() + "]");
    } else if (logErrorIfNotExist) {
        Utils::SystemLogError("fileName " + fileName + " doesn't exists!");
    }
    return false;
}

}  // namespace ZeluCore
