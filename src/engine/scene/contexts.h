#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Referable;

/// The state of reading one scene or template file: where we are, for error texts, and the references that are
/// resolved once the whole tree exists.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    /// Logs "file: place: message" as an error and marks the read as failed. Reading carries on.
    void Error(std::string_view message);
    bool failed() const { return failed_; }

    /// The current place, as a path of names, for error texts.
    class Place {
    public:
        Place(ReadContext& context, std::string_view step);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        ReadContext& context_;
        std::size_t size_;
    };
    const std::string& place() const { return place_; }

    /// Runs after the tree is built, with the place as it is now. `resolve` finds an object by its path from the
    /// file's roots.
    using Resolver = std::function<Object*(std::string_view path)>;
    void Defer(std::function<void(const Resolver& resolve)> step);
    /// Runs the deferred steps against `resolve`; called once by the reader.
    void ResolveAll(const Resolver& resolve);

    /// Template nesting, bounded against files that include themselves.
    int depth = 0;
    std::vector<std::string> nesting;

private:
    std::string file_;
    std::string place_;
    bool failed_ = false;
    std::vector<std::pair<std::string, std::function<void(const Resolver&)>>> deferred_;
};

/// Maps the objects and components of a copied tree to their copies, so that references inside the tree follow.
class CopyContext {
public:
    void Add(const Referable* original, Referable* copy) { map_[original] = copy; }
    /// The copy of `original`, or `original` itself when it lies outside the copied tree.
    Referable* Map(Referable* original) const;

private:
    std::unordered_map<const Referable*, Referable*> map_;
};

}  // namespace engine
