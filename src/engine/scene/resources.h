#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// The baked resource tree, loaded by resource path: "Splash/logo" names Splash/logo.png, .ogg, .template...
/// as the type asks. Each type has one loader, registered by the module that owns the type. Loaded resources are
/// shared and cached until `Unload`.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path, const Bytes& bytes)>;

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// Readies a cached resource again ahead of its use, on the main thread: a picture that let go of its pixels
    /// starts decoding them.
    template <class T>
    using Refresher = std::function<void(const T& resource)>;

    /// `extension` includes the dot. A later loader for the same type replaces the earlier. A loader that touches
    /// nothing but its bytes and the files it reads with `ReadFile` (a decoder) may say `anyThread`, so that
    /// `Prefetch` runs it on other threads; its `refresh`, when given, is called for what a prefetch names that is
    /// cached already.
    template <class T>
    static void AddLoader(std::string extension, Loader<T> loader, bool anyThread = false, Refresher<T> refresh = {}) {
        AddLoaderErased(
            typeid(T), std::move(extension),
            [loader = std::move(loader)](std::string_view path, const Bytes& bytes) {
                return std::shared_ptr<const void>(loader(path, bytes));
            },
            anyThread,
            refresh ? ErasedRefresher([refresh = std::move(refresh)](const void* resource) {
                refresh(*static_cast<const T*>(resource));
            })
                    : ErasedRefresher());
    }

    /// Loads, several at once on other threads, whatever of `paths` a loader that may run there has a file for and
    /// nothing has loaded (or failed to load) yet; the rest is passed over. Meant for what a scene is about to load
    /// one by one.
    static void Prefetch(const std::vector<std::string>& paths);

    /// A prefetch that goes on behind the caller's back: the loaders run on the engine's workers while the main
    /// thread carries on, and what they made joins the cache when it is kept. Dropping one unkept throws its work
    /// away: loaders not begun never run, and what the others make is let go.
    class Batch;
    /// Starts prefetching `paths` as `Prefetch` would, and returns at once. Its loaders are told that nobody waits
    /// for them (`LoadingAhead`), so that they finish their work there rather than leave some for later.
    static std::shared_ptr<Batch> StartPrefetch(const std::vector<std::string>& paths);
    /// Whether its loaders are all done, so that keeping it won't wait.
    static bool IsDone(const Batch& batch);
    /// Waits for its loaders, doing those no worker has begun, then caches what they made. Only the first call does
    /// anything.
    static void Keep(Batch& batch);
    /// True inside a loader run by `StartPrefetch`, on its worker.
    static bool LoadingAhead();

    /// The resource, or null when it is missing or its loader fails (the loader logs why). Nothing is logged for
    /// a missing file: callers decide whether that is an error.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path));
    }

    template <class T>
    static bool Exists(std::string_view path) {
        return ExistsErased(typeid(T), path);
    }

    /// The file behind a path with its extension, as bytes; nothing when missing or unreadable. A loader that a
    /// prefetch runs reads from the tree the prefetch began in, and may do so on any thread.
    static std::optional<Bytes> ReadFile(std::string_view path_with_extension);

    /// Drops every cached resource that nothing else holds.
    static void Unload();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(std::string_view, const Bytes&)>;
    using ErasedRefresher = std::function<void(const void*)>;
    static void AddLoaderErased(std::type_index type, std::string extension, ErasedLoader loader, bool anyThread,
                                ErasedRefresher refresh);
    static std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view path);
    static bool ExistsErased(std::type_index type, std::string_view path);
};

}  // namespace engine
