#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

enum class JobKind {
    Picture,  // SVG text, ready to render
    Sound,    // a sound recipe
    Json,     // JSON text (scenes, templates, data), checked and copied
    Copy,     // any other text, copied as it is
};

/// One output of the resource tree and everything it is made from.
struct Job {
    JobKind kind = JobKind::Copy;
    std::string source;       // the source file as errors name it
    std::string output;       // path in the resource tree, e.g. "Splash/logo.png"
    std::string input;        // the text the output is made from: for a picture, with stylesheet and parameters
    double scale = 1;         // pictures only
    std::string fingerprint;  // of the tool's version and everything above
};

struct Plan {
    std::vector<Job> jobs;
    std::vector<std::string> errors;  // each names its file
};

/// The source areas under the assets folder; resource paths are one namespace across them.
inline const std::vector<std::string> kAreas = {"shell", "kitchen", "decorator", "hub"};

/// Reads the assets folder (missing is empty) into jobs: drawings, expanded by their sidecars, sound recipes,
/// scenes, templates and other text files. Finds the errors that need no baking: a bad sidecar, a missing
/// stylesheet, a parameter left unreplaced, a folder that is no area, two sources for one resource path.
Plan MakePlan(const std::filesystem::path& assets);

/// "file: message" on one line, for the errors of a bake.
std::string OneLine(const std::filesystem::path& file, std::string message);

}  // namespace bake
