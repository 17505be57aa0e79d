#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "phone/phone.h"

namespace engine::storage {
class Preferences;
}

// A phone that is a folder, for the desktop:
//   phone.json                      the settings: "language", "country", "sdkInt", "systemLanguage"
//   intents.log                     one JSON line per link handed on
//   Pictures/                       the gallery, when the phone was given explicitly (tests, --device)
//   apps/<package id>/manifest.json "packageId", "signer", "linkSchemes", "commandLine", "receivers"
//   apps/<package id>/files/        the private folder; files/SharedFiles/ is what its provider publishes
//   apps/<package id>/preferences.json, keychain.json
//   apps/<package id>/link.sock     while the app runs: links sent to it, and a second start's hand-over
// Another app of the maker is another app folder whose manifest carries the same signer.
namespace phone::desktop {

struct AppManifest {
    std::string packageId;
    std::string signer;
    /// Link schemes the app answers, without "://".
    std::vector<std::string> linkSchemes;
    /// The program and its arguments; a link is added as one more argument. Never run through a shell.
    std::vector<std::string> commandLine;
    std::vector<std::string> receivers;
};

class DesktopPhone : public Phone {
public:
    struct Options {
        std::filesystem::path folder;
        /// The folder was given (--device): photos stay inside it and web addresses are only logged.
        bool explicitFolder = false;
        /// This app; it is installed (its manifest rewritten) when the phone opens.
        AppManifest self;
        std::string launchUrl;
        /// False for a tool that only looks at the phone: nothing is installed for it.
        bool installSelf = true;
    };

    /// $XDG_DATA_HOME (else ~/.local/share) + "/zelu-pizza/phone".
    static std::filesystem::path DefaultFolder();
    /// Writes an app's manifest (unless it is there already as it is) and makes its folders; false (logged) on
    /// failure or a bad package id.
    static bool Install(const std::filesystem::path& folder, const AppManifest& manifest);
    /// Deletes an installed app with its files; false when it was not installed.
    static bool Remove(const std::filesystem::path& folder, std::string_view packageId);
    /// The installed apps' package ids, in order.
    static std::vector<std::string> InstalledIds(const std::filesystem::path& folder);
    /// Writes the locale of the phone's settings, and the system language that goes with it.
    static bool SetLocale(const std::filesystem::path& folder, const Locale& locale);
    /// The manifest of an installed app; nothing (logged when the file is damaged) otherwise.
    static std::optional<AppManifest> ReadManifest(const std::filesystem::path& folder, std::string_view packageId);
    /// When the app runs already on the phone, hands it `link` (empty: none), which brings it to the front, and
    /// answers true: the copy being started then ends, as a phone opens an app only once.
    static bool HandToRunningCopy(const std::filesystem::path& folder, std::string_view packageId,
                                  std::string_view link);
    /// A package id is letters, digits, '.' and '_', not starting with '.'.
    static bool IsPackageId(std::string_view text);

    explicit DesktopPhone(Options options);
    ~DesktopPhone() override;

    const std::string& packageId() const override { return options_.self.packageId; }
    int sdkInt() const override { return sdk_int_; }
    std::optional<Locale> ReadLocale(std::string& error) override;
    int systemLanguage() const override { return system_language_; }
    std::filesystem::path FilesDir() const override;
    engine::storage::Preferences& preferences() override { return *preferences_; }
    std::optional<std::filesystem::path> SavePhoto(std::string_view name, std::string_view png) override;
    /// A desktop has nothing to vibrate; it counts the requests instead.
    void Vibrate() override { ++vibrations_; }
    int vibrations() const { return vibrations_; }

    Packages& packages() override { return *packages_; }
    Keychain& keychain() override { return *keychain_; }
    FileProvider& files() override { return *files_; }
    Intents& intents() override { return *intents_; }

    const std::filesystem::path& folder() const { return options_.folder; }
    bool explicitFolder() const { return options_.explicitFolder; }
    std::filesystem::path AppFolder(std::string_view packageId) const;
    /// An installed app other than this one whose signer is this app's.
    bool Trusts(std::string_view packageId) const;
    /// This app, or one it trusts.
    bool SelfOrTrusted(std::string_view packageId) const;
    /// Sends a message to a scene object in the next frame.
    static void Answer(std::string receiver, std::string method, std::string argument);

private:
    Options options_;
    int sdk_int_ = 33;
    int system_language_ = 10;
    int vibrations_ = 0;
    std::unique_ptr<engine::storage::Preferences> preferences_;
    std::unique_ptr<Packages> packages_;
    std::unique_ptr<Keychain> keychain_;
    std::unique_ptr<FileProvider> files_;
    std::unique_ptr<Intents> intents_;
};

}  // namespace phone::desktop
