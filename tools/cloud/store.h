#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zelu_cloud {

/// A registered device.
struct Device {
    std::string token, passphrase, cloudId, aid;
    int registrations = 0;
};

/// An analytics event as received.
struct StoredEvent {
    std::string device, configGuid;
    std::int64_t gameId = 0, eventId = 0, type = 0;
    std::string body;
};

/// The local cloud's records in SQLite: devices, events and game saves. Every value goes in as a bound parameter.
/// Safe from any thread.
class Store {
public:
    /// Opens or creates the database; ":memory:" keeps it in memory. Throws when it cannot be opened.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void AddDevice(const Device& device);
    std::optional<Device> FindDevice(const std::string& token);
    void ForgetDevices();
    /// Keeps an event once: one sent again is ignored. True when it was new.
    bool AddEvent(const StoredEvent& event);
    std::vector<StoredEvent> Events();
    void SetGameData(const std::string& device, int version, const std::string& data);
    std::optional<std::string> GameData(const std::string& device, int version);

private:
    void Exec(const char* sql);
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace zelu_cloud
