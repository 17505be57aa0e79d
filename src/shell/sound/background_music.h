#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "shell/sound/audio_config.h"

namespace ZeluCore {

/// Plays the music of each scene on its own source (looping and the like come from its template). Entering a
/// scene with music starts it unless the same clip already plays; a scene without music leaves it running.
class BackgroundMusic : public engine::Extends<BackgroundMusic, engine::Component> {
public:
    static inline BackgroundMusic* instance = nullptr;

    void AddAudio(const Name_Audio& musics);
    void LoadBackgroundMusic(const engine::Scene& scene);
    /// A clip from the sound manager's table.
    void LoadBackgroundMusic(std::string_view clipName, float volume = 1, float pitch = 1);
    /// Starts `clip` unless it is the clip playing already (which then keeps its volume and pitch).
    void PlayBackgroundMusicIfNeeded(const std::shared_ptr<const engine::audio::Clip>& clip, float volume = 1,
                                     float pitch = 1);
    void SetMute(bool mute);

    engine::AudioSource* audioSource() const { return _audioSource.Get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    Name_Audio _bgMusics;
};

}  // namespace ZeluCore
