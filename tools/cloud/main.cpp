// zelu-cloud: a local cloud service for the game, on loopback, keeping its records in a folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "cloud/local_cloud.h"

namespace {

// A signal handler writes this while the main loop reads it: volatile makes the loop read it
// afresh, and sig_atomic_t is a type a handler may set.
volatile std::sig_atomic_t stop = 0;

// Null means help was asked for: the text goes to stdout and the exit code is 0. With an error it
// goes to stderr and the code is 2.
int Usage(const char* error) {
    if (error) std::fprintf(stderr, "zelu-cloud: %s\n", error);
    std::fprintf(error ? stderr : stdout,
                 "usage: zelu-cloud --data DIR [--port N] [--client-settings FILE]\n"
                 "  Serves the game's cloud protocol on 127.0.0.1 until interrupted. DIR keeps the database and\n"
                 "  the secrets (made on first use); FILE receives what the game needs to connect.\n");
    return error ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path data, clientSettings;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option that comes last without its value matches no branch below and is reported as
        // unknown.
        const bool hasValue = i + 1 < argc;
        if (argument == "--help") return Usage(nullptr);
        if (argument == "--data" && hasValue) {
            data = argv[++i];
        } else if (argument == "--client-settings" && hasValue) {
            clientSettings = argv[++i];
        } else if (argument == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
            // 0 is accepted and lets the cloud pick a free port, which the line printed after the
            // start names.
            if (port < 0 || port > 65535) return Usage("--port needs a number from 0 to 65535");
        } else {
            return Usage(("unknown argument " + std::string(argument)).c_str());
        }
    }
    if (data.empty()) return Usage("--data DIR is needed");
    // The records hold every device's passphrase: nothing it writes is for other users.
    ::umask(077);
    try {
        // Comes after the umask, so a folder made here gets mode 0700, and before the cloud, which
        // opens its database and secrets inside it.
        std::filesystem::create_directories(data);
        zelu_cloud::LocalCloud cloud({.database = (data / "cloud.db").string(),
                                      .secrets = zelu_cloud::Secrets::LoadOrCreate(data / "secrets.json"),
                                      .port = port});
        std::string error;
        if (!cloud.Start(error)) {
            std::fprintf(stderr, "zelu-cloud: %s\n", error.c_str());
            return 1;
        }
        // Written only after Start, because the host address in it holds the port that was really
        // bound, which with --port 0 is not known earlier.
        if (!clientSettings.empty()) {
            // It holds the key and the passphrase: only its owner may read it, from its first byte on.
            const std::string temporary = clientSettings.string() + ".tmp";
            const std::string text = cloud.ClientSettings().dump(2);
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            if (!written || std::rename(temporary.c_str(), clientSettings.c_str()) != 0) {
                std::fprintf(stderr, "zelu-cloud: cannot write %s\n", clientSettings.c_str());
                // Leaving here destroys the cloud, whose destructor stops the server thread.
                return 1;
            }
        }
        std::fprintf(stderr, "zelu-cloud: listening on 127.0.0.1:%d\n", cloud.port());
        // The handlers only set the flag; pause returns once one has run, and the loop then ends.
        // Until they are installed, either signal ends the process at once.
        std::signal(SIGINT, [](int) { stop = 1; });
        std::signal(SIGTERM, [](int) { stop = 1; });
        while (!stop) pause();
        cloud.Stop();
    } catch (const std::exception& failure) {
        // Reached, for example, when the folder cannot be made or the secrets file is malformed.
        std::fprintf(stderr, "zelu-cloud: %s\n", failure.what());
        return 1;
    }
    return 0;
}
