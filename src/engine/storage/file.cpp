/*
 * Writes files by building the full content beside the target and renaming it into place, and
 * reads them whole in chunks. SaveFile's steps have a fixed order: write, set the mode, flush,
 * close, rename, then sync the folder. Until the rename the target is untouched, and an early
 * return lets TemporaryFile's destructor remove the partial copy. Each failed step passes errno to
 * Fail, which forms the message.
 */
#include "engine/storage/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine::storage {
namespace {

constexpr mode_t kFileMode = 0644;
constexpr std::size_t kReadChunk = 64 * 1024;

// Always returns false, so a caller can report and return in one statement.
bool Fail(std::string* why, std::string_view what, const std::filesystem::path& path, int error) {
    if (why) *why = std::string(what) + " " + path.string() + ": " + std::strerror(error);
    return false;
}

// A file made from a mkstemp pattern. It is closed and removed on destruction unless kept.
class TemporaryFile {
public:
    // mkstemp replaces the X's in place, so the pattern is copied into a writable, null-terminated
    // buffer that afterwards holds the real name.
    explicit TemporaryFile(const std::string& pattern) : name_(pattern.begin(), pattern.end()) {
        name_.push_back('\0');
        fd_ = ::mkstemp(name_.data());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (made() && !kept_) ::unlink(name());
    }

    // Stays true after Close, so a rename that fails still has its file unlinked.
    bool made() const { return fd_ >= 0 || closed_; }
    int fd() const { return fd_; }
    const char* name() const { return name_.data(); }
    bool Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        closed_ = true;
        return result == 0;
    }
    void Keep() { kept_ = true; }

private:
    std::vector<char> name_;
    int fd_ = -1;
    bool closed_ = false;
    bool kept_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part: of 10 bytes, 4 taken leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here no longer endangers the data, so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool SaveFile(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
    if (path.filename().empty()) return Fail(why, "cannot save to the folder", path, EISDIR);
    // A dot in front keeps the temporary file out of listings; the random tail keeps parallel saves apart.
    TemporaryFile temporary((path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string());
    if (!temporary.made()) return Fail(why, "cannot create a temporary file for", path, errno);
    if (!WriteAll(temporary.fd(), bytes)) return Fail(why, "cannot write", path, errno);
    // mkstemp creates the file for its owner alone, and the rename would carry that mode over to
    // the target.
    if (::fchmod(temporary.fd(), kFileMode) != 0) return Fail(why, "cannot set the mode of", path, errno);
    // Without a flush before the rename, a crash could leave the new name pointing at incomplete
    // bytes.
    if (::fsync(temporary.fd()) != 0) return Fail(why, "cannot flush", path, errno);
    if (!temporary.Close()) return Fail(why, "cannot close", path, errno);
    if (::rename(temporary.name(), path.c_str()) != 0) return Fail(why, "cannot replace", path, errno);
    temporary.Keep();
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(why, "cannot open", path, errno);
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so it is read first. A directory ends up here: it opens,
            // but read fails.
            const int error = errno;
            ::close(fd);
            Fail(why, "cannot read", path, error);
            return std::nullopt;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine::storage
