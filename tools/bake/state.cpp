#include "bake/state.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace bake {

namespace {
constexpr unsigned long long kFnvPrime = 1099511628211ull;
}

Fingerprint& Fingerprint::Add(std::string_view bytes) {
    // Length first, so that ("ab", "c") and ("a", "bc") differ.
    const std::string length = std::to_string(bytes.size()) + ":";
    for (std::string_view part : {std::string_view(length), bytes}) {
        for (unsigned char c : part) {
            _value ^= c;
            _value *= kFnvPrime;
        }
    }
    return *this;
}

std::string Fingerprint::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", _value);
    return text;
}

const std::string& ToolVersion() {
    static const std::string version = [] {
        std::string program;
        try {
            program = ReadFile("/proc/self/exe");
        } catch (const std::exception&) {
            // Without its own file the tool still bakes; it cannot tell a rebuilt self from the last one.
        }
        return "zelu-bake " + Fingerprint().Add(program).Hex();
    }();
    return version;
}

State State::Load(const std::filesystem::path& tree) {
    State state;
    std::ifstream in(tree / kFileName);
    if (!in) return state;
    const auto json = nlohmann::ordered_json::parse(in, nullptr, false);
    // Entries of an older tool stay: their fingerprints differ, so they bake again, and they still tell which
    // outputs to delete once their source is gone.
    if (!json.is_object() || !json.contains("outputs") || !json["outputs"].is_object()) return state;
    for (const auto& [output, fingerprint] : json["outputs"].items()) {
        if (fingerprint.is_string()) state.outputs[output] = fingerprint.get<std::string>();
    }
    return state;
}

void State::Save(const std::filesystem::path& tree) const {
    nlohmann::ordered_json json;
    json["version"] = ToolVersion();
    json["outputs"] = nlohmann::ordered_json::object();
    for (const auto& [output, fingerprint] : outputs) json["outputs"][output] = fingerprint;
    WriteFileAtomically(tree / kFileName, json.dump(1) + "\n");
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bake
