/*
 * Keeps devices, events and game saves in three SQLite tables behind a single connection. After
 * construction each public call holds the mutex throughout and runs one SQL statement, in most
 * cases through a local Statement that is prepared, bound, stepped and finalized before the lock
 * is released. A failure to open, prepare or step comes out as std::runtime_error, while a record
 * that is not there is an empty optional.
 */
#include "cloud/store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace zelu_cloud {
namespace {

/// A prepared statement that finalizes itself.
class Statement {
public:
    // When preparing fails SQLite leaves the handle null, so the throw leaks nothing although the
    // destructor does not run.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns of Text and Number count from 0. SQLITE_TRANSIENT
    // makes SQLite copy the text, so it need not outlive the call. An empty string still binds as
    // empty text and not as NULL, which the NOT NULL columns would refuse.
    Statement& Bind(int at, const std::string& text) {
        sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int at, std::int64_t number) {
        sqlite3_bind_int64(statement_, at, number);
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) throw std::runtime_error("sqlite: a statement failed");
        return false;
    }
    // The text must be fetched before its byte count, since fetching may convert the value. The
    // count keeps any zero bytes inside the text, and a NULL column reads as an empty string.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }
    std::int64_t Number(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

Store::Store(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    // Waits up to two seconds for another connection's lock instead of failing at once. It is set
    // first so that the statements below benefit too.
    sqlite3_busy_timeout(db_, 2000);
    Exec("PRAGMA journal_mode=WAL");
    Exec(
        "CREATE TABLE IF NOT EXISTS devices (token TEXT PRIMARY KEY, passphrase TEXT NOT NULL, cloud_id TEXT NOT "
        "NULL, aid TEXT NOT NULL, registrations INTEGER NOT NULL)");
    Exec(
        "CREATE TABLE IF NOT EXISTS events (device TEXT NOT NULL, config_guid TEXT NOT NULL, game_id INTEGER NOT "
        "NULL, event_id INTEGER NOT NULL, type INTEGER NOT NULL, body TEXT NOT NULL, "
        "PRIMARY KEY (device, config_guid, game_id, event_id))");
    Exec(
        "CREATE TABLE IF NOT EXISTS game_data (device TEXT NOT NULL, version INTEGER NOT NULL, data TEXT NOT NULL, "
        "PRIMARY KEY (device, version))");
}

Store::~Store() {
    sqlite3_close(db_);
}

// Takes no lock itself: ForgetDevices calls it with the mutex held, and std::mutex cannot be
// locked twice by one thread. Any rows the SQL returns are dropped.
void Store::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + why);
    }
}

void Store::AddDevice(const Device& device) {
    const std::lock_guard lock(mutex_);
    // The temporary Statement lives to the end of this whole chain, then finalizes. A token
    // already in the table breaks the primary key, so Step throws.
    Statement(db_, "INSERT INTO devices VALUES (?, ?, ?, ?, ?)")
        .Bind(1, device.token)
        .Bind(2, device.passphrase)
        .Bind(3, device.cloudId)
        .Bind(4, device.aid)
        .Bind(5, std::int64_t{device.registrations})
        .Step();
}

std::optional<Device> Store::FindDevice(const std::string& token) {
    const std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT token, passphrase, cloud_id, aid, registrations FROM devices WHERE token = ?");
    query.Bind(1, token);
    if (!query.Step()) return std::nullopt;
    return Device{query.Text(0), query.Text(1), query.Text(2), query.Text(3), static_cast<int>(query.Number(4))};
}

void Store::ForgetDevices() {
    const std::lock_guard lock(mutex_);
    // Only the devices go; their events and game data stay under the same device names.
    Exec("DELETE FROM devices");
}

bool Store::AddEvent(const StoredEvent& event) {
    const std::lock_guard lock(mutex_);
    // The key is device, config_guid, game_id and event_id together, so a repeat with another type
    // or body is ignored too and the first one stays.
    Statement(db_, "INSERT OR IGNORE INTO events VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, event.device)
        .Bind(2, event.configGuid)
        .Bind(3, event.gameId)
        .Bind(4, event.eventId)
        .Bind(5, event.type)
        .Bind(6, event.body)
        .Step();
    // An ignored insert counts as zero changes. The lock must still be held here, as the count
    // belongs to the connection and another thread's insert would overwrite it.
    return sqlite3_changes(db_) > 0;
}

std::vector<StoredEvent> Store::Events() {
    const std::lock_guard lock(mutex_);
    // New rows get rising row ids, so events come back in the order they were first stored.
    Statement query(db_, "SELECT device, config_guid, game_id, event_id, type, body FROM events ORDER BY rowid");
    std::vector<StoredEvent> events;
    while (query.Step()) {
        events.push_back(
            {query.Text(0), query.Text(1), query.Number(2), query.Number(3), query.Number(4), query.Text(5)});
    }
    return events;
}

void Store::SetGameData(const std::string& device, int version, const std::string& data) {
    const std::lock_guard lock(mutex_);
    // Replaces the save of the same device and version; saves under other versions are untouched.
    Statement(db_, "INSERT OR REPLACE INTO game_data VALUES (?, ?, ?)")
        .Bind(1, device)
        .Bind(2, std::int64_t{version})
        .Bind(3, data)
        .Step();
}

std::optional<std::string> Store::GameData(const std::string& device, int version) {
    const std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT data FROM game_data WHERE device = ? AND version = ?");
    query.Bind(1, device).Bind(2, std::int64_t{version});
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

}  // namespace zelu_cloud
