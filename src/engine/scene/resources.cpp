#include "engine/scene/resources.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "engine/core/background.h"

namespace engine {
namespace {

struct Entry {
    std::string extension;
    std::function<std::shared_ptr<const void>(std::string_view, const Bytes&)> load;
    bool anyThread = false;
    std::function<void(const void*)> refresh;
};

struct State {
    std::filesystem::path root;
    std::map<std::type_index, Entry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> cache;
    std::set<std::pair<std::type_index, std::string>> failed;  // by a prefetch, which logged why
};

State& TheState() {
    static State state;
    return state;
}

// Resource paths are relative and stay inside the tree: no absolute paths, no "..".
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    const std::filesystem::path relative(path);
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    TheState().root = std::move(root);
    TheState().cache.clear();
    TheState().failed.clear();
}

const std::filesystem::path& Resources::Root() {
    return TheState().root;
}

void Resources::AddLoaderErased(std::type_index type, std::string extension, ErasedLoader loader, bool anyThread,
                                ErasedRefresher refresh) {
    TheState().loaders[type] = {std::move(extension), std::move(loader), anyThread, std::move(refresh)};
}

namespace {

std::optional<Bytes> ReadUnder(const std::filesystem::path& root, std::string_view path_with_extension) {
    if (!IsSafe(path_with_extension)) return std::nullopt;
    std::ifstream file(root / path_with_extension, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

// Set while a thread runs a loader for a prefetch: whether it goes on behind the caller's back, and the tree it
// began in, which the loader's own reads keep to whatever the main thread does meanwhile.
thread_local bool loading_ahead = false;
thread_local const std::filesystem::path* loading_root = nullptr;

// A prefetch job's time on its thread: it tells the loader whether nobody waits for it and which tree it reads, and
// counts the job as finished however the loader ends, so that its batch is never waited for in vain.
class JobRun {
public:
    JobRun(bool ahead, const std::filesystem::path& root, std::atomic<std::size_t>& unfinished)
        : ahead_(std::exchange(loading_ahead, ahead)),
          root_(std::exchange(loading_root, &root)),
          unfinished_(unfinished) {}
    ~JobRun() {
        loading_ahead = ahead_;
        loading_root = root_;
        --unfinished_;
    }
    JobRun(const JobRun&) = delete;
    JobRun& operator=(const JobRun&) = delete;

private:
    bool ahead_;
    const std::filesystem::path* root_;
    std::atomic<std::size_t>& unfinished_;
};

}  // namespace

/// The resources of a prefetch, each loaded by a job on the engine's workers with its own copy of the loader, so that
/// a loader replaced meanwhile does not change under it. What a job made is its own until the batch is kept.
class Resources::Batch {
public:
    struct Job {
        std::type_index type;
        std::string path;
        BackgroundJob<std::shared_ptr<const void>> loading;
    };

    std::filesystem::path root;
    std::vector<Job> jobs;
    std::shared_ptr<std::atomic<std::size_t>> unfinished = std::make_shared<std::atomic<std::size_t>>(0);
    bool kept = false;
};

namespace {

// Jobs for whatever of `paths` a loader that may run on any thread has a file for and that is not cached yet, and
// the refresh of what is; with `ahead`, the loaders know that nobody waits for them (`Resources::LoadingAhead`).
std::shared_ptr<Resources::Batch> Plan(const std::vector<std::string>& paths, bool ahead,
                                       const std::function<bool(std::type_index, const std::string&)>& exists) {
    auto& state = TheState();
    auto batch = std::make_shared<Resources::Batch>();
    batch->root = state.root;
    for (const auto& loader : state.loaders) {
        const std::type_index type = loader.first;
        const Entry& entry = loader.second;
        if (!entry.anyThread) continue;
        for (const std::string& path : paths) {
            const auto key = std::make_pair(type, path);
            if (const auto cached = state.cache.find(key); cached != state.cache.end()) {
                if (entry.refresh) entry.refresh(cached->second.get());
                continue;
            }
            if (state.failed.contains(key) || !exists(type, path)) continue;
            if (std::any_of(batch->jobs.begin(), batch->jobs.end(),
                            [&](const Resources::Batch::Job& job) { return job.type == type && job.path == path; })) {
                continue;
            }
            ++*batch->unfinished;
            batch->jobs.push_back({type, path,
                                   BackgroundJob<std::shared_ptr<const void>>([root = batch->root, path, entry = entry,
                                                                               ahead, unfinished = batch->unfinished] {
                                       const JobRun run(ahead, root, *unfinished);
                                       const auto bytes = ReadUnder(root, path + entry.extension);
                                       return bytes ? entry.load(path, *bytes) : nullptr;
                                   })});
        }
    }
    return batch;
}

}  // namespace

void Resources::Prefetch(const std::vector<std::string>& paths) {
    const auto batch =
        Plan(paths, false, [](std::type_index type, const std::string& path) { return ExistsErased(type, path); });
    Keep(*batch);
}

std::shared_ptr<Resources::Batch> Resources::StartPrefetch(const std::vector<std::string>& paths) {
    return Plan(paths, true, [](std::type_index type, const std::string& path) { return ExistsErased(type, path); });
}

bool Resources::IsDone(const Batch& batch) {
    return *batch.unfinished == 0;
}

bool Resources::LoadingAhead() {
    return loading_ahead;
}

void Resources::Keep(Batch& batch) {
    if (batch.kept) return;
    batch.kept = true;
    // Each job is taken in turn: one no worker has begun yet is done here and now.
    std::vector<std::shared_ptr<const void>> loaded;
    loaded.reserve(batch.jobs.size());
    for (auto& job : batch.jobs) loaded.push_back(job.loading.Take());
    // A root set meanwhile makes the work of the old tree worthless.
    if (batch.root != TheState().root) return;
    auto& state = TheState();
    for (std::size_t i = 0; i < batch.jobs.size(); ++i) {
        auto key = std::make_pair(batch.jobs[i].type, std::move(batch.jobs[i].path));
        if (loaded[i]) {
            state.cache.emplace(std::move(key), std::move(loaded[i]));
        } else {
            state.failed.insert(std::move(key));
        }
    }
}

std::optional<Bytes> Resources::ReadFile(std::string_view path_with_extension) {
    return ReadUnder(loading_root ? *loading_root : TheState().root, path_with_extension);
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path) {
    auto& state = TheState();
    const auto key = std::make_pair(type, std::string(path));
    if (const auto cached = state.cache.find(key); cached != state.cache.end()) return cached->second;
    if (state.failed.erase(key) > 0) return nullptr;  // the error is in the log already
    const auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) return nullptr;
    const auto bytes = ReadFile(std::string(path) + loader->second.extension);
    if (!bytes) return nullptr;
    auto loaded = loader->second.load(path, *bytes);
    if (loaded) state.cache.emplace(key, loaded);
    return loaded;
}

bool Resources::ExistsErased(std::type_index type, std::string_view path) {
    const auto& state = TheState();
    const auto loader = state.loaders.find(type);
    if (loader == state.loaders.end() || !IsSafe(path)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(state.root / (std::string(path) + loader->second.extension), error);
}

void Resources::Unload() {
    std::erase_if(TheState().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    TheState().failed.clear();
}

}  // namespace engine
