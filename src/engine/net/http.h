#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class Method { Get, Post, Head };

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request {
    Method method = Method::Get;
    std::string url;  // http or https only; certificates are checked against the system's authorities
    Fields headers;
    /// For a POST: sent as application/x-www-form-urlencoded when not empty; otherwise `body` is sent as it is,
    /// with whatever Content-Type the headers give.
    Fields form;
    std::string body;
    /// The whole exchange, connecting included; 0 waits for ever.
    double timeout_seconds = 0;
};

struct Response {
    /// The HTTP status; 0 when no answer came (refused, unresolved, timed out, cancelled by the transport).
    int status = 0;
    Fields headers;    // of the last answer after redirects, in the order received
    std::string body;  // bytes
    /// Empty when an answer came, whatever its status; otherwise why not.
    std::string error;

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    /// The first header of that name, in any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

using RequestId = std::uint64_t;
using Callback = std::function<void(const Response&)>;

/// Web requests that never block the frame: Send only queues, and Poll, called once a frame on the thread that
/// owns this object, moves the transfers on and calls each request's callback once, on that thread, in a Poll
/// after the Send (a request sent from inside a callback is answered in a later Poll). Redirects are followed.
/// A callback that throws is logged and the others still run. Destroying the object drops every request without
/// calling back.
class Http {
public:
    Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;
    ~Http();

    RequestId Send(Request request, Callback callback);
    /// Drops a request that has not been answered yet; its callback never runs. Unknown ids are ignored.
    void Cancel(RequestId id);
    /// Moves the transfers on without waiting and delivers the responses that are complete.
    void Poll();
    /// Sleeps until a transfer has something to do or `max_seconds` pass; for a driver waiting on requests.
    void Wait(double max_seconds);
    /// Whether any request is unanswered.
    bool Busy() const;
    /// Moves the transfers on without delivering anything: finished answers wait for the next Poll. For a driver
    /// that waits between frames.
    void Progress();
    /// Whether any transfer is still on the wire (answers waiting for delivery do not count).
    bool Transferring() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::net
