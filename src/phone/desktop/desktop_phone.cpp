/*
 * Keeps a whole phone in one folder: its settings in phone.json and a subfolder of apps for each
 * app, named by its package id. The static functions work on such a folder without an open phone,
 * and the constructor uses the same ones to install its own app. It settles the settings first,
 * then installs the app, then makes the services, which refer back to the phone. Installed apps
 * and trust are not cached: each question reads the manifests from the disk again.
 */
#include "phone/desktop/desktop_phone.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/file.h"
#include "engine/storage/preferences.h"
#include "phone/desktop/parts.h"
#include "phone/system_language.h"

namespace phone::desktop {
namespace {

namespace fs = std::filesystem;

// Fills in for a setting missing from phone.json. The members sdk_int_ and system_language_ start
// with these same numbers, which remain when the file cannot be read at all.
constexpr int kDefaultSdk = 33;
constexpr int kEnglish = 10;  // the engine's number of English

const char* const kSettingsFile = "phone.json";
const char* const kManifestFile = "manifest.json";

// The key names must match those in ReadManifest. The same manifest gives the same text each time,
// which the comparison in Install relies on.
void to_json(engine::Json& json, const AppManifest& manifest) {
    json = engine::Json{{"packageId", manifest.packageId},
                        {"signer", manifest.signer},
                        {"linkSchemes", manifest.linkSchemes},
                        {"commandLine", manifest.commandLine},
                        {"receivers", manifest.receivers}};
}

// Tolerates damage: a missing key or a value that is no array gives an empty list, and items that
// are not texts are dropped, so ["a", 3, "b"] gives "a" and "b".
std::vector<std::string> Texts(const engine::Json& json, const char* key) {
    std::vector<std::string> texts;
    if (!json.contains(key) || !json[key].is_array()) return texts;
    for (const auto& item : json[key]) {
        if (item.is_string()) texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Missing and wrongly typed look alike to the caller: both are empty.
std::string Text(const engine::Json& json, const char* key) {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
}

/// "de_AT.UTF-8" gives ("de", "AT"); anything unreadable gives English in the United States.
Locale LocaleFromEnvironment() {
    const char* lang = std::getenv("LANG");
    // getenv gives null for an unset variable, from which a std::string must not be made.
    std::string text = lang ? lang : "";
    text = text.substr(0, text.find_first_of(".@"));
    Locale locale{"en", "US"};
    const auto cut = text.find('_');
    // Only two letters, "_" and two more characters pass. "C" has no underscore and "ast_ES" has
    // it at 3, so both keep the default; "de_DE@euro" was cut to "de_DE" and passes.
    if (cut == 2 && text.size() == 5) {
        locale.language = text.substr(0, 2);
        locale.country = text.substr(3, 2);
    }
    return locale;
}

// A missing file is a failure here like any other, so callers that expect one test for it or
// supply a default. `error` is set only on failure.
std::optional<engine::Json> ReadJsonObject(const fs::path& path, std::string& error) {
    std::string why;
    const auto text = engine::storage::ReadFile(path, &why);
    if (!text) {
        error = why;
        return std::nullopt;
    }
    engine::Json json = engine::Json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object: " + path.string();
        return std::nullopt;
    }
    return json;
}

class DesktopPackages : public Packages {
public:
    explicit DesktopPackages(DesktopPhone& phone) : phone_(phone) {}

    std::vector<PackageInfo> InstalledPackages() override {
        std::vector<PackageInfo> found;
        for (const auto& name : DesktopPhone::InstalledIds(phone_.folder())) {
            // An app whose manifest is damaged or names another id is left out of the list;
            // ReadManifest has logged it.
            if (auto manifest = DesktopPhone::ReadManifest(phone_.folder(), name)) {
                found.push_back({manifest->packageId, manifest->receivers});
            }
        }
        return found;
    }

    bool ValidateSignature(std::string_view packageId, bool /*amazonStore*/) override {
        return phone_.Trusts(packageId);
    }

private:
    DesktopPhone& phone_;
};

}  // namespace

fs::path DesktopPhone::DefaultFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A variable that is set but empty counts as unset. With neither variable the folder lies
    // below the working directory.
    if (data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / "zelu-pizza" / "phone";
}

bool DesktopPhone::IsPackageId(std::string_view text) {
    // These rules keep an id a single folder name: with no "/" and no leading ".", neither ".."
    // nor a deeper path can pass. The empty test comes first because front() needs a character.
    if (text.empty() || text.front() == '.') return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; });
}

bool DesktopPhone::Install(const fs::path& folder, const AppManifest& manifest) {
    if (!IsPackageId(manifest.packageId)) {
        engine::log::Error("Install: bad package id[" + manifest.packageId + "]");
        return false;
    }
    const fs::path app = folder / "apps" / manifest.packageId;
    std::error_code error;
    // Makes the app's folder along with "files". The manifest follows last, since its presence is
    // what marks an app as installed: a first install that fails here is not listed.
    fs::create_directories(app / "files", error);
    if (error) {
        engine::log::Error("Install: Failed! path[" + app.string() + "] " + error.message());
        return false;
    }
    engine::Json json;
    to_json(json, manifest);
    const std::string text = json.dump(2);
    // An app started again finds itself installed as it is: the file stays as it stands, which spares each start a
    // write to the disk.
    if (engine::storage::ReadFile(app / kManifestFile) == text) return true;
    std::string why;
    if (!engine::storage::SaveFile(app / kManifestFile, text, &why)) {
        engine::log::Error("Install: Failed! path[" + (app / kManifestFile).string() + "] " + why);
        return false;
    }
    return true;
}

std::vector<std::string> DesktopPhone::InstalledIds(const fs::path& folder) {
    std::error_code error;
    std::vector<std::string> names;
    // When there is no apps folder, the error code takes the failure and the loop does not run.
    for (const auto& entry : fs::directory_iterator(folder / "apps", error)) {
        const std::string name = entry.path().filename().string();
        // Only the presence of a manifest is tested, not its content; ReadManifest judges that.
        if (IsPackageId(name) && fs::exists(entry.path() / kManifestFile, error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());  // the folder's own order is not stable
    return names;
}

bool DesktopPhone::Remove(const fs::path& folder, std::string_view packageId) {
    // Without this test an empty id would name the apps folder itself, and ".." the whole phone.
    if (!IsPackageId(packageId)) return false;
    std::error_code error;
    return fs::remove_all(folder / "apps" / std::string(packageId), error) > 0;
}

bool DesktopPhone::SetLocale(const fs::path& folder, const Locale& locale) {
    const fs::path path = folder / kSettingsFile;
    std::string why;
    // Starts from the present settings so that the others survive. An unreadable file is replaced
    // by a new object.
    auto json = ReadJsonObject(path, why).value_or(engine::Json::object());
    json["language"] = locale.language;
    json["country"] = locale.country;
    // Derived here so that the locale and the system language cannot disagree. A phone already
    // open keeps the number it read at its construction.
    json["systemLanguage"] = SystemLanguageOf(locale.language, locale.country);
    if (!json.contains("sdkInt")) json["sdkInt"] = kDefaultSdk;
    std::error_code error;
    fs::create_directories(folder, error);
    if (engine::storage::SaveFile(path, json.dump(2), &why)) return true;
    engine::log::Error("SetLocale: Failed! path[" + path.string() + "] " + why);
    return false;
}

std::optional<AppManifest> DesktopPhone::ReadManifest(const fs::path& folder, std::string_view packageId) {
    if (!IsPackageId(packageId)) return std::nullopt;
    const fs::path path = folder / "apps" / std::string(packageId) / kManifestFile;
    std::error_code missing;
    // An app that is not installed is an ordinary answer, so it is not logged.
    if (!fs::exists(path, missing)) return std::nullopt;
    std::string error;
    const auto json = ReadJsonObject(path, error);
    if (!json) {
        engine::log::Error("ReadManifest: Failed! path[" + path.string() + "] " + error);
        return std::nullopt;
    }
    AppManifest manifest{Text(*json, "packageId"), Text(*json, "signer"), Texts(*json, "linkSchemes"),
                         Texts(*json, "commandLine"), Texts(*json, "receivers")};
    // The folder name decides who an app is. A manifest without a package id reads as an empty one
    // and fails here too.
    if (manifest.packageId != packageId) {
        engine::log::Error("ReadManifest: packageId[" + manifest.packageId + "] does not match its folder[" +
                           std::string(packageId) + "]");
        return std::nullopt;
    }
    return manifest;
}

DesktopPhone::DesktopPhone(Options options) : options_(std::move(options)) {
    std::error_code error;
    fs::create_directories(options_.folder, error);
    const fs::path settings = options_.folder / kSettingsFile;
    // Written only at the first start; later starts keep what SetLocale or the user has put there.
    if (!fs::exists(settings, error)) {
        const Locale locale = LocaleFromEnvironment();
        const engine::Json json{{"language", locale.language},
                                {"country", locale.country},
                                {"sdkInt", kDefaultSdk},
                                {"systemLanguage", SystemLanguageOf(locale.language, locale.country)}};
        engine::storage::SaveFile(settings, json.dump(2));
    }
    std::string why;
    // Read back even when just written, so both cases take the same path.
    if (const auto json = ReadJsonObject(settings, why)) {
        sdk_int_ = json->value("sdkInt", kDefaultSdk);
        system_language_ = json->value("systemLanguage", kEnglish);
    } else {
        engine::log::Error("The phone's settings are unreadable: " + why);
    }
    // Comes before the services, so that the app's folder is there when they are made.
    if (options_.installSelf) Install(options_.folder, options_.self);
    preferences_ = std::make_unique<engine::storage::Preferences>(AppFolder(packageId()) / "preferences.json");
    // From here on the services receive a phone still under construction; its options, settings
    // and preferences are ready by now.
    packages_ = std::make_unique<DesktopPackages>(*this);
    keychain_ = MakeKeychain(*this);
    files_ = MakeFileProvider(*this);
    intents_ = MakeIntents(*this, options_.launchUrl, options_.installSelf);
}

// Defined here because the header only declares Preferences, and unique_ptr needs the complete
// type to delete it.
DesktopPhone::~DesktopPhone() = default;

// Reads the file on each call, so a change made by SetLocale shows at once, unlike
// systemLanguage().
std::optional<Locale> DesktopPhone::ReadLocale(std::string& error) {
    const auto json = ReadJsonObject(options_.folder / kSettingsFile, error);
    if (!json) return std::nullopt;
    const auto& language = (*json)["language"];
    const auto& country = (*json)["country"];
    if (!language.is_string() || !country.is_string()) {
        error = "the locale is not two texts";
        return std::nullopt;
    }
    return Locale{language.get<std::string>(), country.get<std::string>()};
}

fs::path DesktopPhone::FilesDir() const {
    return AppFolder(packageId()) / "files";
}

// Only joins the path; the folder need not exist.
fs::path DesktopPhone::AppFolder(std::string_view packageId) const {
    return options_.folder / "apps" / std::string(packageId);
}

bool DesktopPhone::Trusts(std::string_view packageId) const {
    // An empty signer trusts nobody; otherwise two apps without a signer would match as "" equals
    // "". The app itself is excluded, and SelfOrTrusted adds it back.
    if (packageId == this->packageId() || options_.self.signer.empty()) return false;
    const auto manifest = ReadManifest(options_.folder, packageId);
    return manifest && manifest->signer == options_.self.signer;
}

bool DesktopPhone::SelfOrTrusted(std::string_view packageId) const {
    // The app's own id passes without a manifest, so this holds even when it was not installed or
    // has no signer.
    return packageId == this->packageId() || Trusts(packageId);
}

void DesktopPhone::Answer(std::string receiver, std::string method, std::string argument) {
    // An answer can come when no scene world exists; it is then logged and dropped.
    if (!engine::World::Exists()) {
        engine::log::Error("The phone's answer [" + method + "] to [" + receiver + "] has no world to go to");
        return;
    }
    engine::World::Current().SendMessage(std::move(receiver), std::move(method), std::move(argument));
}

std::optional<fs::path> DesktopPhone::SavePhoto(std::string_view name, std::string_view png) {
    // Keeps the picture directly inside the gallery, as a name with "/" or ".." could lead
    // elsewhere.
    if (!IsPlainFileName(name)) {
        engine::log::Error("SavePhoto: bad name[" + std::string(name) + "]");
        return std::nullopt;
    }
    fs::path gallery;
    if (options_.explicitFolder) {
        gallery = options_.folder / "Pictures";
    } else {
        const char* home = std::getenv("HOME");
        gallery = fs::path(home && *home ? home : ".") / "Pictures";
    }
    fs::path file = gallery / std::string(name);
    // "cat" becomes "cat.png", while "cat.jpg" and "v1.2" stay, since ".2" counts as an extension.
    if (!file.has_extension()) file += ".png";
    std::error_code error;
    // The error is not examined: if the folder is missing, SaveFile fails and gives the reason.
    fs::create_directories(gallery, error);
    std::string why;
    if (!engine::storage::SaveFile(file, png, &why)) {
        engine::log::Error("SavePhoto: Failed! path[" + file.string() + "] " + why);
        return std::nullopt;
    }
    return file;
}

}  // namespace phone::desktop
