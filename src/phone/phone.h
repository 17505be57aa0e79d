#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine::storage {
class Preferences;
}

// What the app asks of the phone it runs on, as small interfaces. One phone exists per process (`phone::Current`);
// the desktop build answers from a folder (phone/desktop). Byte strings are held in std::string. Everything here is
// main thread only unless said otherwise. Asynchronous answers are messages (a described method called by name with
// one text argument) sent to a named scene object; they always arrive on the main thread, in a later frame.
namespace phone {

/// The device's locale as the platform reports it: a language code (lower case, legacy codes as given) and a
/// region code (upper case), either of which may be empty.
struct Locale {
    std::string language;
    std::string country;
};

/// An installed app as the package manager lists it.
struct PackageInfo {
    std::string packageId;
    /// Class names of the broadcast receivers it declares.
    std::vector<std::string> receivers;
};

class Packages {
public:
    virtual ~Packages() = default;
    /// The installed apps, this one included, in the device's order.
    virtual std::vector<PackageInfo> InstalledPackages() = 0;
    /// The maker's verdict on an installed app: true only when it carries the same signature as this app.
    /// `amazonStore` tells which store's signing rules apply.
    virtual bool ValidateSignature(std::string_view packageId, bool amazonStore) = 0;
};

/// The maker's keychain of this app, whose values it can share with other trusted apps of the maker.
/// `packages` name the apps that take part in a write or delete; untrusted ones are passed over.
class Keychain {
public:
    virtual ~Keychain() = default;
    virtual std::optional<std::string> GetValue(std::string_view key) = 0;
    /// True when stored here (and in the trusted `packages`).
    virtual bool SetValue(std::string_view key, std::string_view value, const std::vector<std::string>& packages) = 0;
    virtual bool Delete(std::string_view key, const std::vector<std::string>& packages) = 0;
    /// Another trusted app's value; nothing for an untrusted app or an absent key.
    virtual std::optional<std::string> GetValueFromExternalApp(std::string_view key, std::string_view package) = 0;
    /// Whether the data this app stored can still be read (false once it has been lost or damaged).
    virtual bool CanGetFirstValue() = 0;
    virtual void ClearAll() = 0;
    /// Asks another app for its whole keychain. Answers later with the message "OnGetAllData" ("true" when its
    /// values are now in this keychain, else "false") or "CanGetDataFromExternalApp" (the package id, when that
    /// keychain may be read remotely instead), sent to the object named `receiver`.
    virtual void TryToGetDataFromExternalApp(std::string_view package, std::string receiver) = 0;
};

/// The result slot of an asynchronous transfer, filled before its message is sent.
struct AsyncLoad {
    /// The file's bytes, or nothing when it could not be read.
    std::optional<std::string> loadedData;
};
struct AsyncSave {
    bool savingResult = false;
};

/// The maker's file provider: every app of the maker publishes its shared folder under the authority
/// <package id> + ".publicfileprovider". `fileName` is a plain file name in that folder. Access fails (nothing,
/// false, 0 rows) when the app, the file or the right to it is missing; the provider serves the maker's trusted
/// apps only.
class FileProvider {
public:
    static constexpr std::string_view kAuthoritySuffix = ".publicfileprovider";

    virtual ~FileProvider() = default;
    /// This app's own shared folder, which its provider publishes.
    virtual std::filesystem::path SharedFolder() const = 0;
    virtual std::optional<std::string> Read(std::string_view authority, std::string_view fileName) = 0;
    virtual bool Write(std::string_view authority, std::string_view fileName, std::string_view bytes) = 0;
    /// The number of files deleted: 1 or 0.
    virtual int Delete(std::string_view authority, std::string_view fileName) = 0;
    /// Reads in the background; then "OnAsyncTextureLoaded" with `fileName` reaches the object `receiver`, and
    /// the slot holds the bytes.
    virtual std::shared_ptr<const AsyncLoad> LoadAsync(std::string_view fileName, std::string_view authority,
                                                       std::string receiver) = 0;
    /// Writes in the background; then "OnAsyncFileSaved" with `fileName` reaches the object `receiver`.
    virtual std::shared_ptr<const AsyncSave> SaveAsync(std::string_view fileName, std::string_view authority,
                                                       std::string bytes, std::string receiver) = 0;
};

/// Links between apps and to the web.
class Intents {
public:
    virtual ~Intents() = default;
    /// Hands a link to the app that declares its scheme (the running copy, or a new one started with the link),
    /// or a web address to the browser. False when nobody takes it.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// Whether an installed app declares the scheme of `url` (or the scheme itself, given without "://").
    virtual bool CanOpen(std::string_view urlOrScheme) = 0;
    /// The link this app was started with; empty when none.
    virtual std::string LaunchUrl() const = 0;
    /// Looks for links sent to the running app and raises `linkActivated` for each; call once a frame, and now and
    /// then while the app is in the background, since being opened again brings it back.
    virtual void Poll() = 0;
    /// A link reached the running app.
    engine::Event<std::string> linkActivated;
    /// The app was opened again while it runs, with a link or without: it comes to the front.
    engine::Event<> openedAgain;
};

class Phone {
public:
    virtual ~Phone() = default;

    /// This app's package id.
    virtual const std::string& packageId() const = 0;
    /// The platform's version number (Android's SDK level).
    virtual int sdkInt() const = 0;
    /// The locale of the phone's settings; nothing, with `error` saying why, when it cannot be read.
    virtual std::optional<Locale> ReadLocale(std::string& error) = 0;
    /// The engine's number of the system language (10 English).
    virtual int systemLanguage() const = 0;
    /// This app's private files folder (the persistent data folder).
    virtual std::filesystem::path FilesDir() const = 0;
    /// This app's key-value preferences; the app ticks and flushes them.
    virtual engine::storage::Preferences& preferences() = 0;
    /// Saves a PNG picture to the photo gallery; ".png" is added to a name without extension. The path written,
    /// or nothing on failure.
    virtual std::optional<std::filesystem::path> SavePhoto(std::string_view name, std::string_view png) = 0;
    /// Vibrates the device once, briefly, as the answer to a touch.
    virtual void Vibrate() = 0;

    virtual Packages& packages() = 0;
    virtual Keychain& keychain() = 0;
    virtual FileProvider& files() = 0;
    virtual Intents& intents() = 0;
};

/// The phone of this process. Using it when none is set is a programming error and throws.
Phone& Current();
bool Exists();
/// Replaces the phone (null: none). The app sets it at start-up; tests set one per test.
void SetCurrent(std::unique_ptr<Phone> phone);

}  // namespace phone
