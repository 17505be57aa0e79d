/*
 * Builds the logo from separate parts with tweens timed against a sound. SetAnimation picks the
 * scale for the screen and starts Assemble, a routine that waits between cues while the tweens it
 * started run on beside it. SetEmptyAnimation stops the routine and has Rest put the parts at full
 * size. The routine's handle is shared by both, so a new start ends the one before.
 */
#include "shell/splash/zelu_logo.h"

#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/log.h"

namespace ZeluCore {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

// The timeline, in seconds from the start, set against the logo sound: a buzz up to 0.8 s, then "e", then "lu".
constexpr float kBadgePop = 0.5F;
constexpr float kZFallStart = 0.2F;
constexpr float kFall = 0.3F;
constexpr float kDropHeight = 700;
constexpr float kVoiceE = 0.95F;
constexpr float kVoiceLu = 1.25F;
constexpr float kHopHeight = 160;

/// A landing: a quick squash about the foot, then an overshooting settle.
void Squash(engine::Object& part) {
    // Wider and lower first, 1.25 by 0.72, then back to 1. The second tween starts from the
    // callback so that the two don't drive the scale at once.
    Tween(part).Scale(Vec3(1.25F, 0.72F, 1)).Over(0.07F).With(Ease::OutQuad).Then([&part] {
        Tween(part).Scale(1).Over(0.45F).With(Ease::OutElastic);
    });
}

/// Gentle breathing, each part a little out of step with the one before.
void Breathe(engine::Object& part, float delay) {
    // The part narrows to 0.97 as it stretches to 1.05, and the yoyo loop brings it back the same
    // way.
    Tween(part)
        .Scale(Vec3(0.97F, 1.05F, 1))
        .Over(0.9F)
        .Delay(delay)
        .With(Ease::InOutSine)
        .Loop(-1, engine::LoopMode::Yoyo);
}

}  // namespace

void ZeluLogo::Describe(engine::Type<ZeluLogo>& type) {
    type.Field("badge", &Self::badge)
        .Field("letters", &Self::letters)
        .Field("smile", &Self::smile)
        .Field("sparkles", &Self::sparkles)
        .Field("landscapeScale", &Self::landscapeScale)
        .Field("portraitScale", &Self::portraitScale)
        .Field("popSound", &Self::popSound)
        .Field("landSound", &Self::landSound);
}

void ZeluLogo::Sound(const std::string& clip) const {
    // An empty name is skipped here because SoundManager would log it as an error; leaving a sound
    // field empty thus mutes that cue.
    if (SoundManager::instance && !clip.empty()) SoundManager::instance->Play(clip);
}

void ZeluLogo::SetAnimation(const std::string& name) {
    // Only the two known names start anything; any other is logged and leaves the logo at rest.
    if (name != kLandscape && name != kPortrait) {
        Utils::SystemLogError("ZeluLogo: no animation[" + name + "]");
        SetEmptyAnimation();
        return;
    }
    // Without this, an earlier Assemble would go on starting tweens on the same parts.
    StopRoutine(playing_);
    animation_ = name;
    // The screen's scale goes on the logo's own transform, leaving the scales of the parts free
    // for the tweens.
    transform().SetLocalScale(Vec3(name == kLandscape ? landscapeScale : portraitScale));
    playing_ = StartRoutine(Assemble());
}

void ZeluLogo::SetEmptyAnimation() {
    // The routine stops before Rest, or its next cue would set the parts moving again.
    StopRoutine(playing_);
    animation_.clear();
    Rest();
}

void ZeluLogo::Rest() {
    const auto settle = [](const engine::Ref<engine::Object>& part) {
        if (!part) return;
        // Tweens stop before the values are set, since a running one would overwrite them.
        engine::StopTweens(*part);
        part->transform().SetLocalScale(Vec3(1));
        part->transform().SetLocalEulerAngles(Vec3(0));
    };
    settle(badge);
    settle(smile);
    for (const auto& part : letters) settle(part);
    for (const auto& part : sparkles) settle(part);
}

engine::Routine ZeluLogo::Assemble() {
    // Everything starts out of sight: folded to nothing, the letters above their places.
    std::vector<float> ground;
    for (const auto& letter : letters) {
        // Remembers each letter's resting height, at the same index as the letter, before any
        // tween moves it. The drop and the hops below both return to it.
        ground.push_back(letter->transform().localPosition().y);
        letter->transform().SetLocalScale(Vec3(0));
    }
    if (badge) badge->transform().SetLocalScale(Vec3(0));
    // Folded in width only, so the smile later opens sideways.
    if (smile) smile->transform().SetLocalScale(Vec3(0, 1, 1));
    for (const auto& sparkle : sparkles) sparkle->transform().SetLocalScale(Vec3(0));

    if (badge) {
        Sound(popSound);
        Tween(*badge).Scale(1).Over(kBadgePop).With(Ease::OutBack);
    }
    // The badge tween takes 0.5 s but the wait is 0.2 s, so the Z starts falling while the badge
    // still grows.
    co_await engine::Seconds(kZFallStart);

    // The Z drops from above, lands with a squash and buzzes along with the sound.
    if (!letters.empty() && letters[0]) {
        engine::Object& z = *letters[0];
        z.transform().SetLocalScale(Vec3(1));
        // With a ground of 40 the Z starts at 740 and reaches 40 after 0.3 s, at 0.5 s on the
        // timeline. The shake waits 0.1 s and lasts 0.35 s, ending at 0.95 s, just as the "e" is
        // due.
        Tween(z).MoveLocalY(ground[0]).From(ground[0] + kDropHeight).Over(kFall).With(Ease::InQuad).Then([this, &z] {
            Sound(landSound);
            Squash(z);
            Tween(z).ShakeRotation(Vec3(0, 0, 7)).Over(0.35F).Delay(0.1F);
        });
    }
    // The waits add up: 0.2 s are already spent, so 0.75 s more lead to 0.95 s.
    co_await engine::Seconds(kVoiceE - kZFallStart);

    // e, l and u hop in as the voice sings them.
    const float hops[] = {0, kVoiceE, kVoiceLu - 0.05F, kVoiceLu + 0.08F};
    float now = kVoiceE;
    // Starts at 1 because the Z has had its entrance; the first entry of hops only keeps the
    // indexes aligned. The hops begin at 0.95, 1.2 and 1.33 s, so the waits are none, 0.25 s and
    // 0.13 s.
    for (std::size_t i = 1; i < letters.size() && i < std::size(hops); ++i) {
        if (hops[i] > now) {
            co_await engine::Seconds(hops[i] - now);
            now = hops[i];
        }
        engine::Object& letter = *letters[i];
        const float y = ground[i];
        Tween(letter).Scale(1).Over(0.18F).With(Ease::OutQuad);
        // The height is captured by value because it is a local of this loop step, while letter
        // refers to the scene object itself. Up and down take 0.16 s each, then the landing squash
        // follows.
        Tween(letter).MoveLocalY(y + kHopHeight).From(y).Over(0.16F).With(Ease::OutQuad).Then([&letter, y] {
            Tween(letter).MoveLocalY(y).Over(0.16F).With(Ease::InQuad).Then([&letter] { Squash(letter); });
        });
    }
    co_await engine::Seconds(0.3F);

    if (smile) Tween(*smile).Scale(1).Over(0.45F).With(Ease::OutBack);
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        engine::Object& sparkle = *sparkles[i];
        // Each sparkle starts 0.15 s after the one before, the third at 0.3 s. Twinkling between 1
        // and 0.75 waits for the pop to end, as both drive the scale.
        Tween(sparkle).Scale(1).Over(0.4F).Delay(0.15F * static_cast<float>(i)).With(Ease::OutBack).Then([&sparkle] {
            Tween(sparkle).Scale(0.75F).Over(0.6F).With(Ease::InOutSine).Loop(-1, engine::LoopMode::Yoyo);
        });
        // Even and odd sparkles turn opposite ways, one turn in 4 s.
        Tween(sparkle).RotateZ(i % 2 ? -360.0F : 360.0F).Over(4).With(Ease::Linear).Loop(-1);
    }
    // Lets the landings finish before breathing takes over the scale. With four letters the last
    // lands at 1.65 s and settles by 2.17 s, while breathing starts at 2.53 s.
    co_await engine::Seconds(0.9F);

    // The delays run 0, 0.18, 0.36 s and so on, which sends the breathing through the word as a
    // wave.
    for (std::size_t i = 0; i < letters.size(); ++i) Breathe(*letters[i], 0.18F * static_cast<float>(i));
}

}  // namespace ZeluCore
