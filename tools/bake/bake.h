#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace bake {

struct Options {
    std::filesystem::path assets;      // the sources, assets/<area>/...
    std::filesystem::path out;         // the resource tree
    unsigned jobs = 0;                 // worker threads; 0 for one per core
    std::ostream* progress = nullptr;  // one line per baked or removed file; none when null
};

struct Report {
    int baked = 0;
    int skipped = 0;                  // unchanged since the last bake
    int removed = 0;                  // outputs whose source is gone
    std::vector<std::string> errors;  // one line each, naming the file

    bool Ok() const { return errors.empty(); }
};

/// Bakes the assets into the resource tree, in parallel and incrementally: an output is made again only when
/// what it is made from or the tool's version changed, or when it is missing. Outputs whose source is gone are
/// deleted, unless some source could not be read. What baked is kept even when other files fail.
Report Bake(const Options& options);

}  // namespace bake
