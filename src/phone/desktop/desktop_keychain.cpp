// The keychain of each app is its keychain.bin: an object of texts as JSON, encrypted with AES-256-GCM under the
// app's own key in keychain.key; both files are readable by their owner only. The file holds "ZK1", the 12-byte
// nonce, the cipher text and the 16-byte tag.

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/file.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/desktop/parts.h"

namespace phone::desktop {
namespace {

namespace fs = std::filesystem;

// Seal and Open both build on these sizes. Magic, nonce and tag add 3 + 12 + 16 = 31 bytes, so the
// empty object "{}" becomes a file of 33 bytes.
constexpr std::string_view kMagic = "ZK1";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL works on unsigned char. A changeable string picks this overload and can be written into;
// a view or a const string picks the read-only one below.
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}
const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Draws a fresh random nonce on each call, because GCM loses its protection when a nonce repeats
// under one key. Nothing is returned when the random source or a cipher step fails.
std::optional<std::string> Seal(std::string_view key, std::string_view plain) {
    std::string nonce(kNonceSize, '\0');
    if (RAND_bytes(Bytes(nonce), static_cast<int>(nonce.size())) != 1) return std::nullopt;
    Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM does not pad: the cipher text is exactly as long as the plain text, so this buffer is
    // large enough.
    std::string sealed(plain.size(), '\0');
    std::string tag(kTagSize, '\0');
    int written = 0, last = 0;
    // The steps run in this order and stop at the first failure. The tag can be fetched only after
    // the final step. No nonce length is set, since 12 bytes is GCM's default.
    if (!cipher || EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(cipher.get(), Bytes(sealed), &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(cipher.get(), Bytes(sealed) + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Bytes(tag)) != 1) {
        return std::nullopt;
    }
    return std::string(kMagic) + nonce + sealed + tag;
}

/// Nothing when the file was not sealed with this key or was changed.
std::optional<std::string> Open(std::string_view key, std::string_view file) {
    // Anything under 31 bytes is refused first; otherwise the length computed for the cipher text
    // below would wrap around. In a 33-byte file the nonce starts at 3, the 2 bytes of cipher text
    // at 15 and the tag at 17.
    if (file.size() < kMagic.size() + kNonceSize + kTagSize || !file.starts_with(kMagic)) return std::nullopt;
    const std::string_view nonce = file.substr(kMagic.size(), kNonceSize);
    const std::string_view sealed =
        file.substr(kMagic.size() + kNonceSize, file.size() - kMagic.size() - kNonceSize - kTagSize);
    // A copy, because the control call that sets the tag takes a pointer to changeable memory.
    std::string tag(file.substr(file.size() - kTagSize));
    Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(sealed.size(), '\0');
    int written = 0, last = 0;
    // The tag must be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unproven, so a failure drops them all.
    if (!cipher || EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(cipher.get(), Bytes(plain), &written, Bytes(sealed), static_cast<int>(sealed.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(cipher.get(), Bytes(plain) + written, &last) != 1) {
        return std::nullopt;
    }
    return plain;
}

/// Writes a new file that only its owner can read; false when it exists or cannot be made.
bool WriteOwnerOnly(const fs::path& path, std::string_view bytes) {
    // O_EXCL refuses a path that exists, so the owner-only mode given here holds from the moment
    // the file is made.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool written = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The close stands first in the condition, so the descriptor is released even after a short
    // write, which counts as a failure.
    return ::close(file) == 0 && written;
}

// Keeps no values in memory: each call reads the file anew and each change rewrites it whole, so
// what another app has stored is seen at the next call. It holds only a reference to the phone,
// which must outlive it.
class DesktopKeychain : public Keychain {
public:
    explicit DesktopKeychain(DesktopPhone& phone) : phone_(phone) {}

    std::optional<std::string> GetValue(std::string_view key) override { return ValueIn(phone_.packageId(), key); }

    bool SetValue(std::string_view key, std::string_view value, const std::vector<std::string>& packages) override {
        // This app's own keychain comes first; when that cannot be saved, the other apps'
        // keychains are left untouched.
        if (!Change(phone_.packageId(), [&](engine::Json& values) { values[std::string(key)] = value; })) return false;
        for (const auto& package : Shared(packages)) {
            Change(package, [&](engine::Json& values) { values[std::string(key)] = value; });
        }
        return true;
    }

    bool Delete(std::string_view key, const std::vector<std::string>& packages) override {
        // Erasing an absent key is no error: the keychain is saved all the same and the answer is
        // true.
        if (!Change(phone_.packageId(), [&](engine::Json& values) { values.erase(std::string(key)); })) return false;
        for (const auto& package : Shared(packages)) {
            Change(package, [&](engine::Json& values) { values.erase(std::string(key)); });
        }
        return true;
    }

    std::optional<std::string> GetValueFromExternalApp(std::string_view key, std::string_view package) override {
        // This app's own id gives nothing here, as Trusts refuses it; GetValue is the way to its
        // own values.
        if (!phone_.Trusts(package)) return std::nullopt;
        return ValueIn(package, key);
    }

    bool CanGetFirstValue() override {
        std::error_code missing;
        // Needs its own test, since Load takes a missing file for an empty keychain and would
        // report success.
        if (!fs::exists(PathOf(phone_.packageId()), missing)) return false;
        return Load(phone_.packageId()).has_value();
    }

    // Writes an empty object rather than deleting the file, so CanGetFirstValue still answers true
    // after a successful clear. Nothing is loaded first, so a damaged file is no obstacle.
    void ClearAll() override { Save(phone_.packageId(), engine::Json::object()); }

    void TryToGetDataFromExternalApp(std::string_view package, std::string receiver) override {
        bool imported = false;
        if (phone_.Trusts(package)) {
            if (const auto theirs = Load(package)) {
                // Their values win over ours and our other keys stay: {"a":"1","b":"2"} with their
                // {"b":"3"} becomes {"a":"1","b":"3"}.
                imported = Change(phone_.packageId(), [&](engine::Json& values) {
                    for (const auto& [key, value] : theirs->items()) values[key] = value;
                });
            }
        }
        // Sent on refusal and failure too, so that the receiver is not left waiting.
        DesktopPhone::Answer(std::move(receiver), "OnGetAllData", imported ? "true" : "false");
    }

private:
    fs::path PathOf(std::string_view package) const { return phone_.AppFolder(package) / "keychain.bin"; }
    fs::path KeyOf(std::string_view package) const { return phone_.AppFolder(package) / "keychain.key"; }

    /// The app's key; made on first use when `make`.
    std::optional<std::string> Key(std::string_view package, bool make) const {
        const fs::path path = KeyOf(package);
        // A key of any other length cannot serve AES-256 and is treated as absent.
        if (auto key = engine::storage::ReadFile(path); key && key->size() == kKeySize) return key;
        // Reading passes false: a newly made key could not open a file that exists already.
        if (!make) return std::nullopt;
        std::string key(kKeySize, '\0');
        if (RAND_bytes(Bytes(key), static_cast<int>(key.size())) != 1) return std::nullopt;
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        // Has to go before the write, because WriteOwnerOnly refuses an existing file.
        fs::remove(path, error);  // one of a wrong size
        if (!WriteOwnerOnly(path, key)) {
            engine::log::Error("keychain: Failed! path[" + path.string() + "] cannot make the key");
            return std::nullopt;
        }
        return key;
    }

    /// The values; an empty object when there is no file yet; nothing (logged) when it cannot be read.
    std::optional<engine::Json> Load(std::string_view package) const {
        const fs::path path = PathOf(package);
        std::error_code missing;
        if (!fs::exists(path, missing)) return engine::Json::object();
        std::string why;
        const auto file = engine::storage::ReadFile(path, &why);
        if (!file) {
            engine::log::Error("keychain: Failed! path[" + path.string() + "] " + why);
            return std::nullopt;
        }
        const auto key = Key(package, false);
        const auto text = key ? Open(*key, *file) : std::nullopt;
        if (!text) {
            engine::log::Error("keychain: cannot be opened path[" + path.string() + "]");
            return std::nullopt;
        }
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
        // so fails the next test.
        engine::Json json = engine::Json::parse(*text, nullptr, false);
        if (!json.is_object()) {
            engine::log::Error("keychain: garbled file path[" + path.string() + "]");
            return std::nullopt;
        }
        return json;
    }

    bool Save(std::string_view package, const engine::Json& values) const {
        const fs::path path = PathOf(package);
        const auto key = Key(package, true);
        const auto sealed = key ? Seal(*key, values.dump()) : std::nullopt;
        // Stands in the log when sealing fails and SaveFile is never reached.
        std::string why = "cannot seal the values";
        if (!sealed || !engine::storage::SaveFile(path, *sealed, &why)) {
            engine::log::Error("keychain: Failed! path[" + path.string() + "] " + why);
            return false;
        }
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
        return true;
    }

    template <class F>
    bool Change(std::string_view package, F&& change) const {
        // Load, alter, save: `change` gets the whole object to edit in place, and the result tells
        // whether the save succeeded.
        auto values = Load(package);
        if (!values) values = engine::Json::object();  // a damaged keychain is replaced
        change(*values);
        return Save(package, *values);
    }

    std::optional<std::string> ValueIn(std::string_view package, std::string_view key) const {
        const auto values = Load(package);
        if (!values) return std::nullopt;
        const auto found = values->find(std::string(key));
        // An absent key and a value that is not a text both give nothing, while a stored empty
        // text is returned as such.
        if (found == values->end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    }

    /// The trusted ones among `packages`; others are passed over with a warning.
    std::vector<std::string> Shared(const std::vector<std::string>& packages) const {
        std::vector<std::string> trusted;
        for (const auto& package : packages) {
            // This app's own id is passed over as well, so listing it does not write its keychain
            // twice.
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

// Only stores the reference and reads no file, so the phone's constructor can call it before the
// phone is complete.
std::unique_ptr<Keychain> MakeKeychain(DesktopPhone& phone) {
    return std::make_unique<DesktopKeychain>(phone);
}

}  // namespace phone::desktop
