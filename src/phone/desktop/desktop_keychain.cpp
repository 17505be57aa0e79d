// The keychain of each app is its keychain.json, an object of texts, readable by its owner only.

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/file.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/desktop/parts.h"

namespace phone::desktop {
namespace {

namespace fs = std::filesystem;

class DesktopKeychain : public Keychain {
public:
    explicit DesktopKeychain(DesktopPhone& phone) : phone_(phone) {}

    std::optional<std::string> GetValue(std::string_view key) override { return ValueIn(phone_.packageId(), key); }

    bool SetValue(std::string_view key, std::string_view value, const std::vector<std::string>& packages) override {
        if (!Change(phone_.packageId(), [&](engine::Json& values) { values[std::string(key)] = value; })) return false;
        for (const auto& package : Shared(packages)) {
            Change(package, [&](engine::Json& values) { values[std::string(key)] = value; });
        }
        return true;
    }

    bool Delete(std::string_view key, const std::vector<std::string>& packages) override {
        if (!Change(phone_.packageId(), [&](engine::Json& values) { values.erase(std::string(key)); })) return false;
        for (const auto& package : Shared(packages)) {
            Change(package, [&](engine::Json& values) { values.erase(std::string(key)); });
        }
        return true;
    }

    std::optional<std::string> GetValueFromExternalApp(std::string_view key, std::string_view package) override {
        if (!phone_.Trusts(package)) return std::nullopt;
        return ValueIn(package, key);
    }

    bool CanGetFirstValue() override {
        std::error_code missing;
        if (!fs::exists(PathOf(phone_.packageId()), missing)) return false;
        return Load(phone_.packageId()).has_value();
    }

    void ClearAll() override { Save(phone_.packageId(), engine::Json::object()); }

    void TryToGetDataFromExternalApp(std::string_view package, std::string receiver) override {
        bool imported = false;
        if (phone_.Trusts(package)) {
            if (const auto theirs = Load(package)) {
                imported = Change(phone_.packageId(), [&](engine::Json& values) {
                    for (const auto& [key, value] : theirs->items()) values[key] = value;
                });
            }
        }
        DesktopPhone::Answer(std::move(receiver), "OnGetAllData", imported ? "true" : "false");
    }

private:
    fs::path PathOf(std::string_view package) const { return phone_.AppFolder(package) / "keychain.json"; }

    /// The values; an empty object when there is no file yet; nothing (logged) when it cannot be read.
    std::optional<engine::Json> Load(std::string_view package) const {
        const fs::path path = PathOf(package);
        std::error_code missing;
        if (!fs::exists(path, missing)) return engine::Json::object();
        std::string why;
        const auto text = engine::storage::ReadFile(path, &why);
        if (!text) {
            engine::log::Error("keychain: Failed! path[" + path.string() + "] " + why);
            return std::nullopt;
        }
        engine::Json json = engine::Json::parse(*text, nullptr, false);
        if (!json.is_object()) {
            engine::log::Error("keychain: garbled file path[" + path.string() + "]");
            return std::nullopt;
        }
        return json;
    }

    bool Save(std::string_view package, const engine::Json& values) const {
        const fs::path path = PathOf(package);
        std::string why;
        if (!engine::storage::SaveFile(path, values.dump(), &why)) {
            engine::log::Error("keychain: Failed! path[" + path.string() + "] " + why);
            return false;
        }
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
        return true;
    }

    template <class F>
    bool Change(std::string_view package, F&& change) const {
        auto values = Load(package);
        if (!values) values = engine::Json::object();  // a damaged keychain is replaced
        change(*values);
        return Save(package, *values);
    }

    std::optional<std::string> ValueIn(std::string_view package, std::string_view key) const {
        const auto values = Load(package);
        if (!values) return std::nullopt;
        const auto found = values->find(std::string(key));
        if (found == values->end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    }

    /// The trusted ones among `packages`; others are passed over with a warning.
    std::vector<std::string> Shared(const std::vector<std::string>& packages) const {
        std::vector<std::string> trusted;
        for (const auto& package : packages) {
            if (phone_.Trusts(package)) {
                trusted.push_back(package);
            } else {
                engine::log::Warning("keychain: not shared with untrusted package[" + package + "]");
            }
        }
        return trusted;
    }

    DesktopPhone& phone_;
};

}  // namespace

std::unique_ptr<Keychain> MakeKeychain(DesktopPhone& phone) {
    return std::make_unique<DesktopKeychain>(phone);
}

}  // namespace phone::desktop
