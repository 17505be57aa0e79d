/*
 * Switches between the home loop and the restaurant ambience as scenes load, each on its own
 * channel. The single instance listens to sceneLoaded and starts or stops the RandomPlayBgSound
 * routine, whose handle is kept in ambience_. A scene with a name not listed changes nothing, so
 * the current sound carries on.
 */
#include "kitchen/game/random_bg_music_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/sound.h"

namespace kitchen {

void RandomBGMusicManager::Describe(engine::Type<RandomBGMusicManager>& /*type*/) {}

void RandomBGMusicManager::OnCreated() {
    if (instance && instance != this) {
        engine::Destroy(object());
        return;
    }
    instance = this;
    auto& scenes = engine::World::Current().scenes();
    Listen(scenes.sceneLoaded, [this](engine::Scene& scene, engine::LoadMode) { OnSceneLoaded(scene); });
    if (!object().parent()) scenes.KeepAcrossLoads(object());
}

void RandomBGMusicManager::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void RandomBGMusicManager::OnSceneLoaded(engine::Scene& scene) {
    const std::string& name = scene.name();
    if (name == "PreparationPhaseOne" || name == "BackgroundMaker") {
        if (sound::IsPlaying(kHomeChannel)) sound::Stop(kHomeChannel);
        // Without this, each further load of these scenes would add another routine playing on the
        // same channel.
        StopRoutine(ambience_);
        ambience_ = StartRoutine(RandomPlayBgSound());
    } else if (name == "Home" || name == "Select") {
        // Both stops are needed: a routine left running would soon start another clip, and a clip
        // left alone would play on to its end.
        StopRoutine(ambience_);
        if (sound::IsPlaying(kAmbienceChannel)) sound::Stop(kAmbienceChannel);
        // The check lets the loop run on unbroken between Home and Select.
        if (!sound::IsPlaying(kHomeChannel)) sound::Play("Pizza Home Screen Loop", kVolume, 1, kHomeChannel, true);
    }
}

engine::Routine RandomBGMusicManager::RandomPlayBgSound() {
    while (true) {
        bgMusicKey_ = engine::World::Current().RandomRange(0, 2) == 0 ? "Restaurant FX 1" : "Restaurant FX 2";
        sound::Play(bgMusicKey_, kVolume, 1, kAmbienceChannel);
        // Wakes just before the clip ends, after 9.98 s for one of 10 s, so that no gap is heard
        // before the next.
        co_await engine::Seconds(sound::Length(bgMusicKey_) - 0.02F);
    }
}

}  // namespace kitchen
