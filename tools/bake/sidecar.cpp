/*
 * Turns a sidecar's JSON text into a flat list of variants. ExpandSidecar checks the shape of each
 * output and gathers its "each" lists as text, then Expand walks their combinations recursively,
 * and Substitute fills the chosen values into the strings. Variants come out in the order of the
 * outputs, and the first error ends the whole expansion with an exception.
 */
#include "bake/sidecar.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace bake {

namespace {

using Json = nlohmann::ordered_json;
using Bindings = std::vector<std::pair<std::string, std::string>>;

// Integers are tested before numbers in general, because is_number holds for both. So 3 gives "3"
// and 0.5 gives "0.5", while booleans, null, lists and objects are refused.
std::string ScalarText(const Json& value, const std::string& where) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number()) return value.dump();
    throw std::runtime_error(where + " must be text or a number");
}

// Bindings apply one after another to the whole text, so a value may itself hold the placeholder
// of a later binding: with a = "{b}" and b = "x", "{a}" ends as "x".
std::string Substitute(std::string text, const Bindings& bindings) {
    for (const auto& [var, value] : bindings) {
        const std::string placeholder = "{" + var + "}";
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            // {{key}} is a parameter of the drawing, not a variable of the sidecar.
            if (at > 0 && text[at - 1] == '{') {
                at += 1;
                continue;
            }
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

// Each level of recursion fixes one list's value, and bindings acts as a stack that is back to its
// former size after every pass. Lists [1, 2] and [x, y] give 1x, 1y, 2x, 2y. With no lists there
// is one variant; an empty list gives none.
void Expand(const Json& output, const std::vector<std::pair<std::string, std::vector<std::string>>>& lists,
            std::size_t depth, Bindings& bindings, std::vector<Variant>& variants) {
    if (depth < lists.size()) {
        for (const auto& value : lists[depth].second) {
            bindings.emplace_back(lists[depth].first, value);
            Expand(output, lists, depth + 1, bindings, variants);
            bindings.pop_back();
        }
        return;
    }
    Variant variant;
    variant.name = Substitute(output.at("name").get<std::string>(), bindings);
    // The contains test must come first: operator[] on a const object requires the key to exist.
    if (output.contains("stylesheet")) variant.stylesheet = Substitute(output["stylesheet"], bindings);
    if (output.contains("params")) {
        for (const auto& [key, value] : output["params"].items()) {
            variant.params[key] = Substitute(ScalarText(value, "params." + key), bindings);
        }
    }
    variant.scale = output.value("scale", 1.0);
    variants.push_back(std::move(variant));
}

}  // namespace

std::vector<Variant> ExpandSidecar(const std::string& text) {
    // With exceptions off, a syntax error comes back as a discarded value, which becomes the
    // runtime_error callers expect.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error("invalid JSON");
    if (!json.is_object() || !json.contains("outputs") || !json["outputs"].is_array()) {
        throw std::runtime_error("a sidecar needs a list \"outputs\"");
    }
    static const std::set<std::string> known{"name", "stylesheet", "params", "each", "scale"};
    std::vector<Variant> variants;
    for (std::size_t i = 0; i < json["outputs"].size(); ++i) {
        const Json& output = json["outputs"][i];
        const std::string where = "outputs[" + std::to_string(i) + "]";
        if (!output.is_object() || !output.contains("name") || !output["name"].is_string()) {
            throw std::runtime_error(where + " needs a \"name\"");
        }
        for (const auto& [key, value] : output.items()) {
            if (!known.contains(key)) throw std::runtime_error(where + ": unknown key \"" + key + "\"");
        }
        if (output.contains("stylesheet") && !output["stylesheet"].is_string()) {
            throw std::runtime_error(where + ".stylesheet must be a path");
        }
        if (output.contains("params") && !output["params"].is_object()) {
            throw std::runtime_error(where + ".params must be an object");
        }
        if (output.contains("scale") && (!output["scale"].is_number() || output["scale"].get<double>() <= 0)) {
            throw std::runtime_error(where + ".scale must be a number above 0");
        }
        // Filled in the order the sidecar writes its keys, which ordered_json preserves; a sorting
        // JSON type would change which list is outermost.
        std::vector<std::pair<std::string, std::vector<std::string>>> lists;
        if (output.contains("each")) {
            if (!output["each"].is_object()) throw std::runtime_error(where + ".each must be an object of lists");
            for (const auto& [var, values] : output["each"].items()) {
                if (!values.is_array()) throw std::runtime_error(where + ".each." + var + " must be a list");
                // This reference holds only until the next emplace_back, which may move the
                // elements of lists.
                auto& list = lists.emplace_back(var, std::vector<std::string>{}).second;
                for (const auto& value : values) list.push_back(ScalarText(value, where + ".each." + var));
            }
        }
        Bindings bindings;
        Expand(output, lists, 0, bindings, variants);
    }
    return variants;
}

}  // namespace bake
