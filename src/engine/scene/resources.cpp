#include "engine/scene/resources.h"

#include <fstream>
#include <map>

namespace engine {
namespace {

struct Entry {
    std::string extension;
    std::function<std::shared_ptr<const void>(std::string_view, const Bytes&)> load;
};

struct State {
    std::filesystem::path root;
    std::map<std::type_index, Entry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> cache;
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
}

const std::filesystem::path& Resources::Root() {
    return TheState().root;
}

void Resources::AddLoaderErased(std::type_index type, std::string extension, ErasedLoader loader) {
    TheState().loaders[type] = {std::move(extension), std::move(loader)};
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
}

}  // namespace engine
