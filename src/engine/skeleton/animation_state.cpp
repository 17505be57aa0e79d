/*
 * Plays skeleton animations on numbered tracks, with queues and fades between entries. `Update`
 * moves the clocks, starts queued entries and collects notices; the handlers are called by `Raise`
 * only after that, so they can change tracks without disturbing the loop over them. An entry holds
 * the one it fades out from in `mixing_from_` and the one queued after it in `next_`. `Apply`
 * leaves the playback untouched and builds the pose from the clocks, laying the tracks over the
 * setup pose in index order.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {
namespace {

// Bounds the work of one update that jumps over many loops of a short animation.
constexpr int kMaxLoopsPerUpdate = 1000;

}  // namespace

// A loop wraps, so 2.5 s into a 1 s animation shows its pose at 0.5 s; any other animation holds
// its last pose once it is over.
float TrackEntry::AnimationTime() const {
    const float duration = animation_->duration;
    if (duration <= 0) return 0;
    if (loop) return std::fmod(track_time_, duration);
    return std::min(track_time_, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    empty_.name = "<empty>";
    defaultMix = data_->defaultMix;
}

// The first listed pair that matches by name wins, and the direction counts: a fade from one
// animation to another says nothing of the way back.
float AnimationState::Mix(const Animation* from, const Animation* to) const {
    if (!from || !to) return defaultMix;
    for (const auto& mix : data_->mixes) {
        if (mix.from == from->name && mix.to == to->name) return mix.duration;
    }
    return defaultMix;
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, std::string_view name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        log::Error("Skeleton [" + data_->path + "] has no animation [" + std::string(name) + "]");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    // A plain pointer into the skeleton data, which `data_` keeps alive for as long as this state
    // exists.
    entry->animation_ = animation;
    entry->track_ = track;
    entry->loop = loop;
    return entry;
}

// Grows the list on demand and takes a negative number as track 0. Growth may move the slots, so
// the returned reference holds only until the next call.
std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
    const auto index = static_cast<std::size_t>(std::max(track, 0));
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    return tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < tracks_.size() ? tracks_[track] : nullptr;
}

void AnimationState::Replace(int track, const std::shared_ptr<TrackEntry>& entry) {
    auto& slot = Track(track);
    std::shared_ptr<TrackEntry> current = slot;
    if (current) {
        // Whatever was queued behind the replaced entry is dropped with it.
        current->next_.reset();
        // One that never started is dropped; one that played fades out under the new entry.
        if (!current->started_) current = current->mixing_from_;
    }
    entry->mixDuration = current ? Mix(current->animation_, entry->animation_) : 0;
    entry->mixing_from_ = current;
    entry->started_ = false;
    slot = entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = Make(track, name, loop);
    if (entry) Replace(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mix_duration) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = &empty_;
    entry->track_ = track;
    Replace(track, entry);
    // Set after `Replace`, which would otherwise overwrite it with the duration found by `Mix`.
    entry->mixDuration = mix_duration;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = Make(track, name, loop);
    if (!entry) return nullptr;
    entry->delay = delay;
    auto& slot = Track(track);
    // On an empty track the delay is a wait from now, counted down by `Advance`. Behind another
    // entry it counts from the end of that entry's play, and a negative one switches early.
    if (!slot) {
        slot = entry;
        return entry;
    }
    TrackEntry* last = slot.get();
    while (last->next_) last = last->next_.get();
    entry->mixDuration = Mix(last->animation_, entry->animation_);
    last->next_ = entry;
    return entry;
}

// Ends an entry and then those it was still fading from, newest first. `ended_` makes a second
// call do nothing, and an entry that never started raises no notice.
void AnimationState::End(const std::shared_ptr<TrackEntry>& entry) {
    if (!entry || entry->ended_) return;
    entry->ended_ = true;
    if (entry->started_) notices_.push_back({Kind::End, entry});
    End(entry->mixing_from_);
    entry->mixing_from_.reset();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    End(tracks_[track]);
    tracks_[track].reset();
    Raise();
}

void AnimationState::ClearTracks() {
    // Goes by index and reads the size on each turn, because the handlers `ClearTrack` calls may
    // add tracks.
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Collects the events and completions in the span after `from` up to and including `to`, so that
// spans that follow on from each other neither miss a moment nor report it twice.
void AnimationState::Passed(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    if (entry->fresh_) {
        // The first span starts below zero, so that events at time 0 are included and an animation
        // of zero length completes.
        from = -1;
        entry->fresh_ = false;
    }
    if (to <= from) return;
    const Animation& animation = *entry->animation_;
    const float duration = animation.duration;
    if (!entry->loop || duration <= 0) {
        for (const auto& event : animation.events) {
            if (event.time > from && event.time <= to && event.time <= duration) {
                notices_.push_back({Kind::Named, entry, &event.data});
            }
        }
        if (duration > from && duration <= to) notices_.push_back({Kind::Complete, entry});
        return;
    }
    // With a duration of 2, a span from 1.5 to 4.5 visits loops 0 to 2 and reports completions at
    // 2 and 4; the one at 6 lies outside.
    const int first = static_cast<int>(std::floor(std::max(from, 0.0F) / duration));
    const int last = std::min(static_cast<int>(std::floor(to / duration)), first + kMaxLoopsPerUpdate);
    for (int k = first; k <= last; ++k) {
        const float start = static_cast<float>(k) * duration;
        for (const auto& event : animation.events) {
            const float at = start + std::min(event.time, duration);
            if (at > from && at <= to) notices_.push_back({Kind::Named, entry, &event.data});
        }
        const float end = start + duration;
        if (end > from && end <= to) notices_.push_back({Kind::Complete, entry});
    }
}

void AnimationState::Advance(std::shared_ptr<TrackEntry>& slot, float seconds) {
    // A copy that keeps the entry alive when `slot` is handed to the next one below.
    const std::shared_ptr<TrackEntry> entry = slot;
    if (!entry) return;
    if (!entry->started_) {
        // An entry that fades from another starts at once, whatever its delay.
        if (entry->delay > 0 && !entry->mixing_from_) {
            entry->delay -= seconds;
            if (entry->delay > 0) return;
            // The time left over from the wait is played: a delay of 0.1 and a step of 0.25 leave
            // 0.15.
            seconds = -entry->delay;
            entry->delay = 0;
        }
        entry->started_ = true;
        notices_.push_back({Kind::Start, entry});
    }
    if (auto& from = entry->mixing_from_) {
        from->track_time_ += seconds * from->timeScale;
        entry->mix_time_ += seconds;
        if (entry->mix_time_ >= entry->mixDuration) End(from);
    }
    const float before = entry->track_time_;
    // Taken before the switch, to turn track time back into update time below.
    const float scale = entry->timeScale;
    entry->track_time_ += seconds * scale;
    if (const auto next = entry->next_) {
        // A looping entry hands over at the end of the loop under way.
        const float duration = entry->animation_->duration;
        float end = duration;
        // At 2.3 s into a 1 s loop the end is 3; the lower bound of one duration makes an entry at
        // time 0 play through once.
        if (entry->loop && duration > 0) end = std::max(duration, std::ceil(before / duration) * duration);
        const float switch_at = end + next->delay;
        if (entry->track_time_ >= switch_at) {
            Passed(entry, before, switch_at);
            // With a scale of 2, a step of 0.2 from 0.9 reaches 1.3; if the switch is at 1, the
            // overshoot of 0.3 is 0.15 s for the next entry.
            const float left = scale > 0 ? (entry->track_time_ - switch_at) / scale : 0;
            // Set back to the switch, because the call below moves a fading entry on by the time
            // left; without this it would be counted twice.
            entry->track_time_ = std::max(before, switch_at);
            entry->next_.reset();
            slot = next;
            // The delay is already part of `switch_at`; left unstarted, an entry without a fade
            // would wait for it again.
            next->started_ = true;
            notices_.push_back({Kind::Start, next});
            if (next->mixDuration > 0) {
                next->mixing_from_ = entry;
            } else {
                End(entry);
            }
            Advance(slot, left);
            return;
        }
    }
    Passed(entry, before, entry->track_time_);
}

void AnimationState::Update(float seconds) {
    for (auto& slot : tracks_) Advance(slot, seconds * timeScale);
    Raise();
}

void AnimationState::Raise() {
    // Handlers may call back into methods that raise; their notices join the queue and keep their
    // order.
    if (raising_) return;  // a handler's own changes are raised by the loop below
    raising_ = true;
    // Clears the flag even when a handler throws, or no notice would ever be raised again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{raising_};
    while (!notices_.empty()) {
        // Each notice shares ownership of its entry, so a handler may clear the track while the
        // entry's notices are still to come.
        auto notices = std::move(notices_);
        notices_.clear();
        for (auto& notice : notices) {
            TrackEntry& entry = *notice.entry;
            switch (notice.kind) {
                case Kind::Start:
                    if (entry.onStart) entry.onStart(entry);
                    OnStart(entry);
                    break;
                case Kind::Complete:
                    if (entry.onComplete) entry.onComplete(entry);
                    OnComplete(entry);
                    break;
                case Kind::End:
                    if (entry.onEnd) entry.onEnd(entry);
                    OnEnd(entry);
                    break;
                case Kind::Named:
                    if (entry.onEvent) entry.onEvent(entry, *notice.event);
                    OnEvent(entry, *notice.event);
                    break;
            }
        }
    }
}

// Older entries are applied first. At 0.1 s into a 0.4 s fade, `mix` is 0.25: the entry behind
// gets 0.75, then this one 0.25 of its own strength. Both weights go to `Apply` along with the
// animation that comes on top.
void AnimationState::ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha, const Animation* newer,
                                float newer_alpha) const {
    float mix = 1;
    if (entry.mixing_from_) {
        mix = entry.mixDuration > 0 ? Clamp01(entry.mix_time_ / entry.mixDuration) : 1;
        ApplyEntry(*entry.mixing_from_, skeleton, 1 - mix, entry.animation_, 1);
    }
    entry.animation_->Apply(skeleton, entry.AnimationTime(), alpha * mix, newer, newer_alpha * mix);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // The pose is the setup pose with the tracks over it, so that what an animation changed goes back once it
    // has faded out.
    skeleton.SetToSetupPose();
    for (const auto& entry : tracks_) {
        // An entry still waiting out its delay shows nothing. One set without a delay already
        // shows its first pose, or the fade's start, before the next update.
        if (!entry || (!entry->started_ && entry->delay > 0 && !entry->mixing_from_)) continue;
        ApplyEntry(*entry, skeleton, 1, nullptr, 1);
    }
}

}  // namespace engine::skeleton
