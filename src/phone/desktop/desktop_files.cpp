// The file provider: an authority names an app folder; its files/SharedFiles is what it publishes, to itself and
// to the apps that carry its signer.

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/file.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/desktop/parts.h"

namespace phone::desktop {
namespace {

namespace fs = std::filesystem;

// Reading, writing and deleting all go through Resolve, so a refused authority or name touches no
// file and shows up as nullopt, false or 0.
class DesktopFileProvider : public FileProvider {
public:
    explicit DesktopFileProvider(DesktopPhone& phone) : phone_(phone) {}

    fs::path SharedFolder() const override { return phone_.FilesDir() / "SharedFiles"; }

    std::optional<std::string> Read(std::string_view authority, std::string_view fileName) override {
        const auto path = Resolve(authority, fileName);
        if (!path) return std::nullopt;
        return engine::storage::ReadFile(*path);
    }

    bool Write(std::string_view authority, std::string_view fileName, std::string_view bytes) override {
        const auto path = Resolve(authority, fileName);
        return path && engine::storage::SaveFile(*path, bytes);
    }

    int Delete(std::string_view authority, std::string_view fileName) override {
        const auto path = Resolve(authority, fileName);
        std::error_code error;
        // The error_code overload reports failure without throwing. A refused name, a missing file
        // and a failed removal all give 0.
        return path && fs::remove(*path, error) ? 1 : 0;
    }

    // The file is read before this returns, so loadedData is already filled in. The file name
    // comes before the authority here, the reverse of Read, and both are string views, so a swap
    // would still compile.
    std::shared_ptr<const AsyncLoad> LoadAsync(std::string_view fileName, std::string_view authority,
                                               std::string receiver) override {
        auto load = std::make_shared<AsyncLoad>();
        load->loadedData = Read(authority, fileName);
        DesktopPhone::Answer(std::move(receiver), "OnAsyncTextureLoaded", std::string(fileName));
        return load;
    }

    std::shared_ptr<const AsyncSave> SaveAsync(std::string_view fileName, std::string_view authority, std::string bytes,
                                               std::string receiver) override {
        auto save = std::make_shared<AsyncSave>();
        save->savingResult = Write(authority, fileName, bytes);
        // The answer is sent whether or not the write worked and carries only the file name; the
        // outcome is in savingResult.
        DesktopPhone::Answer(std::move(receiver), "OnAsyncFileSaved", std::string(fileName));
        return save;
    }

private:
    /// The file an authority and a name stand for, when this app may reach it.
    std::optional<fs::path> Resolve(std::string_view authority, std::string_view fileName) const {
        // The suffix test has to come first: for an authority shorter than the suffix, the
        // subtraction below would wrap round. What precedes the suffix is the package, which must
        // be a valid id before it is used to find a folder.
        if (!authority.ends_with(kAuthoritySuffix) || !IsPlainFileName(fileName)) return std::nullopt;
        const std::string_view package = authority.substr(0, authority.size() - kAuthoritySuffix.size());
        if (!DesktopPhone::IsPackageId(package) || !phone_.SelfOrTrusted(package)) return std::nullopt;
        // The file need not exist, which lets Write name a new one.
        return phone_.AppFolder(package) / "files" / "SharedFiles" / std::string(fileName);
    }

    // Held by reference, so the phone must outlive the provider.
    DesktopPhone& phone_;
};

}  // namespace

std::unique_ptr<FileProvider> MakeFileProvider(DesktopPhone& phone) {
    return std::make_unique<DesktopFileProvider>(phone);
}

}  // namespace phone::desktop
