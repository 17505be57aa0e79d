// Links: logged in intents.log; a running app gets them over its socket, a stopped one is started with the link
// as its last argument (by argument list, never through a shell); web addresses go to the browser unless the
// phone was given explicitly.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/desktop/parts.h"

extern char** environ;

namespace phone::desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxLink = 64 * 1024;  // bytes of one link read from the socket

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// The scheme of "scheme://..." or "scheme:...", in lower case; the text itself when it has no colon.
std::string SchemeOf(std::string_view url) {
    return Lower(url.substr(0, url.find(':')));
}

bool FillAddress(const fs::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

fs::path SocketOf(const fs::path& folder, std::string_view package) {
    return folder / "apps" / std::string(package) / "link.sock";
}

/// Sends one line to the copy of an app that listens at `socket`; false when none does. Without `send`, only
/// knocks: the listener sees a message cut short and lets it go.
bool SendLine(const fs::path& socket, std::string_view text, bool send = true) {
    sockaddr_un address;
    if (!FillAddress(socket, address)) return false;
    const int sender = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sender < 0) return false;
    bool sent = ::connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    std::string line = send ? std::string(text) + "\n" : std::string();
    for (std::size_t done = 0; sent && done < line.size();) {
        const ssize_t wrote = ::send(sender, line.data() + done, line.size() - done, MSG_NOSIGNAL);
        sent = wrote > 0;
        if (sent) done += static_cast<std::size_t>(wrote);
    }
    ::close(sender);
    return sent;
}

class DesktopIntents : public Intents {
public:
    DesktopIntents(DesktopPhone& phone, std::string launchUrl, bool listen)
        : phone_(phone), launch_url_(std::move(launchUrl)) {
        if (listen) Listen();
    }

    ~DesktopIntents() override {
        for (int client : clients_) ::close(client);
        if (listener_ >= 0) {
            ::close(listener_);
            std::error_code error;
            fs::remove(SocketOf(phone_.packageId()), error);
        }
        Reap();
    }

    bool OpenUrl(std::string_view url) override {
        const std::string scheme = SchemeOf(url);
        if (scheme == "http" || scheme == "https") {
            if (phone_.explicitFolder()) {
                Log(url, "browser", "logged only");
                return true;
            }
            const bool started = Start({"xdg-open", std::string(url)});
            Log(url, "browser", started ? "started" : "failed");
            return started;
        }
        const auto target = AppFor(scheme);
        if (!target) {
            Log(url, "", "no app");
            return false;
        }
        if (SendLine(SocketOf(target->packageId), url)) {
            Log(url, target->packageId, "sent");
            return true;
        }
        if (target->commandLine.empty()) {
            Log(url, target->packageId, "no command line");
            return false;
        }
        auto arguments = target->commandLine;
        arguments.emplace_back(url);
        const bool started = Start(arguments);
        Log(url, target->packageId, started ? "started" : "failed");
        return started;
    }

    bool CanOpen(std::string_view urlOrScheme) override { return AppFor(SchemeOf(urlOrScheme)).has_value(); }

    std::string LaunchUrl() const override { return launch_url_; }

    void Poll() override {
        Reap();
        if (listener_ < 0 || !Readable()) return;
        for (;;) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) break;
            clients_.push_back(client);
            pending_.emplace_back();
        }
        for (std::size_t i = 0; i < clients_.size();) {
            char buffer[4096];
            const ssize_t got = ::read(clients_[i], buffer, sizeof buffer);
            if (got > 0 && pending_[i].size() < kMaxLink) {
                pending_[i].append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                ++i;
                continue;
            }
            ::close(clients_[i]);
            std::string link = std::move(pending_[i]);
            clients_.erase(clients_.begin() + static_cast<long>(i));
            pending_.erase(pending_.begin() + static_cast<long>(i));
            // Every message is the app opened again; most carry a link, a second start without one carries none.
            const bool whole = !link.empty() && link.back() == '\n';
            while (!link.empty() && (link.back() == '\n' || link.back() == '\r')) link.pop_back();
            if (!whole) continue;
            engine::log::Info("links: opened again" + (link.empty() ? std::string() : " with [" + link + "]"));
            openedAgain();
            if (!link.empty()) linkActivated(link);
        }
    }

private:
    fs::path SocketOf(std::string_view package) const { return desktop::SocketOf(phone_.folder(), package); }

    void Listen() {
        sockaddr_un address;
        const fs::path path = SocketOf(phone_.packageId());
        if (!FillAddress(path, address)) {
            engine::log::Warning("links: the socket path is too long, links reach only new copies: " + path.string());
            return;
        }
        if (SendLine(path, {}, false)) {
            engine::log::Warning("links: another copy of the app listens at " + path.string() + "; links go to it");
            return;
        }
        std::error_code error;
        fs::remove(path, error);  // one left by a copy that did not end cleanly
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0) {
            engine::log::Warning("links: cannot listen at " + path.string() + ": " + std::strerror(errno));
            if (listener_ >= 0) ::close(listener_);
            listener_ = -1;
        }
    }

    std::optional<AppManifest> AppFor(const std::string& scheme) const {
        for (const auto& name : DesktopPhone::InstalledIds(phone_.folder())) {
            auto manifest = DesktopPhone::ReadManifest(phone_.folder(), name);
            if (!manifest) continue;
            for (const auto& own : manifest->linkSchemes) {
                if (Lower(own) == scheme) return manifest;
            }
        }
        return std::nullopt;
    }

    /// Starts a program by argument list; the first one is looked up on PATH.
    bool Start(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
        children_.push_back(child);
        return true;
    }

    /// Whether a copy is knocking or one that knocked has more to say: asked in one call that waits for nothing,
    /// since this is asked every frame and nearly always answered no.
    bool Readable() {
        watched_.resize(clients_.size() + 1);
        watched_[0] = {.fd = listener_, .events = POLLIN, .revents = 0};
        for (std::size_t i = 0; i < clients_.size(); ++i)
            watched_[i + 1] = {.fd = clients_[i], .events = POLLIN, .revents = 0};
        return ::poll(watched_.data(), watched_.size(), 0) != 0;
    }

    void Reap() {
        std::erase_if(children_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
    }

    void Log(std::string_view url, std::string_view to, std::string_view outcome) const {
        const engine::Json line{{"from", phone_.packageId()}, {"url", url}, {"to", to}, {"outcome", outcome}};
        std::ofstream out(phone_.folder() / "intents.log", std::ios::app);
        out << line.dump() << '\n';
        engine::log::Info("intent " + line.dump());
    }

    DesktopPhone& phone_;
    std::string launch_url_;
    int listener_ = -1;
    std::vector<int> clients_;
    std::vector<std::string> pending_;
    std::vector<pollfd> watched_;  // the listener, then the clients
    std::vector<pid_t> children_;
};

}  // namespace

bool DesktopPhone::HandToRunningCopy(const fs::path& folder, std::string_view packageId, std::string_view link) {
    return IsPackageId(packageId) && SendLine(SocketOf(folder, packageId), link);
}

std::unique_ptr<Intents> MakeIntents(DesktopPhone& phone, std::string launchUrl, bool listen) {
    return std::make_unique<DesktopIntents>(phone, std::move(launchUrl), listen);
}

}  // namespace phone::desktop
