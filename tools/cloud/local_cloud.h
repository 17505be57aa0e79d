#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/store.h"

namespace httplib {
class Server;
}

namespace zelu_cloud {

using Json = nlohmann::ordered_json;

/// What the game must know to speak to a local cloud, and what the cloud checks: kept in a file of mode 0600.
struct Secrets {
    std::string apiKey;
    std::string publicPassphrase;
    /// Read from `path`, or made at random and written there when the file is missing.
    static Secrets LoadOrCreate(const std::filesystem::path& path);
};

/// How an operation misbehaves, for tests.
enum class Fault {
    None,
    Hang,            // answers only after `hangSeconds`, or never while the cloud runs (0)
    Junk,            // a body that is not JSON
    WrongSignature,  // a good answer signed with the wrong passphrase
    ServerError,     // HTTP 500 with a JSON failure body
};

/// A request as the cloud took it.
struct Received {
    std::string op;
    Json payload;  // the verified token payload; null when it could not be verified
    std::string apiKey;
};

/// A small cloud service on loopback that speaks the game's protocol: a POST of the form field "jwt" to
/// /cloud/v2/<environment>/<operation> with "x-api-key". It checks the key and every signature (the public
/// passphrase for a registration, the device's own passphrase after it), answers "403" to a device it does not
/// know, and keeps devices and events in SQLite. Operations are a table: `AddOperation` extends it.
class LocalCloud {
public:
    struct Options {
        /// The SQLite database; ":memory:" for none on disk.
        std::string database = ":memory:";
        Secrets secrets;
        /// 0 picks a free port.
        int port = 0;
        std::string environment = "prod";
    };

    /// What an operation sees: the verified payload and the device that signed it (none for a registration).
    struct Call {
        const Json& payload;
        const Device* device;
        Store& store;
    };
    /// The payload of the answer's token; an answer with "result" other than "1" is made with `Failure`.
    struct Answer {
        Json payload = Json::object();
        std::string result = "1", status = "200", message = "OK";
        /// The passphrase that signs the answer; the device's when empty.
        std::string signWith;
        /// Members of the body beside the head and the token.
        Json body = Json::object();
    };
    using Operation = std::function<Answer(const Call& call)>;
    static Answer Failure(std::string status, std::string message);

    explicit LocalCloud(Options options);
    ~LocalCloud();
    LocalCloud(const LocalCloud&) = delete;
    LocalCloud& operator=(const LocalCloud&) = delete;

    /// Listens on 127.0.0.1 in a thread of its own; false with `error` when the port cannot be had.
    bool Start(std::string& error);
    void Stop();
    int port() const { return port_; }
    /// The base address the game appends operation names to.
    std::string BaseUrl() const;
    /// The settings file the game reads: host, environment, key and passphrase.
    Json ClientSettings() const;

    void AddOperation(const std::string& name, Operation operation);
    /// Makes an operation ("" for every one) misbehave.
    void SetFault(const std::string& op, Fault fault, double hangSeconds = 0);
    std::vector<Received> received() const;
    std::vector<std::string> ops() const;
    Store& store() { return *store_; }
    /// Game-mode switches that "gameConfig" hands out.
    void SetGameMode(bool inReview, bool sendAnalytics);

private:
    std::string Handle(const std::string& op, const std::string& jwt, const std::string& apiKey, int& httpStatus);
    std::string Reply(const Answer& answer, const std::string& passphrase, Fault fault);
    void AddBuiltInOperations();

    Options options_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Operation> operations_;
    std::map<std::string, std::pair<Fault, double>> faults_;
    std::vector<Received> received_;
    bool inReview_ = false;
    bool sendAnalytics_ = true;
};

}  // namespace zelu_cloud
