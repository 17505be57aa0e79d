/*
 * Brings the resource tree in line with the assets. Bake takes the jobs from MakePlan, drops those
 * whose fingerprint matches the saved state and whose file exists, and runs the rest on the pool,
 * one task per output. Tasks update the state, the report and the progress stream under one mutex,
 * and make their outputs outside it. Once RunAll has returned, the calling thread alone removes
 * outputs that no job wants and saves the state.
 */
#include "bake/bake.h"

#include <cstdio>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <stdexcept>

#include "bake/plan.h"
#include "bake/pool.h"
#include "bake/sound.h"
#include "bake/state.h"
#include "bake/svg.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

/// Makes one output at `path` and says what it made, for the progress line.
std::string Make(const Job& job, const fs::path& path) {
    switch (job.kind) {
        case JobKind::Picture: {
            const PictureSize size = RenderSvg(job.input, job.scale, path);
            return std::to_string(size.width) + "x" + std::to_string(size.height);
        }
        case JobKind::Sound: {
            const SoundSummary sound = BakeSound(job.input, path);
            char text[96];
            std::snprintf(text, sizeof text, "%.2f s %s, rms %.1f, peak %.1f dBFS", sound.seconds,
                          sound.channels == 1 ? "mono" : "stereo", sound.loudness.rms, sound.loudness.peak);
            return text;
        }
        case JobKind::Json:
            // The parse is only a check: the text is written as it came, with its layout kept.
            // With these arguments bad JSON gives a discarded value instead of an exception.
            if (nlohmann::ordered_json::parse(job.input, nullptr, false).is_discarded()) {
                throw std::runtime_error("invalid JSON");
            }
            [[fallthrough]];
        case JobKind::Copy:
            WriteFileAtomically(path, job.input);
            return std::to_string(job.input.size()) + " bytes";
    }
    return {};
}

// Climbs from a removed file's folder until it meets the root of the tree or a folder that still
// holds something: removing "Splash/old/logo.png" can take "old" and then "Splash".
void RemoveEmptyFolders(const fs::path& tree, fs::path folder) {
    std::error_code error;
    while (folder != tree && fs::is_directory(folder) && fs::is_empty(folder, error)) {
        fs::remove(folder, error);
        folder = folder.parent_path();
    }
}

}  // namespace

Report Bake(const Options& options) {
    Report report;
    const Plan plan = MakePlan(options.assets);
    report.errors = plan.errors;
    State state = State::Load(options.out);
    // Compared at the end, so that a run that changes nothing leaves the state file alone.
    const State before = state;
    std::mutex lock;

    std::vector<const Job*> pending;
    for (const Job& job : plan.jobs) {
        const auto known = state.outputs.find(job.output);
        if (known != state.outputs.end() && known->second == job.fingerprint && fs::exists(options.out / job.output)) {
            ++report.skipped;
        } else {
            pending.push_back(&job);
        }
    }

    std::vector<std::function<void()>> tasks;
    for (const Job* job : pending) {
        // The job pointer is captured by value because the loop variable moves on. Everything else
        // is captured by reference and outlives the tasks, since RunAll waits for them.
        tasks.emplace_back([&, job] {
            const fs::path path = options.out / job->output;
            // The output is made under a second name in the same folder, "logo.png.part.png" for
            // "logo.png", and renamed when complete, so a failed job leaves the earlier output as
            // it was.
            fs::path part = path;
            part += ".part" + path.extension().string();
            std::string made, failure;
            try {
                fs::create_directories(path.parent_path());
                made = Make(*job, part);
                fs::rename(part, path);
            } catch (const std::exception& e) {
                failure = OneLine(job->source, e.what());
                std::error_code ignored;
                fs::remove(part, ignored);
            }
            const std::scoped_lock guard(lock);
            if (failure.empty()) {
                state.outputs[job->output] = job->fingerprint;
                ++report.baked;
                if (options.progress) {
                    *options.progress << "[" << report.baked << "/" << pending.size() << "] " << job->output << "  "
                                      << made << std::endl;
                }
            } else {
                // Without an entry the job counts as pending in the next run, whatever its
                // fingerprint.
                state.outputs.erase(job->output);
                report.errors.push_back(failure);
            }
        });
    }
    RunAll(tasks, options.jobs ? options.jobs : DefaultThreads());

    // A source that could not be planned has no job, so its earlier output would look unwanted
    // here. Jobs that failed while baking are still in the plan and keep theirs.
    if (plan.errors.empty()) {
        std::set<std::string> wanted;
        for (const Job& job : plan.jobs) wanted.insert(job.output);
        for (auto it = state.outputs.begin(); it != state.outputs.end();) {
            if (wanted.contains(it->first)) {
                ++it;
                continue;
            }
            const fs::path path = options.out / it->first;
            std::error_code ignored;
            fs::remove(path, ignored);
            RemoveEmptyFolders(options.out, path.parent_path());
            if (options.progress) *options.progress << "removed " << it->first << std::endl;
            ++report.removed;
            it = state.outputs.erase(it);
        }
    }
    if (state.outputs != before.outputs || !fs::exists(options.out / State::kFileName)) state.Save(options.out);
    return report;
}

}  // namespace bake
