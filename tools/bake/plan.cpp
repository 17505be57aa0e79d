/*
 * Walks the assets folder and turns its files into a list of jobs without baking anything. Planner
 * goes through the areas and their files in sorted order, picks a kind of job by the end of the
 * file name, and lets a drawing's sidecar expand it into several pictures. Jobs are made in Add,
 * which checks the resource path, refuses a second source for it and computes the fingerprint that
 * Bake compares. A fault in one file becomes an error line and the walk goes on, so one run can
 * report many.
 */
#include "bake/plan.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "bake/sidecar.h"
#include "bake/state.h"
#include "bake/svg.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSidecar = ".bake.json";
constexpr std::string_view kRecipe = ".sound.json";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The text must end with `end`: the length is subtracted unchecked. Callers test the ending first
// or pass the file's own extension.
std::string Strip(std::string text, std::string_view end) {
    return text.substr(0, text.size() - end.size());
}

// Looks at each part of the path, so a file inside a hidden folder is hidden too. The path has to
// be relative to the area, or a dotted folder above the assets would hide everything.
bool Hidden(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(), [](const fs::path& part) {
        const std::string name = part.string();
        return !name.empty() && name[0] == '.';
    });
}

// Names may come from a sidecar and become paths under the output folder, so "../logo" and "/logo"
// are refused while "Splash/logo" passes.
bool ValidResourcePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (const auto& part : fs::path(name)) {
        if (part == "." || part == ".." || part.empty()) return false;
    }
    return true;
}

class Planner {
public:
    explicit Planner(const fs::path& assets) : _assets(assets) {}

    Plan Run() {
        // The plan is moved out here and at the end, so a Planner is good for one Run.
        if (!fs::is_directory(_assets)) return std::move(_plan);
        std::vector<fs::path> areas;
        for (const auto& entry : fs::directory_iterator(_assets)) {
            const std::string name = entry.path().filename().string();
            if (name[0] == '.' || !entry.is_directory()) continue;
            if (std::find(kAreas.begin(), kAreas.end(), name) == kAreas.end()) {
                Error(entry.path(), "not an area of the assets (shell, kitchen, decorator, hub)");
                continue;
            }
            areas.push_back(entry.path());
        }
        // Directories are listed in no fixed order. Sorting here and in Area keeps the order of
        // jobs and errors the same from run to run, and also decides which of two clashing sources
        // is accepted.
        std::sort(areas.begin(), areas.end());
        for (const auto& area : areas) Area(area);
        return std::move(_plan);
    }

private:
    void Area(const fs::path& area) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(area)) {
            if (entry.is_regular_file() && !Hidden(fs::relative(entry.path(), area))) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            try {
                File(area, file);
            } catch (const std::exception& e) {
                Error(file, e.what());
            }
        }
    }

    void File(const fs::path& area, const fs::path& file) {
        const std::string relative = fs::relative(file, area).generic_string();
        const std::string extension = file.extension().string();
        // The two double endings have to be tested before the plain extension: for
        // "logo.bake.json" extension() is just ".json", and the sidecar would be copied out as
        // data. A sidecar makes no job here; Drawing reads it when it reaches "logo.svg".
        if (EndsWith(relative, kSidecar)) {
            if (!fs::exists(Strip(file.string(), kSidecar) + ".svg")) throw std::runtime_error("no drawing beside it");
        } else if (EndsWith(relative, kRecipe)) {
            Add(file, Strip(relative, kRecipe), ".ogg", JobKind::Sound, ReadFile(file));
        } else if (extension == ".svg") {
            Drawing(file, Strip(relative, ".svg"));
        } else if (extension == ".css" || extension == ".md") {
            // Stylesheets serve drawings through their sidecars; notes are for the people who draw.
        } else if (extension == ".scene" || extension == ".template" || extension == ".json" || extension == ".clip" ||
                   extension == ".controller" || extension == ".skeleton") {
            Add(file, Strip(relative, extension), extension, JobKind::Json, ReadFile(file));
        } else {
            Add(file, Strip(relative, extension), extension, JobKind::Copy, ReadFile(file));
        }
    }

    void Drawing(const fs::path& file, const std::string& resource) {
        const std::string svg = ReadFile(file);
        const fs::path sidecar = file.parent_path() / (file.stem().string() + std::string(kSidecar));
        // Without a sidecar a drawing gives one picture named after itself, at scale 1. With one,
        // only the names listed there are made.
        if (!fs::exists(sidecar)) {
            Add(file, resource, ".png", JobKind::Picture, PrepareSvg(svg, "", {}));
            return;
        }
        std::vector<Variant> variants;
        // A sidecar that cannot be expanded costs all outputs of the drawing and is named in the
        // error. Inside the loop below, a fault costs only its own variant.
        try {
            variants = ExpandSidecar(ReadFile(sidecar));
        } catch (const std::exception& e) {
            Error(sidecar, e.what());
            return;
        }
        for (const Variant& variant : variants) {
            try {
                std::string css;
                if (!variant.stylesheet.empty()) {
                    const fs::path path = sidecar.parent_path() / variant.stylesheet;
                    if (!fs::is_regular_file(path)) {
                        Error(sidecar, "output " + variant.name + ": stylesheet " +
                                           variant.stylesheet.generic_string() + " not found");
                        continue;
                    }
                    css = ReadFile(path);
                }
                Add(file, variant.name, ".png", JobKind::Picture, PrepareSvg(svg, css, variant.params), variant.scale);
            } catch (const std::exception& e) {
                Error(file, "output " + variant.name + ": " + e.what());
            }
        }
    }

    void Add(const fs::path& file, const std::string& resource, const std::string& extension, JobKind kind,
             std::string input, double scale = 1) {
        if (!ValidResourcePath(resource)) throw std::runtime_error("\"" + resource + "\" is not a resource path");
        // The name is claimed without its extension and across all areas: "Splash/logo.svg" and
        // "Splash/logo.json" clash although their outputs would differ. The first source keeps the
        // name.
        const auto [known, added] = _sources.emplace(resource, file);
        if (!added) {
            throw std::runtime_error("resource " + resource + " also comes from " + known->second.string());
        }
        Job job{kind, file.string(), resource + extension, std::move(input), scale, {}};
        // Covers what shapes the content; the output path is left out because the state is looked
        // up by that path. It reads job.input, as `input` has been moved from.
        job.fingerprint = Fingerprint()
                              .Add(ToolVersion())
                              .Add(std::to_string(static_cast<int>(kind)))
                              .Add(std::to_string(scale))
                              .Add(job.input)
                              .Hex();
        _plan.jobs.push_back(std::move(job));
    }

    void Error(const fs::path& file, const std::string& message) { _plan.errors.push_back(OneLine(file, message)); }

    fs::path _assets;
    Plan _plan;
    std::map<std::string, fs::path> _sources;  // resource path -> the file it comes from
};

}  // namespace

Plan MakePlan(const std::filesystem::path& assets) {
    return Planner(assets).Run();
}

std::string OneLine(const std::filesystem::path& file, std::string message) {
    // Parser messages can span lines: "bad\ntag\n" becomes "bad tag ", and the loop below drops
    // the last space.
    std::replace(message.begin(), message.end(), '\n', ' ');
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return file.string() + ": " + message;
}

}  // namespace bake
