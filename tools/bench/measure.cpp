/*
 * Reads timing and memory figures from the system's clocks and /proc, condenses samples, and runs
 * child programs whose output lines get a time stamp. For a child, Start sets up three pipes and
 * Read is the one place that takes data from them, filling a shared list of lines. WaitFor and
 * ReadLine search that list before they read more, and both remove what they pass over, so the
 * order of calls decides which lines are still there.
 */
#include "bench/measure.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace bench {
namespace {

/// A field of /proc/PID/status in kilobytes, as megabytes.
double StatusMegabytes(pid_t pid, std::string_view field) {
    // Any readable process will do, a Child's pid included. A process that is gone gives no lines,
    // and so 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must follow at once, so that a longer field name with the same beginning does
        // not match.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            // stod skips the blanks and stops at the unit: "VmRSS:   2048 kB" gives 2.
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    return 0;
}

}  // namespace

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 10 gives 3.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back(), n};
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from one and then shifted to an index: of 10 values, 0.5 picks index 4
    // and 0.95 picks index 9.
    const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

double ResidentMegabytes(pid_t pid) {
    return StatusMegabytes(pid, "VmRSS");
}

double PeakMegabytes(pid_t pid) {
    return StatusMegabytes(pid, "VmHWM");
}

double ProcessorSeconds() {
    timespec time{};
    // This clock covers the calling process alone; a running Child's work is not in it.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

std::unique_ptr<Child> Child::Start(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment, std::string& error) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps the parent's ends out of the child, which would otherwise hold its own
    // input open and never see it end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        error = "no pipes";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates lack the close-on-exec flag, so 0, 1 and 2 survive into the new program.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The caller's entries go first: a lookup that scans from the front meets them before
    // inherited ones of the same name.
    std::vector<std::string> variables = environment;
    for (char** at = environ; *at; ++at) variables.emplace_back(*at);
    // These point into the strings, so both vectors must stay unchanged until the spawn is done.
    std::vector<char*> argv, envp;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    for (const auto& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    std::unique_ptr<Child> child(new Child());
    // Taken before the spawn, so line times include the launch itself.
    child->started_ = Now();
    const int failed = posix_spawn(&child->pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end of the output pipes, they would never report their end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    child->in_ = in[1];
    child->out_ = out[0];
    child->err_ = err[0];
    if (failed != 0) {
        // With no pid the destructor skips Stop and just closes the pipes.
        child->pid_ = -1;
        error = "cannot start " + arguments[0];
        return nullptr;
    }
    return child;
}

Child::~Child() {
    if (pid_ > 0) Stop();
    for (const int fd : {in_, out_, err_}) {
        if (fd >= 0) close(fd);
    }
}

bool Child::Read(double seconds) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    // A timeout is not an end, so it counts as still open. Waits under a millisecond become a
    // plain check.
    if (poll(fds, 2, std::max(0, static_cast<int>(seconds * 1000))) <= 0) return true;
    const double at = Now() - started_;
    bool open = false;
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0) continue;
        if (!(fds[i].revents & (POLLIN | POLLHUP))) {
            open = true;
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
        if (got <= 0) continue;
        open = true;
        std::string& buffer = i == 0 ? out_buffer_ : err_buffer_;
        buffer.append(chunk, static_cast<std::size_t>(got));
        if (i == 1) errors_.append(chunk, static_cast<std::size_t>(got));
        // An unfinished line waits in its buffer: "ab\ncd" yields "ab" and keeps "cd" for the next
        // chunk.
        for (std::size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
            lines_.push_back({buffer.substr(0, end), at, i == 0});
        }
    }
    return open;
}

std::optional<double> Child::WaitFor(std::string_view text, double seconds) {
    const double deadline = Now() + seconds;
    while (true) {
        for (auto line = lines_.begin(); line != lines_.end(); ++line) {
            if (line->text.find(text) == std::string::npos) continue;
            const double at = line->at;
            // Earlier lines go too, including standard output that ReadLine has not yet returned.
            lines_.erase(lines_.begin(), line + 1);
            return at;
        }
        const double left = deadline - Now();
        // Read gives false only when it added nothing, so no unsearched line is lost here.
        if (left <= 0 || !Read(std::min(left, 0.05))) return std::nullopt;
    }
}

void Child::Drain(double seconds) {
    for (const double deadline = Now() + seconds; Now() < deadline && Read(std::min(deadline - Now(), 0.05));) {
    }
    // Output lines stay for ReadLine, and errors() keeps the full text of the others.
    std::erase_if(lines_, [](const Line& line) { return !line.output; });
}

std::optional<std::string> Child::ReadLine(double seconds) {
    const double deadline = Now() + seconds;
    while (true) {
        for (auto line = lines_.begin(); line != lines_.end(); ++line) {
            if (!line->output) continue;
            std::string text = std::move(line->text);
            lines_.erase(lines_.begin(), line + 1);
            return text;
        }
        const double left = deadline - Now();
        if (left <= 0 || !Read(std::min(left, 0.05))) return std::nullopt;
    }
}

void Child::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t wrote = write(in_, text.data(), text.size());
        if (wrote <= 0) return;
        // A pipe may accept only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

int Child::Stop() {
    if (pid_ <= 0) return 0;
    kill(pid_, SIGTERM);
    int status = 0;
    // Keep reading, so that a program that writes as it ends is not stuck on a full pipe.
    for (double deadline = Now() + 10; waitpid(pid_, &status, WNOHANG) == 0;) {
        if (Now() > deadline) {
            // SIGKILL cannot be caught, so the blocking wait after it is sure to be short of any
            // handler's delay.
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        Read(0.02);
    }
    // The system may reuse a reaped pid; clearing it keeps a second Stop or the destructor from
    // signalling a stranger.
    pid_ = -1;
    // A death by signal follows the shell's convention: SIGTERM, 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace bench
