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
    const std::string& GetFolderPath() const { return folderPath_; }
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

    void SaveFileNamesToPrefs();
    void LoadFilesList();
    void ClearCachedTextures() { cachedTextures_.clear(); }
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
};

}  // namespace ZeluCore
