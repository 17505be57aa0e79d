#include "engine/scene/resources.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace engine {
namespace {

struct Entry {
    std::string extension;
    std::function<std::shared_ptr<const void>(std::string_view, const Bytes&)> load;
    bool anyThread = false;
};

/// Threads a prefetch spreads over at most: decoding is bound by the processor, and the machine has other work.
constexpr unsigned kPrefetchThreads = 8;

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

void Resources::AddLoaderErased(std::type_index type, std::string extension, ErasedLoader loader, bool anyThread) {
    TheState().loaders[type] = {std::move(extension), std::move(loader), anyThread};
}

namespace {

/// One resource to load off the main thread, with its own copy of the loader so that a loader replaced
/// meanwhile does not change under it.
struct Job {
    std::type_index type;
    std::string path;
    Entry entry;
    std::shared_ptr<const void> loaded;
};

std::optional<Bytes> ReadUnder(const std::filesystem::path& root, std::string_view path_with_extension) {
    if (!IsSafe(path_with_extension)) return std::nullopt;
    std::ifstream file(root / path_with_extension, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

/// The jobs of a prefetch and the threads that work on them. Only its threads touch the jobs until they are joined.
class Resources::Batch {
public:
    std::filesystem::path root;
    std::vector<Job> jobs;
    std::atomic<bool> done = false;
    bool kept = false;
    std::thread runner;

    ~Batch() {
        if (runner.joinable()) runner.join();
    }
};

namespace {

// The jobs for whatever of `paths` a loader that may run on any thread has a file for and that is not cached yet.
void Plan(const std::vector<std::string>& paths, Resources::Batch& batch,
          const std::function<bool(std::type_index, const std::string&)>& exists) {
    auto& state = TheState();
    batch.root = state.root;
    for (const auto& loader : state.loaders) {
        const std::type_index type = loader.first;
        const Entry& entry = loader.second;
        if (!entry.anyThread) continue;
        for (const std::string& path : paths) {
            const auto key = std::make_pair(type, path);
            if (state.cache.contains(key) || state.failed.contains(key) || !exists(type, path)) continue;
            if (std::any_of(batch.jobs.begin(), batch.jobs.end(),
                            [&](const Job& job) { return job.type == type && job.path == path; })) {
                continue;
            }
            batch.jobs.push_back({type, path, entry, nullptr});
        }
    }
}

// Runs the loaders of the jobs on this thread and a few more.
void Decode(Resources::Batch& batch) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t at; (at = next++) < batch.jobs.size();) {
            Job& job = batch.jobs[at];
            if (const auto bytes = ReadUnder(batch.root, job.path + job.entry.extension))
                job.loaded = job.entry.load(job.path, *bytes);
        }
    };
    const unsigned helpers = std::min<unsigned>({kPrefetchThreads, std::max(1U, std::thread::hardware_concurrency()),
                                                 static_cast<unsigned>(batch.jobs.size())}) -
                             1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    batch.done = true;
}

}  // namespace

void Resources::Prefetch(const std::vector<std::string>& paths) {
    Batch batch;
    Plan(paths, batch, [](std::type_index type, const std::string& path) { return ExistsErased(type, path); });
    if (batch.jobs.empty()) return;
    Decode(batch);
    Keep(batch);
}

std::shared_ptr<Resources::Batch> Resources::StartPrefetch(const std::vector<std::string>& paths) {
    auto batch = std::make_shared<Batch>();
    Plan(paths, *batch, [](std::type_index type, const std::string& path) { return ExistsErased(type, path); });
    if (batch->jobs.empty()) {
        batch->done = true;
    } else {
        batch->runner = std::thread([&batch = *batch] { Decode(batch); });
    }
    return batch;
}

bool Resources::IsDone(const Batch& batch) {
    return batch.done;
}

void Resources::Keep(Batch& batch) {
    if (batch.runner.joinable()) batch.runner.join();
    if (batch.kept) return;
    batch.kept = true;
    // A root set meanwhile makes the work of the old tree worthless.
    if (batch.root != TheState().root) return;
    auto& state = TheState();
    for (Job& job : batch.jobs) {
        auto key = std::make_pair(job.type, std::move(job.path));
        if (job.loaded) {
            state.cache.emplace(std::move(key), std::move(job.loaded));
        } else {
            state.failed.insert(std::move(key));
        }
    }
}

std::optional<Bytes> Resources::ReadFile(std::string_view path_with_extension) {
    return ReadUnder(TheState().root, path_with_extension);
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
