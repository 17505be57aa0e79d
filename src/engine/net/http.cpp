/*
 * Runs web requests through one libcurl multi handle without holding up the caller. `Send` sets up
 * a transfer and adds it to the handle, `Poll` and `Progress` move the transfers on, and
 * `CollectFinished` turns the finished ones into answers that own their callback and response. A
 * request that fails before it starts becomes an answer in `ready`, the list `Progress` also
 * fills, so callbacks run from `Poll` alone. The shared state has no lock, so calls on one object
 * must come from one thread.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/core/log.h"

namespace engine::net {
namespace {

// A long because `curl_easy_setopt` is variadic and reads number options as long; an int would be
// passed with the wrong width where the two differ.
constexpr long kMaxRedirects = 8;
constexpr const char* kProtocols = "http,https";

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// The function's static runs the global start once, however many clients are made. A failure is
// remembered too: each later `State` then has a null `multi`, and `Send` answers with an error.
bool InitialiseOnce() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// The four-iterator `std::equal` is false for texts of different length. The casts matter because
// `std::tolower` is undefined for negative values, which a plain char may hold.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The result is a view into `text` and must not outlive it. Blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

}  // namespace

std::optional<std::string> Response::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameLetters(key, name)) return value;
    }
    return std::nullopt;
}

struct Http::State {
    // libcurl keeps raw pointers to this struct, its error buffer and its header list, so it must
    // stay at one address while the transfer lives. That is why the map holds it through a
    // unique_ptr.
    struct Transfer {
        RequestId id = 0;
        std::unique_ptr<CURL, EasyDeleter> easy;
        std::unique_ptr<curl_slist, ListDeleter> headers;
        Callback callback;
        Response response;
        std::array<char, CURL_ERROR_SIZE> error{};
    };

    struct Answer {
        RequestId id;
        Callback callback;
        Response response;
    };

    CURLM* multi = nullptr;
    RequestId next_id = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<Answer> ready;      // answered without a transfer; delivered by the next Poll
    std::set<RequestId> cancelled;  // during a Poll: answers already collected that must not be delivered

    State() : multi(InitialiseOnce() ? curl_multi_init() : nullptr) {}
    // Handles leave the multi handle first, then are freed, and the multi handle goes last, the
    // order libcurl asks for. Without the explicit `clear`, the map would be destroyed after this
    // body, once the multi handle was gone.
    ~State() {
        for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy.get());
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // Queues the error instead of calling back, so a callback never runs inside `Send`. The status
    // stays 0.
    void Fail(RequestId id, Callback callback, std::string why) {
        Response response;
        response.error = std::move(why);
        ready.push_back({id, std::move(callback), std::move(response)});
    }

    // Called once for each piece of the body as it arrives. Returning any count other than the
    // bytes given would make libcurl abort the transfer.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        static_cast<Transfer*>(user)->response.body.append(data, size * count);
        return size * count;
    }

    // Gets one header line at a time. "X-Time: 10:30\r\n" is split at the first colon into
    // "X-Time" and "10:30"; the blank line that ends the headers has no colon and is dropped.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& response = static_cast<Transfer*>(user)->response;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            response.headers.clear();  // a new answer: after a redirect or an interim status
        } else if (const auto colon = line.find(':'); colon != line.npos) {
            response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }

    // `curl_slist_append` copies the text and returns the head of the list, or null with the old
    // list intact. Only the first line sets the owner: resetting it to the same head again would
    // free the list in use.
    static bool AddLine(Transfer& transfer, const char* line) {
        curl_slist* longer = curl_slist_append(transfer.headers.get(), line);
        if (!longer) return false;
        if (!transfer.headers) transfer.headers.reset(longer);  // later lines join the same list
        return true;
    }

    // Sets up the transfer; the text says what is wrong with the request, if anything.
    std::string Prepare(Transfer& transfer, const Request& request) {
        CURL* easy = transfer.easy.get();
        // `CollectFinished` reads this pointer back to get from a curl handle to its transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error.data());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        // Redirects are held to the same protocols, so an answer cannot send the client on to a
        // file or another scheme.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // With 2 the certificate must also name the host asked for; the option above checks only
        // who signed it.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever the library decodes
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        // Zero or less leaves libcurl without a limit. As 0 means no limit to libcurl as well, a
        // tiny timeout is raised: 0.0004 seconds rounds to 0 and becomes 1 millisecond.
        if (request.timeout_seconds > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(request.timeout_seconds * 1000)));
        }

        for (const auto& [name, value] : request.headers) {
            // A line break would let the caller's text start headers or requests of its own.
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) return "bad header [" + name + "]";
            // "Name;" sends a header with an empty value; "Name:" alone would remove it.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            if (!AddLine(transfer, line.c_str())) return "out of memory";
        }
        if (request.method == Method::Post) {
            // Without this a large body waits for a "100 Continue" that many servers never send.
            if (!AddLine(transfer, "Expect:")) return "out of memory";
        }
        // libcurl keeps this pointer and does not copy the list, so it is set once the list is
        // complete, and the transfer owns the list.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get());

        switch (request.method) {
            case Method::Get:
                break;
            case Method::Head:
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                break;
            case Method::Post: {
                const std::string body = request.form.empty() ? request.body : EncodeForm(easy, request.form);
                // The size must be set before the copy below: libcurl then copies that many bytes,
                // zero bytes included, instead of stopping at the first one. The copy is needed
                // because `body` ends with this block.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
                break;
            }
        }
        return {};
    }

    static std::string Escape(CURL* easy, const std::string& text) {
        const std::unique_ptr<char, TextDeleter> escaped(
            curl_easy_escape(easy, text.data(), static_cast<int>(text.size())));
        return escaped ? escaped.get() : "";
    }

    // Escaping both sides keeps separators inside the values apart from the real ones: a = "1 2"
    // and b = "x&y" give "a=1%202&b=x%26y".
    static std::string EncodeForm(CURL* easy, const Fields& form) {
        std::string body;
        for (const auto& [name, value] : form) {
            if (!body.empty()) body += '&';
            body += Escape(easy, name) + "=" + Escape(easy, value);
        }
        return body;
    }

    // Takes the finished transfers off the multi handle, in the order they finished.
    std::vector<Answer> CollectFinished() {
        std::vector<Answer> finished;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied now because `message` is no longer valid once its handle is removed from the
            // multi handle.
            const CURLcode result = message->data.result;
            auto& response = transfer->response;
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            // Any HTTP status counts as an answer: a 404 sets `status` and leaves `error` empty. A
            // transfer that broke off keeps status 0, even if a status line had come.
            if (result == CURLE_OK) {
                response.status = static_cast<int>(status);
            } else {
                response.error = transfer->error[0] ? transfer->error.data() : curl_easy_strerror(result);
            }
            curl_multi_remove_handle(multi, message->easy_handle);
            const auto found = transfers.find(transfer->id);
            finished.push_back({transfer->id, std::move(transfer->callback), std::move(response)});
            // Last, as it frees the transfer and its curl handle; the callback and response have
            // been moved out by then.
            transfers.erase(found);
        }
        return finished;
    }
};

Http::Http() : state_(std::make_unique<State>()) {}

Http::~Http() = default;

// Ids start at 1 and are not reused. A request that cannot start still gets an id, and its
// callback hears of the error in a later `Poll`.
RequestId Http::Send(Request request, Callback callback) {
    State& state = *state_;
    const RequestId id = state.next_id++;
    auto transfer = std::make_unique<State::Transfer>();
    transfer->id = id;
    transfer->easy.reset(state.multi ? curl_easy_init() : nullptr);
    if (!transfer->easy) {
        state.Fail(id, std::move(callback), "the web client could not start");
        return id;
    }
    if (std::string wrong = state.Prepare(*transfer, request); !wrong.empty()) {
        state.Fail(id, std::move(callback), std::move(wrong));
        return id;
    }
    if (curl_multi_add_handle(state.multi, transfer->easy.get()) != CURLM_OK) {
        state.Fail(id, std::move(callback), "the web client refused the request");
        return id;
    }
    // Moved only after the last way to fail, since each failure above hands the callback to
    // `Fail`. Nothing goes out until `Poll` or `Progress` runs.
    transfer->callback = std::move(callback);
    state.transfers.emplace(id, std::move(transfer));
    return id;
}

// A request may be in flight, waiting in `ready`, or already collected by the `Poll` now running.
// Only the last case needs the mark, which that `Poll` checks before each callback.
void Http::Cancel(RequestId id) {
    State& state = *state_;
    state.cancelled.insert(id);
    if (const auto found = state.transfers.find(id); found != state.transfers.end()) {
        curl_multi_remove_handle(state.multi, found->second->easy.get());
        state.transfers.erase(found);
    }
    std::erase_if(state.ready, [id](const State::Answer& answer) { return answer.id == id; });
}

void Http::Poll() {
    State& state = *state_;
    state.cancelled.clear();
    std::vector<State::Answer> answers;
    // Callbacks may add to `ready` by sending a request that fails at once. Swapping it out keeps
    // the walk below valid and leaves such answers for the next `Poll`.
    answers.swap(state.ready);
    if (state.multi && !state.transfers.empty()) {
        int running = 0;
        curl_multi_perform(state.multi, &running);
        for (auto& answer : state.CollectFinished()) answers.push_back(std::move(answer));
    }
    for (auto& answer : answers) {
        // A callback earlier in this Poll may have cancelled a later one.
        if (state.cancelled.contains(answer.id) || !answer.callback) continue;
        try {
            answer.callback(answer.response);
        } catch (const std::exception& failure) {
            log::Error(std::string("a web request's callback failed: ") + failure.what());
        }
    }
    state.cancelled.clear();
}

// Returns at once if an answer is already waiting. It only sleeps: `Poll` or `Progress` must
// follow to move anything. 0.016 seconds becomes 16 milliseconds, and a negative time becomes 0.
void Http::Wait(double max_seconds) {
    State& state = *state_;
    if (!state.ready.empty() || state.transfers.empty() || !state.multi) return;
    const int milliseconds = static_cast<int>(std::lround(std::max(0.0, max_seconds) * 1000));
    curl_multi_poll(state.multi, nullptr, 0, milliseconds, nullptr);
}

void Http::Progress() {
    State& state = *state_;
    if (!state.multi || state.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(state.multi, &running);
    for (auto& answer : state.CollectFinished()) state.ready.push_back(std::move(answer));
}

bool Http::Transferring() const {
    return !state_->transfers.empty();
}

// Answers that a running `Poll` has taken out are in neither list, so the callback of the last
// request sees false.
bool Http::Busy() const {
    return !state_->transfers.empty() || !state_->ready.empty();
}

}  // namespace engine::net
