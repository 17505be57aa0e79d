#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Sprite;
}

namespace phone {
struct AsyncLoad;
struct AsyncSave;
}  // namespace phone

namespace ZeluCore {

/// The files the maker's apps on one phone share live with one of them, the holder, in its folder
/// <files>/SharedFiles, which it publishes through the maker's file provider; the holder's folder holds an empty
/// "exists.txt". This service chooses the holder when it is made and on every resume (keeping the one chosen
/// before while it is still installed, trusted and marked), remembers it in the preference
/// "ZeluCore_AndroidFile_SavePackage", and reads, writes, tests and deletes the shared files: in its own folder when
/// it is the holder, through the holder's provider otherwise. Pictures can also move asynchronously; the phone then
/// answers with the messages "OnAsyncTextureLoaded" and "OnAsyncFileSaved", sent to the object named `kObjectName`.
/// File names are plain names in the shared folder. A framework singleton; main thread only.
class AndroidFileManager : public engine::Extends<AndroidFileManager, engine::Component> {
public:
    static constexpr const char* kObjectName = "AndroidFileManager";
    static constexpr const char* SAVE_PACAKAGE = "ZeluCore_AndroidFile_SavePackage";
    static constexpr const char* kHolderMarker = "exists.txt";
    /// A picture without transparency from another holder is re-encoded at this JPEG quality on its way in.
    static constexpr int kJpegQuality = 85;

    using TexturePtr = std::shared_ptr<const engine::Sprite>;
    using TextureAction = std::function<void(TexturePtr)>;

    static void Describe(engine::Type<AndroidFileManager>& type);
    static AndroidFileManager* Instance() { return instance_; }

    /// Raised when a holder chosen earlier had to be replaced.
    static inline engine::Event<> OnChangedSavingFilesAppsPackageAction;

    /// Chooses the holder again; the app calls it on every resume, after the sibling list was dropped.
    void OnGameResume();
    const std::string& holder() const { return _savingFilesAppsPackage; }
    bool IsHolder() const;
    /// This app's shared folder.
    /// Whether the holder's file can be opened through its provider.
    bool FileExistsInExternalApp(const std::string& fileName) const;
    /// The first trusted sibling whose marker opens.
    std::optional<std::string> GetSavingFilesAppPackageIfExists() const;

    bool TextFileExists(const std::string& fileName) const;
    bool TextureExists(const std::string& textureName) const;
    /// The text exactly as stored, or nothing.
    std::optional<std::string> GetText(const std::string& fileName) const;
    /// The picture, or null when it is missing or does not decode.
    TexturePtr GetTexture2D(const std::string& textureName) const;
    /// A routine for the caller to run: hands the picture, or null, to the action in a later frame. Loads of one
    /// file through another holder share one transfer.
    engine::Routine GetTexture2DAsync(std::string textureName, TextureAction onGetTextureAction);
    /// False after a failed write (logged).
    bool SaveFileText(const std::string& fileName, std::string_view text);
    bool SaveTextureBytes(const std::string& textureName, std::string_view fileBytes);
    /// A routine for the caller to run; a second save of a file under way is dropped.
    engine::Routine SaveTextureBytesAsync(std::string textureName, std::string fileBytes);
    bool DeleteFile(const std::string& fileName, bool logErrorIfNotExist);

    // The phone's answers.
    void OnAsyncTextureLoaded(const std::string& textureName);
    void OnAsyncFileSaved(const std::string& fileName);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct AndroidTextureLoader {
        std::shared_ptr<const phone::AsyncLoad> loader;
        TexturePtr texture;
        std::vector<TextureAction> action;
        bool isLoaded = false;
    };
    struct AndroidFileSaver {
        std::shared_ptr<const phone::AsyncSave> saver;
        bool isSucceeded = false;
        bool isSavingFinished = false;
    };

    std::string Authority() const;
    /// The local path of a shared file; nothing (logged) for a name that would leave the folder.
    std::optional<std::string> LocalPath(const std::string& fileName, const char* operation) const;
    bool SaveFileBytesToExternalApp(const std::string& fileName, std::string_view bytes) const;
    /// The picture from another holder, decoded and encoded again as the phone hands it over.
    std::optional<std::string> GetTextureBytesFromExternalApp(const std::string& fileName) const;

    static inline AndroidFileManager* instance_ = nullptr;
    std::string _savingFilesAppsPackage;
    std::string _folderPath;
    std::map<std::string, std::shared_ptr<AndroidTextureLoader>, std::less<>> _loadingTexturesQueue;
    std::map<std::string, std::shared_ptr<AndroidFileSaver>, std::less<>> _savingFilesQueue;
};

}  // namespace ZeluCore
