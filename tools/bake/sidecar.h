#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bake {

/// One picture a drawing yields, as its sidecar (name.bake.json) lists it, with every `each` expanded.
struct Variant {
    std::string name;                           // resource path, e.g. "Chefs/Sweet/card"
    std::filesystem::path stylesheet;           // relative to the sidecar; empty for none
    std::map<std::string, std::string> params;  // {{key}} -> value
    double scale = 1;
};

/// Expands a sidecar's outputs: each output with "each" becomes one variant per combination of its lists (the
/// cartesian product, first list outermost), with {var} replaced in name, stylesheet and parameter values.
/// Throws a std::runtime_error for invalid JSON, unknown keys or values of the wrong type.
std::vector<Variant> ExpandSidecar(const std::string& text);

}  // namespace bake
