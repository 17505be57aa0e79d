/*
 * Keeps one music source and switches its clip as scenes load. AddAudio fills a table by scene
 * name, the sceneLoaded listener looks the new scene up in it, and both LoadBackgroundMusic forms
 * end in PlayBackgroundMusicIfNeeded.
 */
#include "shell/sound/background_music.h"

#include "engine/scene/world.h"
#include "shell/singleton.h"
#include "shell/sound/sound_manager.h"

namespace ZeluCore {

void BackgroundMusic::OnCreated() {
    // A refused copy has to leave before Listen, or it would answer scene loads as well.
    if (!ClaimSingleton(instance, *this)) return;
    auto* own = object().Get<engine::AudioSource>();
    _audioSource = own ? own : &object().Add<engine::AudioSource>();
    Listen(engine::World::Current().scenes().sceneLoaded,
           [this](engine::Scene& scene, engine::LoadMode) { LoadBackgroundMusic(scene); });
}

void BackgroundMusic::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

void BackgroundMusic::AddAudio(const Name_Audio& musics) {
    // A scene listed again takes the later music. This only fills the table; nothing starts until
    // a load or a direct call.
    for (const auto& [scene, music] : musics) _bgMusics.insert_or_assign(scene, music);
}

void BackgroundMusic::LoadBackgroundMusic(const engine::Scene& scene) {
    const auto found = _bgMusics.find(scene.name());
    if (found == _bgMusics.end()) return;
    PlayBackgroundMusicIfNeeded(found->second.audioClip, found->second.volume, found->second.pitch);
}

void BackgroundMusic::LoadBackgroundMusic(std::string_view clipName, float volume, float pitch) {
    if (!SoundManager::instance) return;
    PlayBackgroundMusicIfNeeded(SoundManager::instance->GetAudioClip(clipName), volume, pitch);
}

void BackgroundMusic::PlayBackgroundMusicIfNeeded(const std::shared_ptr<const engine::audio::Clip>& clip, float volume,
                                                  float pitch) {
    engine::AudioSource* source = _audioSource.Get();
    // A null clip, as from an unknown name, leaves the current music alone.
    if (!source || !clip || source->clip == clip) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

void BackgroundMusic::SetMute(bool mute) {
    if (auto* source = _audioSource.Get()) source->SetMute(mute);
}

}  // namespace ZeluCore
