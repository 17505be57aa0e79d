#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Sprite;
namespace render {
struct Image;
}
}  // namespace engine

namespace ZeluCore {

/// The framework's store of private files in the app's own folder: pictures (PNG, listed by name in the
/// preferences), sound clips (MP3) and text files. Nothing here throws: a failure is logged and answered with
/// false or nothing. A picture loaded once is shared by every caller until the next change of scene.
///
/// Text-file operations read nothing but the folder, which is set when the store is created, so they may run off
/// the main thread; everything else is main thread only.
class FileManager : public engine::Extends<FileManager, engine::Component> {
public:
    static void Describe(engine::Type<FileManager>& type);
    static inline FileManager* instance = nullptr;

    /// The preference that lists the names of the saved pictures.
    static constexpr const char* PREFS_KEY = "ZeluCore_FilesList";

    /// The names of the saved pictures, as JSON {"list": [...]}.
    struct NameList {
        std::vector<std::string> list;
    };

    bool IsReady() const { return isReady_; }
    const std::vector<std::string>& GetFilesList() const { return nameList_.list; }

    /// Whether a picture exists, bringing the names list in line with the folder.
    bool TextureExists(std::string_view textureName);
    /// Whether a file exists, remembered until the next resume or until the store itself changes it.
    bool FileExists(const std::string& path, bool isShared);
    std::string GetTexturePathFromName(std::string_view textureName);
    void SaveTexture(std::string_view textureName, const engine::render::Image* texture, bool allowOverwrite);
    void SaveTexture(std::string_view textureName, const std::optional<std::string>& textureBytes, bool allowOverwrite);
    bool DeleteTexture(std::string_view textureName, bool logErrorIfNotExist);
    bool TryLoadTexture(std::string_view textureName, std::shared_ptr<const engine::Sprite>& texture);
    std::shared_ptr<const engine::Sprite> GetSprite(std::string_view textureName);

    bool TryLoadTextFile(std::string_view fileName, std::optional<std::string>& content) const;
    bool SaveTextFile(std::string_view fileName, const std::optional<std::string>& content) const;
    bool DeleteTextFile(std::string_view fileName, bool logErrorIfNotExist) const;
    std::string GetTextFilePath(std::string_view fileName) const;

    /// Hands the clip, or nothing, to `assign` exactly once, in a later frame.
    void TryLoadAudioClip(std::string_view fileName, std::function<void(std::optional<engine::audio::Clip>)> assign);
    bool SaveAudioClip(std::string_view fileName, const std::optional<std::string>& data);
    bool DeleteAudioClip(std::string_view fileName, bool logErrorIfNotExist);
    bool AudioClipExists(std::string_view fileName);
    std::string GetAudioClipPath(std::string_view fileName) const;

    // Shared with the maker's other apps, at the holder of the shared files (`AndroidFileManager`). Pictures
    // loaded from there are cached per name until the next change of scene or `RemoveSharedTextureFromMemory`.
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using SpriteAction = std::function<void(SpritePtr)>;

    bool SharedTextureExists(std::string_view textureName);
    std::string GetSharedTexturePathFromName(std::string_view textureName);
    void SaveSharedTexture(std::string_view textureName, const std::optional<std::string>& textureBytes,
                           bool allowOverwrite);
    /// A routine for the caller to run; it never overwrites.
    engine::Routine SaveSharedTextureAsync(std::string textureName, std::optional<std::string> textureBytes);
    bool DeleteSharedTexture(std::string_view textureName, bool logErrorIfNotExist);
    bool TryLoadSharedTexture(std::string_view textureName, SpritePtr& texture);
    SpritePtr GetSharedSprite(std::string_view textureName);
    /// Hands the picture, or nothing, to `assign` exactly once; requests for a name under way join it.
    void TryLoadSharedTextureAsync(std::string_view textureName, SpriteAction assign);
    void RemoveSharedTextureFromMemory(std::string_view textureName, bool logErrorIfNotFound);
    /// Stops the asynchronous loads under way; their callbacks never run.
    void StopAndDiscardAllAsyncOperations();
    bool TryLoadSharedTextFile(std::string_view fileName, std::optional<std::string>& content) const;
    /// False when the holder could not be written.
    bool SaveSharedTextFile(std::string_view fileName, const std::optional<std::string>& content) const;
    bool DeleteSharedTextFile(std::string_view fileName, bool logErrorIfNotExist) const;
    std::string GetSharedTextFilePath(std::string_view fileName) const;
    /// Shared clips are not supported in this build: each answers none or false after a log.
    bool SaveSharedAudioClip(std::string_view fileName, const std::optional<std::string>& data);
    bool DeleteSharedAudioClip(std::string_view fileName, bool logErrorIfNotExist);

    void SaveFileNamesToPrefs();
    void LoadFilesList();
    void ClearCachedTextures() {
        cachedTextures_.clear();
        cachedSharedTextures_.clear();
    }
    void OnLowMemory();
    /// Forgets what it knew of files, which other apps may have changed meanwhile.
    void OnGameResume() { cachedFileExistsCheck_.clear(); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine LoadAudioClip(std::string fileName, std::function<void(std::optional<engine::audio::Clip>)> assign);
    void FailedToLoad(std::string_view textureName);

    NameList nameList_;
    std::string folderPath_;
    bool isReady_ = false;
    std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> cachedTextures_;
    std::map<std::string, std::string, std::less<>> cachedTextureNames_;
    std::map<std::string, bool, std::less<>> cachedFileExistsCheck_;

    struct AsyncTextureRequest {
        bool isDone = false;
    };
    /// The holder's answer for a shared path ("/" + name + ".png").
    static bool SharedFileExists(const std::string& path);
    engine::Routine LoadSharedTextureAsync(std::string textureName, SpriteAction assign);
    std::string sharedFolderPath_;
    std::map<std::string, SpritePtr, std::less<>> cachedSharedTextures_;
    std::map<std::string, std::string, std::less<>> cachedSharedTextureNames_;
    std::map<std::string, std::shared_ptr<AsyncTextureRequest>, std::less<>> sharedTexturesAsyncLoadingInProgress_;
};

}  // namespace ZeluCore
