/*
 * Keeps the settings in memory and writes the whole set out as one JSON text after a change. The
 * setters and deletions only alter values_ and raise dirty_; Tick or Flush lowers it, builds the
 * text and has SaveFile write it, and Take raises it again if the save failed. The worker gets its
 * own copy of path and text, so it never touches values_. Settle must come before a direct save,
 * so that an older write cannot land after a newer one.
 */
#include "engine/storage/preferences.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/file.h"

namespace engine::storage {
namespace {

constexpr double kSaveInterval = 1.0;  // seconds between saves at most

}  // namespace

Preferences::Preferences(std::filesystem::path path) : path_(std::move(path)) {
    Load();
}

Preferences::~Preferences() {
    Flush();
}

void Preferences::Load() {
    std::error_code missing;
    if (!std::filesystem::exists(path_, missing)) return;
    std::string why;
    const auto text = ReadFile(path_, &why);
    if (!text) {
        log::Error("preferences could not be read, starting empty: " + why);
        return;
    }
    // With exceptions off, bad text gives a discarded value, which is not an object, so the check
    // below covers it along with valid JSON of another kind.
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        log::Error("preferences file is garbled, starting empty: " + path_.string());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // The number's spelling picks the kind: 2 loads as an int and 2.0 as a float. 3000000000
        // is past the int range and is skipped with a warning.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            values_[key] = value.get<int>();
        } else if (value.is_number_float()) {
            values_[key] = value.get<float>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            log::Warning("preferences: skipping the value of key[" + key + "]");
        }
    }
}

std::string Preferences::Text() const {
    Json json = Json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&json = json[key]](const auto& held) { json = held; }, value);
    }
    // The default error handler would throw on text that is not UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Preferences::Take(const Written& written) {
    if (written.saved) {
        failing_ = false;
    } else {
        dirty_ = true;  // what it held is saved again with the next change
        if (!failing_) log::Error("preferences could not be saved: " + written.why);
        failing_ = true;
    }
    return written.saved;
}

void Preferences::Settle() {
    if (writing_.valid()) Take(writing_.Take());
}

void Preferences::Tick(double now_seconds) {
    now_ = now_seconds;
    if (writing_.valid() && writing_.done()) Settle();
    // With a save begun at 10.0 and a change at 10.2, Ticks return here until 11.0. The first save
    // has no predecessor and need not wait.
    if (!dirty_ || writing_.valid() || (last_save_ && now_ - *last_save_ < kSaveInterval)) return;
    // Lowered before the write starts, so a change made meanwhile raises it again and is not lost.
    dirty_ = false;
    last_save_ = now_;
    writing_ = BackgroundJob<Written>([path = path_, text = Text()] {
        Written written;
        written.saved = SaveFile(path, text, &written.why);
        return written;
    });
}

bool Preferences::Flush() {
    Settle();
    if (!dirty_) return true;
    dirty_ = false;
    last_save_ = now_;
    Written written;
    written.saved = SaveFile(path_, Text(), &written.why);
    return Take(written);
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const T* held = std::get_if<T>(&found->second);
    // Kinds are not converted: 3 stored as an int and read as a float gives the fallback.
    return held ? *held : fallback;
}

void Preferences::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    // Variants of different kinds are unequal, so storing 1.0 over an int 1 replaces it and counts
    // as a change.
    if (found != values_.end() && found->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

bool Preferences::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::Delete(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

}  // namespace engine::storage
