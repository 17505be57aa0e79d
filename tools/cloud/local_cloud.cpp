/*
 * Serves signed game requests on loopback from a table of named operations. Handle picks the
 * passphrase that must verify a request's token, records the request, runs the operation and
 * applies a configured fault; Reply then builds the JSON body and signs it on success. The
 * server's threads and the caller share the table, faults, records and mode switches under mutex_,
 * which is not held while an operation runs. BaseUrl and ClientSettings need a successful Start
 * first, since the port is known only once it is bound.
 */
#include "cloud/local_cloud.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "cloud/token.h"

namespace zelu_cloud {
namespace {

constexpr int kApiKeyLength = 40;
constexpr int kPassphraseBytes = 64;  // 128 hexadecimal digits

std::string RandomKey() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string random = token::RandomHex(kApiKeyLength * 2);
    std::string key;
    for (int i = 0; i < kApiKeyLength; ++i) {
        // Two hexadecimal digits make one byte, which is reduced to an index into the 62
        // characters; sizeof also counts the closing NUL, hence the 1 taken off. For example "ff"
        // is 255, 255 % 62 is 7, and the key gets 'H'.
        const int byte = std::stoi(random.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16);
        key += kAlphabet[byte % (sizeof kAlphabet - 1)];
    }
    return key;
}

/// Writes a file only its owner may read.
void WritePrivateFile(const std::filesystem::path& path, const std::string& text) {
    // The text goes to a temporary file beside the target and is renamed over it, so a reader of
    // `path` finds the old content or the whole new one, never a part.
    const std::string temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path.string());
    // A short write counts as a failure, so a truncated file is not renamed into place.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Gives a string without quotes, null as empty and anything else as its JSON text, so the number
// 42 and the string "42" both become 42. Callers pass a null default for a missing member, which
// therefore reads as empty.
std::string Text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace

Secrets Secrets::LoadOrCreate(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text gives a discarded value, which is no object
        // and so ends in the throw below.
        const auto json = Json::parse(text.str(), nullptr, false);
        if (json.is_object() && json.value("apiKey", "").size() == kApiKeyLength &&
            json.value("publicPassphrase", "").size() == kPassphraseBytes * 2) {
            return {json["apiKey"].get<std::string>(), json["publicPassphrase"].get<std::string>()};
        }
        // A file that is there but fails the length checks stops the start instead of being
        // replaced, because new secrets would lock out clients that hold the old ones.
        throw std::runtime_error(path.string() + " does not hold an API key and a passphrase");
    }
    Secrets made{RandomKey(), token::RandomHex(kPassphraseBytes)};
    WritePrivateFile(path, Json{{"apiKey", made.apiKey}, {"publicPassphrase", made.publicPassphrase}}.dump(2));
    return made;
}

LocalCloud::Answer LocalCloud::Failure(std::string status, std::string message) {
    Answer answer;
    answer.result = "0";
    answer.status = std::move(status);
    answer.message = std::move(message);
    return answer;
}

// options_ is declared before store_, so it is already filled when the store reads the database
// name from it; the parameter has been moved from by then.
LocalCloud::LocalCloud(Options options)
    : options_(std::move(options)), store_(std::make_unique<Store>(options_.database)) {
    // Fills the table without taking mutex_, as no server thread exists yet.
    AddBuiltInOperations();
}

LocalCloud::~LocalCloud() {
    Stop();
}

std::string LocalCloud::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/cloud/v2/" + options_.environment + "/";
}

Json LocalCloud::ClientSettings() const {
    return {{"host", BaseUrl()},
            {"environment", "Prod"},
            {"apiKey", options_.secrets.apiKey},
            {"publicPassphrase", options_.secrets.publicPassphrase}};
}

bool LocalCloud::Start(std::string& error) {
    http_ = std::make_unique<httplib::Server>();
    const std::string prefix = "/cloud/v2/" + options_.environment + "/";
    // The pattern takes any environment name, and the handler then compares the prefix: with
    // "prod" configured, /cloud/v2/test/gameConfig gets the JSON 404 below. The second group is
    // the operation.
    http_->Post(R"(/cloud/v2/([A-Za-z0-9_\-]+)/([A-Za-z0-9_\-]+))",
                [this, prefix](const httplib::Request& request, httplib::Response& response) {
                    int status = 200;
                    if (!request.path.starts_with(prefix)) {
                        response.status = 404;
                        response.set_content(R"({"result":"0","status":"404","message":"UNKNOWN_ENVIRONMENT"})",
                                             "application/json");
                        return;
                    }
                    const std::string op = request.matches[2];
                    const std::string body =
                        Handle(op, request.get_param_value("jwt"), request.get_header_value("x-api-key"), status);
                    response.status = status;
                    response.set_content(body, "application/json");
                });
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    // Both ways of binding give -1 on failure. Binding happens here and not in the thread, so that
    // the error can be returned and port_ is settled before anyone asks for the address.
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        return false;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop that comes before the server thread has begun to listen is lost, and the thread would then listen for
    // good; so the server is only handed out once it listens.
    for (int i = 0; !http_->is_running() && thread_.joinable() && i < 1000; ++i) {
        // At most 1000 waits of 5 ms, so a server that never comes up is given about five seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!http_->is_running()) {
        error = "the local cloud's server did not start listening";
        Stop();
        return false;
    }
    return true;
}

// The flag is set and the waiters are woken before the server stops: the server's shutdown waits
// for running handlers, and one held by a hang without a time limit would otherwise keep the join
// from returning. A second call, such as the destructor's after an explicit one, finds nothing
// left to join. stopping_ stays set, so later hangs end at once.
void LocalCloud::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
}

// Replaces an operation of the same name, built-in ones included. A request already under way
// keeps the copy it took.
void LocalCloud::AddOperation(const std::string& name, Operation operation) {
    const std::lock_guard lock(mutex_);
    operations_[name] = std::move(operation);
}

void LocalCloud::SetFault(const std::string& op, Fault fault, double hangSeconds) {
    const std::lock_guard lock(mutex_);
    faults_[op] = {fault, hangSeconds};
}

void LocalCloud::SetGameMode(bool inReview, bool sendAnalytics) {
    const std::lock_guard lock(mutex_);
    inReview_ = inReview;
    sendAnalytics_ = sendAnalytics;
}

std::vector<Received> LocalCloud::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> LocalCloud::ops() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& request : received_) names.push_back(request.op);
    return names;
}

std::string LocalCloud::Handle(const std::string& op, const std::string& jwt, const std::string& apiKey,
                               int& httpStatus) {
    Fault fault = Fault::None;
    double hang = 0;
    Operation operation;
    {
        const std::lock_guard lock(mutex_);
        // A fault set for this operation wins over the one set for "". An entry of Fault::None is
        // passed over, so it does not exempt an operation from the general fault.
        for (const std::string& key : {op, std::string()}) {
            if (const auto found = faults_.find(key); found != faults_.end() && found->second.first != Fault::None) {
                std::tie(fault, hang) = found->second;
                break;
            }
        }
        // Copied so that it can run after the lock is released; "gameConfig" takes mutex_ itself
        // and would deadlock if it were still held.
        if (const auto found = operations_.find(op); found != operations_.end()) operation = found->second;
    }

    // Who claims to have signed decides which passphrase must verify the token.
    std::optional<Device> device;
    std::string passphrase = options_.secrets.publicPassphrase;
    Json payload;
    Answer answer;
    const auto claimed = token::Peek(jwt);
    // These unverified claims only choose the passphrase. payload stays null until Verify has
    // accepted the token, and a null payload keeps any operation from running.
    const Json unverified = claimed ? Json::parse(*claimed, nullptr, false) : Json();
    if (!token::SameSecret(apiKey, options_.secrets.apiKey)) {
        httpStatus = 401;
        answer = Failure("400", "BAD_API_KEY");
    } else if (!unverified.is_object()) {
        answer = Failure("400", "BAD_TOKEN");
    } else if (unverified.contains("device_token")) {
        device = store_->FindDevice(Text(unverified["device_token"]));
        if (!device) {
            answer = Failure("403", "UNKNOWN_DEVICE");
        } else if (const auto verified = token::Verify(jwt, device->passphrase)) {
            payload = Json::parse(*verified, nullptr, false);
            passphrase = device->passphrase;
        } else {
            answer = Failure("400", "BAD_SIGNATURE");
        }
    } else if (op != "registerDevice") {
        answer = Failure("403", "UNKNOWN_DEVICE");
    } else if (const auto verified = token::Verify(jwt, options_.secrets.publicPassphrase)) {
        payload = Json::parse(*verified, nullptr, false);
    } else {
        answer = Failure("400", "BAD_SIGNATURE");
    }
    {
        const std::lock_guard lock(mutex_);
        // Refused requests are recorded too, with a null payload, and before the operation runs.
        received_.push_back({op, payload.is_object() ? payload : Json(), apiKey});
    }
    if (payload.is_object()) {
        if (!operation) {
            answer = Failure("404", "UNKNOWN_OPERATION");
        } else {
            answer = operation(Call{payload, device ? &*device : nullptr, *store_});
        }
    }
    // Faults come after the operation, so what it stored remains even when the client gets no
    // proper answer.
    if (fault == Fault::Hang) {
        std::unique_lock lock(mutex_);
        const auto until = [this] { return stopping_; };
        if (hang > 0) {
            // Waiting releases mutex_, so other requests are still served meanwhile; Stop ends the
            // wait early.
            stopped_.wait_for(lock, std::chrono::duration<double>(hang), until);
        } else {
            stopped_.wait(lock, until);
        }
    }
    if (fault == Fault::ServerError) {
        httpStatus = 500;
        return Json{{"result", "0"}, {"status", "500"}, {"message", "SERVER_ERROR"}}.dump();
    }
    if (fault == Fault::Junk) return "<html>this is not the cloud</html>";
    return Reply(answer, answer.signWith.empty() ? passphrase : answer.signWith, fault);
}

std::string LocalCloud::Reply(const Answer& answer, const std::string& passphrase, Fault fault) {
    Json body{{"result", answer.result}, {"status", answer.status}, {"message", answer.message}};
    for (const auto& [key, value] : answer.body.items()) body[key] = value;
    // Only a success carries a token; a failure goes out unsigned. The token is set last, so a
    // body member named "jwt" cannot replace it.
    if (answer.result == "1") {
        // A fresh random passphrase leaves the answer well formed, but its signature does not
        // match the one the client holds.
        const std::string secret = fault == Fault::WrongSignature ? token::RandomHex(kPassphraseBytes) : passphrase;
        body["jwt"] = token::Sign(answer.payload.dump(), secret);
    }
    return body.dump();
}

void LocalCloud::AddBuiltInOperations() {
    operations_["registerDevice"] = [this](const Call& call) {
        Device device{token::RandomHex(24), token::RandomHex(kPassphraseBytes), token::RandomHex(16),
                      Text(call.payload.value("registerDevice_aid", Json())), 1};
        call.store.AddDevice(device);
        Answer answer;
        answer.payload = {{"device_token", device.token}, {"jwt_passphrase", device.passphrase}};
        // The device has no passphrase yet: the answer is signed with the public one.
        answer.signWith = options_.secrets.publicPassphrase;
        return answer;
    };
    operations_["clientState"] = [](const Call& call) {
        Answer answer;
        answer.payload = {{"installed_games", Json::array()}, {"zelu_cloud_id", call.device->cloudId}};
        return answer;
    };
    const auto accept = [](const Call&) { return Answer{}; };
    operations_["deviceModified"] = accept;
    operations_["registerDownload"] = accept;
    // The switches are read under the lock, since SetGameMode may change them while requests run.
    // "config" is JSON text inside a string, not a nested object.
    operations_["gameConfig"] = [this](const Call&) {
        Answer answer;
        const std::lock_guard lock(mutex_);
        answer.payload = {{"is_game_in_review", inReview_ ? "1" : "0"},
                          {"should_send_analytics_events", sendAnalytics_ ? "1" : "0"},
                          {"config", R"({"FTUE":{"enabled":false}})"}};
        return answer;
    };
    // The events are an array named "data" inside "client_event_data"; without it the whole
    // request fails and nothing is stored.
    operations_["clientEvent"] = [](const Call& call) {
        const Json& data = call.payload.value("client_event_data", Json::object());
        if (!data.is_object() || !data.contains("data") || !data["data"].is_array()) {
            return Failure("400", "BAD_EVENTS");
        }
        const std::string guid = Text(data.value("configGuid", Json()));
        for (const auto& event : data["data"]) {
            // An entry that is no object is skipped and the others are still stored. Missing
            // numbers become 0, and the full event text is kept beside them.
            if (!event.is_object()) continue;
            call.store.AddEvent({call.device->token, guid, event.value("gameId", std::int64_t{0}),
                                 event.value("id", std::int64_t{0}), event.value("type", std::int64_t{0}),
                                 event.dump()});
        }
        return Answer{};
    };
    // Saved under the device's token and the data version, with 0 for a missing version;
    // get_game_data looks it up by the same pair.
    operations_["set_game_data"] = [](const Call& call) {
        call.store.SetGameData(call.device->token, call.payload.value("game_data_version", 0),
                               Text(call.payload.value("game_data", Json())));
        return Answer{};
    };
    operations_["get_game_data"] = [](const Call& call) {
        Answer answer;
        const auto data = call.store.GameData(call.device->token, call.payload.value("game_data_version", 0));
        // The data goes into the body beside the token, not into its payload, and "NO_DATA" stands
        // in when the store has none.
        answer.body["game_data"] = data.value_or("NO_DATA");
        return answer;
    };
}

}  // namespace zelu_cloud
