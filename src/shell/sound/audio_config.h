#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/registry.h"

// The sound settings, written in the extra settings: clip names and their resources, named sound events, and the
// music of each scene.
namespace ZeluCore {

/// A clip name and the resource path of its clip.
struct AudioClipPath {
    std::string name;
    std::string path;
    static void Describe(engine::Type<AudioClipPath>& type);
};

/// The clip name table.
struct AudioClipPaths {
    std::vector<AudioClipPath> paths;
    static void Describe(engine::Type<AudioClipPaths>& type);
};

/// One step of an event's track.
struct AudioConfig {
    std::string audioClipId;
    float volume = 1;
    float pitch = 1;
    bool forceKeepReference = false;
    static void Describe(engine::Type<AudioConfig>& type);
};

/// One track: each call of its event plays one of its steps.
struct AudioStepConfigCollection {
    std::vector<AudioConfig> stepConfigs;
    static void Describe(engine::Type<AudioStepConfigCollection>& type);
};

/// One event: its tracks play together.
struct AudioSimultaneousConfigCollection {
    std::vector<AudioStepConfigCollection> simultaneousConfigs;
    static void Describe(engine::Type<AudioSimultaneousConfigCollection>& type);
};

/// The music of one scene.
struct BackgroundMusicConfig {
    std::shared_ptr<const engine::audio::Clip> audioClip;
    float volume = 1;
    float pitch = 1;
    static void Describe(engine::Type<BackgroundMusicConfig>& type);
};

/// Event name to event.
using Name_AudioEvent = std::map<std::string, AudioSimultaneousConfigCollection, std::less<>>;
/// Scene name to its music.
using Name_Audio = std::map<std::string, BackgroundMusicConfig, std::less<>>;

}  // namespace ZeluCore
