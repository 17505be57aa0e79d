#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/background.h"

namespace engine::storage {

/// Key-value settings kept in one JSON object file. A key holds an int, a float or a text; reading it as another
/// kind gives the default. Changes reach the disk through SaveFile on the first Tick at least a second after the
/// previous save, so within about a second of a change and never more than once a second. Such a save is written
/// on the background workers, one at a time and in order, so that a frame never waits for the disk; Flush waits
/// for it and then writes what is left at once (pause, quit), and so does destruction. A garbled file is logged as
/// an error and the values start empty; the next change overwrites it. Text that is not UTF-8 is saved with U+FFFD
/// for each bad byte. Main thread only.
class Preferences {
public:
    /// Reads the file; a missing file is an empty start, without a log.
    explicit Preferences(std::filesystem::path path);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    /// Called every frame with the frame's time in seconds; takes the outcome of a save that has ended, and begins
    /// one when a change waits, no save is under way and a second has passed since the last one began.
    void Tick(double now_seconds);
    /// Waits for a save under way, then saves at once when anything changed; false when the last save failed (it
    /// is retried on later Ticks).
    bool Flush();
    /// Waits for a save under way and takes its outcome.
    void Settle();
    /// Whether changes are waiting for a save (a save under way holds none; one that failed gives them back).
    bool Dirty() const { return dirty_; }

    const std::filesystem::path& path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    struct Written {
        bool saved = false;
        std::string why;
    };

    void Load();
    std::string Text() const;
    bool Take(const Written& written);

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    BackgroundJob<Written> writing_;  // the save under way, if any
    bool dirty_ = false;
    bool failing_ = false;  // the last save failed and was logged; the next failure stays quiet
    std::optional<double> last_save_;
    double now_ = 0;
};

}  // namespace engine::storage
