#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

class Skeleton;

/// One animation on a track: playing, waiting in the track's queue, or fading out under its successor.
class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    int track() const { return track_; }
    bool loop = false;
    /// Multiplies the state's time scale for this entry.
    float timeScale = 1;
    /// Seconds to cross-fade from the entry before it.
    float mixDuration = 0;
    /// Queued: seconds after the previous entry's animation ends (for a looping one, the loop under way) that
    /// this one starts; negative starts earlier. On an empty track: seconds before it starts.
    float delay = 0;

    /// Seconds played, counting every loop.
    float trackTime() const { return track_time_; }
    /// Seconds into the animation: within one loop, and held at the end once a single play is done.
    float AnimationTime() const;
    float mixTime() const { return mix_time_; }

    /// Called when the entry starts, completes a play (each loop), leaves for good, or passes a named event.
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const EventData&)> onEvent;

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    float track_time_ = 0;
    float mix_time_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool fresh_ = true;                        // no time has passed yet: events at 0 are still ahead
    std::shared_ptr<TrackEntry> next_;         // queued after this one
    std::shared_ptr<TrackEntry> mixing_from_;  // fading out under this one
};

/// Plays a skeleton's animations on numbered tracks; higher tracks are applied over lower ones. Each track plays
/// one entry and holds a queue. Replacing an entry cross-fades over its mix duration: the pair's mix if set,
/// else `defaultMix`. `Update` moves time on and raises the callbacks (after its own work, so handlers may set
/// animations); `Apply` poses a skeleton: the setup pose, then each track over the one below.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float defaultMix = 0;
    float timeScale = 1;
    float Mix(const Animation* from, const Animation* to) const;

    /// Replaces the track's entry and empties its queue. An unknown name is an error log and a null result.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// Appends to the track's queue; on an empty track the entry starts after `delay`.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// Fades the track out to the pose beneath it over `mix_duration` seconds.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mix_duration);
    /// Ends the track's entries at once, raising their end callbacks.
    void ClearTrack(int track);
    void ClearTracks();
    /// The track's playing entry, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    void Update(float seconds);
    void Apply(Skeleton& skeleton) const;

    /// Raised for every entry, after the entry's own callback.
    Event<TrackEntry&> OnStart, OnComplete, OnEnd;
    Event<TrackEntry&, const EventData&> OnEvent;

private:
    enum class Kind { Start, Complete, End, Named };
    struct Notice {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const EventData* event = nullptr;
    };

    std::shared_ptr<TrackEntry> Make(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry>& Track(int track);
    void Replace(int track, const std::shared_ptr<TrackEntry>& entry);
    void End(const std::shared_ptr<TrackEntry>& entry);
    void Passed(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    void Advance(std::shared_ptr<TrackEntry>& slot, float seconds);
    /// Raises the notices gathered, and those their handlers cause.
    void Raise();
    void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha, const Animation* newer,
                    float newer_alpha) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Notice> notices_;
    bool raising_ = false;
    Animation empty_;
};

}  // namespace engine::skeleton
