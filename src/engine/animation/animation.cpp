/*
 * Advances an object's clips once per frame, blends their poses and fires the events they passed.
 * The public clip fields may change between calls, so SyncStates rebuilds the private states from
 * them before a lookup by name and before each step. Play and CrossFade only mark states and
 * register the component; the movement happens in Advance, where fades run out and finished clips
 * are rewound.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine::animation {
namespace {

// Frames add up 1/60 s at a time: a weight within a hair of an end has reached it.
float Settled(float weight) {
    constexpr float kSlack = 1e-4F;
    if (weight < kSlack) return 0;
    return weight > 1 - kSlack ? 1 : weight;
}

}  // namespace

void AnimationState::SetTime(double seconds) {
    time_ = seconds;
    at_start_ = true;
}

float AnimationState::normalizedTime() const {
    return length() > 0 ? static_cast<float>(time_ / length()) : 0;
}

void AnimationState::SetNormalizedTime(float fraction) {
    SetTime(static_cast<double>(fraction) * length());
}

void Animation::Describe(Type<Animation>& type) {
    type.Field("clip", &Self::clip)
        .Field("clips", &Self::clips)
        .Field("playAutomatically", &Self::playAutomatically)
        .Method("Play", &Self::PlayNamed)
        .Method("Stop", &Self::StopAll);
}

void Animation::SyncStates() {
    std::vector<std::shared_ptr<const Clip>> wanted;
    if (clip) wanted.push_back(clip);
    for (const auto& other : clips) {
        if (other && std::find(wanted.begin(), wanted.end(), other) == wanted.end()) wanted.push_back(other);
    }
    const bool same = wanted.size() == states_.size() &&
                      std::equal(wanted.begin(), wanted.end(), states_.begin(),
                                 [](const auto& c, const auto& state) { return c == state->clip_; });
    if (same) return;
    std::vector<std::unique_ptr<AnimationState>> made;
    for (const auto& c : wanted) {
        // States are matched by clip and moved, so a clip that stays keeps its time and weight.
        // Moved entries become null, hence the check: going from clips A, B to B, C takes B first
        // and then meets its empty slot while looking for C.
        auto kept = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s && s->clip_ == c; });
        made.push_back(kept != states_.end() ? std::move(*kept) : std::make_unique<AnimationState>(c));
    }
    states_ = std::move(made);
}

AnimationState* Animation::State(std::string_view name) {
    SyncStates();
    for (const auto& state : states_) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

bool Animation::Play() {
    return clip && Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    auto* wanted = State(name);
    if (!wanted) {
        log::Error("Animation on [" + object().Path() + "] has no clip [" + std::string(name) + "]");
        return false;
    }
    for (const auto& state : states_) {
        if (state.get() != wanted && state->playing_) Rewind(*state);
    }
    if (!wanted->playing_) {
        wanted->playing_ = true;
        wanted->at_start_ = true;
    }
    Systems::Get().AddPlayer(*this);
    return true;
}

bool Animation::CrossFade(std::string_view name, float seconds) {
    auto* wanted = State(name);
    if (!wanted || seconds <= 0) return Play(name);
    const bool others = std::any_of(states_.begin(), states_.end(),
                                    [&](const auto& state) { return state.get() != wanted && state->playing_; });
    if (!others) return Play(name);
    for (const auto& state : states_) {
        // Rates are weight per second: a fade of 0.5 s gives -2 here and +2 below, so a weight of
        // 1 takes half a second to reach 0.
        if (state.get() != wanted && state->playing_) state->fade_ = -1 / seconds;
    }
    // A clip that is already playing, perhaps on its way out, keeps its weight and fades in from
    // there instead of dropping to 0.
    if (!wanted->playing_) {
        wanted->playing_ = true;
        wanted->at_start_ = true;
        wanted->weight_ = 0;
    }
    wanted->fade_ = 1 / seconds;
    Systems::Get().AddPlayer(*this);
    return true;
}

void Animation::Rewind(AnimationState& state) {
    state.playing_ = false;
    state.SetTime(0);
    // Full weight and no fade are restored because Play sets neither; a clip stopped by a fade
    // would otherwise start again at weight 0.
    state.weight_ = 1;
    state.fade_ = 0;
}

void Animation::Stop() {
    for (const auto& state : states_) Rewind(*state);
}

void Animation::Stop(std::string_view name) {
    if (auto* state = State(name)) Rewind(*state);
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->playing_; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& state) { return state->playing_ && state->name() == name; });
}

void Animation::OnEnabled() {
    Systems::Get().AddPlayer(*this);
    if (playAutomatically && clip) Play();
}

void Animation::Advance(double seconds) {
    SyncStates();
    std::vector<DueEvent> due;
    Pose pose;
    for (const auto& state : states_) {
        if (!state->playing_) continue;
        const double from = state->time_;
        double to = from + seconds * std::max(state->speed, 0.0F);
        // A clip that plays once is cut at its end: at 0.99 s of a 1 s clip, a step of 1/60 s
        // would give about 1.007 and becomes 1. The end pose is added before the rewind below.
        const bool ends = state->wrap == WrapMode::Once && to + kTimeSlack >= state->length();
        if (ends) to = state->length();
        for (const auto* event : PassedEvents(state->clip(), state->wrap, from, to, state->at_start_)) {
            due.push_back({state->clip_, event});
        }
        state->time_ = to;
        state->at_start_ = false;
        state->weight_ = Settled(state->weight_ + state->fade_ * static_cast<float>(seconds));
        if (state->weight_ > 0)
            pose.Add(state->clip(), object(), state->clip().LocalTime(to, state->wrap), state->weight_);
        if (state->weight_ >= 1 && state->fade_ > 0) state->fade_ = 0;
        // The sign of the fade matters: a clip just starting to fade in can also have weight 0 and
        // must go on.
        if (ends || (state->weight_ <= 0 && state->fade_ < 0)) Rewind(*state);
    }
    pose.Apply();
    // Fired last because a handler may call Play or Stop, which would change the states while the
    // loop walks them.
    FireAll(due, *this);
}

}  // namespace engine::animation
