/*
 * Runs the HTTP client against a real server on the loopback interface, started anew by each test
 * that needs one. Fetch sends one request and hands its answer back; Drain alternates waiting and
 * polling until nothing is open, which is when callbacks run on the test's own thread. LocalServer
 * answers from other threads, so the two sides meet only through the socket. In each test the
 * server is declared before the client and thus outlives it.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/log_guard.h"

namespace engine::net {
namespace {

// A local server on a free port, running for the test's life.
class LocalServer {
public:
    // The routes are registered before the thread starts, so the server's table of handlers does
    // not change while requests are being served.
    LocalServer() {
        // Joins fields and headers with bars, so that one string comparison shows both how the
        // form was decoded and which headers came with it.
        server_.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("dish") + "|" + request.get_param_value("note") + "|" +
                                     request.get_header_value("X-Token") + "|" +
                                     request.get_header_value("Content-Type"),
                                 "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "application/octet-stream");
        });
        server_.Get("/kind", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Kind", "pizza");
            response.set_content("a body that HEAD leaves out", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        // Takes up to 100 steps of 20 ms, about two seconds, but looks at the flag before each
        // step so that a test's end need not wait for all of them.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            for (int step = 0; step < 100 && !stopping_; ++step)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            response.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");  // listening from here on; the thread accepts
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The flag goes first, to release a handler still sleeping in /slow; stop then ends the
    // listening call, and the join keeps the thread from using members already destroyed. A
    // std::thread destroyed while joinable would end the program.
    ~LocalServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    httplib::Server server_;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stopping_ = false;
    int port_ = 0;
    std::thread thread_;
};

// Polls as a frame loop would until every request is answered, for a few seconds at most.
void Drain(Http& http) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http.Busy() && std::chrono::steady_clock::now() < deadline) {
        http.Wait(0.05);
        http.Poll();
    }
    // A fatal assertion needs a function returning void and leaves that function alone: the
    // calling test runs on after a failure here.
    ASSERT_FALSE(http.Busy()) << "requests still open";
}

// The answer to one request, after draining.
Response Fetch(Http& http, Request request) {
    std::optional<Response> answer;
    http.Send(std::move(request), [&answer](const Response& response) { answer = response; });
    EXPECT_FALSE(answer) << "answered inside Send";
    Drain(http);
    EXPECT_TRUE(answer);
    // With no answer, an empty Response lets the test go on to its own expectations instead of
    // reading an empty optional.
    return answer.value_or(Response{});
}

TEST(Http, PostedFormArrivesWithItsHeaders) {
    const LocalServer server;
    Http http;
    const Response response = Fetch(http, {.method = Method::Post,
                                           .url = server.Url("/form"),
                                           .headers = {{"X-Token", "abc"}},
                                           .form = {{"dish", "pizza margherita"}, {"note", "a&b=c"}}});
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    // The & and = inside the note must be escaped on the way: sent raw, "a&b=c" would arrive as
    // note "a" and another field b. The content type was not given in the request, so it comes
    // with the form.
    EXPECT_EQ(response.body, "pizza margherita|a&b=c|abc|application/x-www-form-urlencoded");
    // Looked up in lower case, though the server writes "Content-Type": header names are matched
    // without regard to case.
    EXPECT_EQ(response.Header("content-type"), "text/plain");
}

TEST(Http, PostedBodyArrivesByteForByte) {
    const LocalServer server;
    Http http;
    // Seven characters of JSON, a zero byte and 0xFF make 9. Without the explicit length the
    // string would end at the zero byte.
    const std::string bytes("{\"a\":1}\0\xff", 9);
    const Response response = Fetch(http, {.method = Method::Post,
                                           .url = server.Url("/echo"),
                                           .headers = {{"Content-Type", "application/json"}},
                                           .body = bytes});
    EXPECT_EQ(response.body, bytes);
}

TEST(Http, HeadReadsAHeaderWithoutTheBody) {
    const LocalServer server;
    Http http;
    const Response response = Fetch(http, {.method = Method::Head, .url = server.Url("/kind")});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("x-kind"), "pizza");
    EXPECT_EQ(response.body, "");
}

TEST(Http, ErrorStatusIsAnAnswerNotAnError) {
    const LocalServer server;
    Http http;
    const Response response = Fetch(http, {.url = server.Url("/missing")});
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.error.empty());
    EXPECT_FALSE(response.ok());
}

TEST(Http, TimeOutIsAnError) {
    const LocalServer server;
    Http http;
    // The handler needs about 2 s, so a limit of 0.2 s passes well before "late" is sent.
    const Response response = Fetch(http, {.url = server.Url("/slow"), .timeout_seconds = 0.2});
    EXPECT_EQ(response.status, 0);
    // Leaves off the first letter to match both "Timed out" and "timed out".
    EXPECT_NE(response.error.find("imed out"), std::string::npos) << response.error;
}

TEST(Http, RefusedConnectionIsAnError) {
    // A bound socket that does not listen refuses every connection.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed port makes the system pick a free one, which getsockname then reads back. The
    // socket stays open until the request is over, so that no other program can start listening on
    // that port meanwhile.
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    Http http;
    const Response response = Fetch(http, {.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"});
    ::close(socket);
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(response.error.empty());
}

TEST(Http, RequestsRejectedAtOnceAreStillAnsweredInALaterPoll) {
    Http http;
    // Fetch itself checks that nothing is answered inside Send. One client takes all three in
    // turn, so a rejected request must leave it usable for the next.
    const Request cases[] = {
        {.url = "file:///etc/hostname"},  // only the web is reachable
        {.url = "http://127.0.0.1/", .headers = {{"X-Bad", "a\r\nHost: elsewhere"}}},
        {.url = "not a url"},
    };
    for (const Request& request : cases) {
        const Response response = Fetch(http, request);
        EXPECT_FALSE(response.error.empty()) << request.url;
        EXPECT_EQ(response.body, "");
    }
}

TEST(Http, CancelledAndNestedRequests) {
    const LocalServer server;
    Http http;
    bool slow_answered = false;
    // Sent first but slow by design, so it is still open when the answer from /kind arrives and
    // cancels it.
    const RequestId slow = http.Send({.url = server.Url("/slow")}, [&](const Response&) { slow_answered = true; });
    std::vector<std::string> order;
    http.Send({.url = server.Url("/kind")}, [&](const Response& first) {
        order.push_back(first.body);
        http.Cancel(slow);
        // Sent from a callback: answered in a later Poll, never in this one.
        http.Send({.method = Method::Head, .url = server.Url("/kind")},
                  [&](const Response& second) { order.push_back(*second.Header("X-Kind")); });
        // Still 1 straight after the nested Send: its callback has not run inside this one.
        EXPECT_EQ(order.size(), 1U);
    });
    Drain(http);
    EXPECT_FALSE(slow_answered);
    EXPECT_EQ(order, (std::vector<std::string>{"a body that HEAD leaves out", "pizza"}));
    http.Cancel(12345);  // unknown: nothing happens
}

TEST(Http, ThrowingCallbackIsLoggedAndOthersStillRun) {
    Http http;
    bool second = false;
    http.Send({.url = "file:///x"}, [](const Response&) { throw std::runtime_error("dead reference"); });
    http.Send({.url = "file:///y"}, [&](const Response&) { second = true; });
    // Announced before Drain, because that is where the callback runs and throws.
    test::ExpectError("dead reference");
    Drain(http);
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace engine::net
