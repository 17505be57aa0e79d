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

void Resources::Prefetch(const std::vector<std::string>& paths) {
    auto& state = TheState();
    struct Job {
        std::type_index type;
        std::string path;
        const Entry* entry;
        std::shared_ptr<const void> loaded;
    };
    std::vector<Job> jobs;
    for (const auto& loader : state.loaders) {
        const std::type_index type = loader.first;
        const Entry& entry = loader.second;
        if (!entry.anyThread) continue;
        for (const std::string& path : paths) {
            if (state.cache.contains(std::make_pair(type, path)) || !ExistsErased(type, path)) continue;
            if (std::any_of(jobs.begin(), jobs.end(),
                            [&](const Job& job) { return job.type == type && job.path == path; })) {
                continue;
            }
            jobs.push_back({type, path, &entry, nullptr});
        }
    }
    if (jobs.empty()) return;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t at; (at = next++) < jobs.size();) {
            Job& job = jobs[at];
            if (const auto bytes = ReadFile(job.path + job.entry->extension))
                job.loaded = job.entry->load(job.path, *bytes);
        }
    };
    const unsigned helpers = std::min<unsigned>({kPrefetchThreads, std::max(1U, std::thread::hardware_concurrency()),
                                                 static_cast<unsigned>(jobs.size())}) -
                             1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    for (Job& job : jobs) {
        auto key = std::make_pair(job.type, std::move(job.path));
        if (job.loaded) {
            state.cache.emplace(std::move(key), std::move(job.loaded));
        } else {
            state.failed.insert(std::move(key));
        }
    }
}

std::optional<Bytes> Resources::ReadFile(std::string_view path_with_extension) {
    if (!IsSafe(path_with_extension)) return std::nullopt;
    std::ifstream file(TheState().root / path_with_extension, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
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
    UnloadExcept({});
}

void Resources::UnloadExcept(const std::set<std::string>& paths) {
    std::erase_if(TheState().cache, [&paths](const auto& entry) {
        return entry.second.use_count() == 1 && !paths.contains(entry.first.second);
    });
    TheState().failed.clear();
}

}  // namespace engine
