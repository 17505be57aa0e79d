/*
 * Starts the zelu-cloud program as a child process and ends it again with the object. Start forks,
 * runs the program with its output redirected, and waits until the client settings file appears,
 * which is the sign that the cloud is ready. pid_ links the two halves: above zero it names a
 * child that the destructor must still stop and collect.
 */
#include "drive/local_cloud_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace drive {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);

}  // namespace

LocalCloudProcess::~LocalCloudProcess() {
    // kill would take 0 as the whole process group and -1 as every process it may signal, so
    // neither may get through.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Waiting leaves no zombie behind and means the cloud has ended before the destructor returns.
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

bool LocalCloudProcess::Start(const std::filesystem::path& folder, std::string& error) {
    std::error_code ignored;
    // The program is looked for beside the running executable, whatever the working directory or
    // PATH.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "zelu-cloud";
    if (::access(program.c_str(), X_OK) != 0) {
        error = "the local cloud " + program.string() + " is not there (build it, or pass --offline)";
        return false;
    }
    std::filesystem::create_directories(folder, ignored);
    settings_ = folder / "client.json";
    // A file left by an earlier run would end the wait below at once, before the new cloud is
    // ready.
    std::filesystem::remove(settings_, ignored);
    const std::vector<std::string> arguments = {program.string(), "--data", folder.string(), "--client-settings",
                                                settings_.string()};
    const std::string log_path = (folder / "zelu-cloud.log").string();
    // Taken before the fork, so that the child can compare it with its own parent.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        error = "cannot start the local cloud";
        return false;
    }
    if (pid_ == 0) {
        // It ends with the driver, and keeps the driver's standard output for the answers alone.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Catches a driver that died before prctl took effect: the child then has another parent
        // and would get no signal.
        if (::getppid() != parent) ::_exit(1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDOUT_FILENO);
        // Its own lines go to a log beside its records, not among the driver's.
        const int log = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) ::dup2(log, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        // execv needs a null at the end of the array. It returns only when it fails, and _exit
        // then leaves without running the driver's own exit handlers.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!std::filesystem::exists(settings_)) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has already collected the child, so its number may be given to another
            // process; the destructor must not signal it.
            pid_ = -1;
            error = "the local cloud stopped at once";
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // Here pid_ is kept, so the destructor still stops the slow child.
            error = "the local cloud did not start in time";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace drive
