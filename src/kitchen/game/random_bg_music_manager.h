#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Scene;
enum class LoadMode;
}  // namespace engine

namespace kitchen {

/// Follows scene loads with the right ambience: the home loop on the home and selection screens, the
/// restaurant's murmur from the bowl (or the decorator) on, through the whole game. One lives for the whole run.
class RandomBGMusicManager : public engine::Extends<RandomBGMusicManager, engine::Component> {
public:
    static void Describe(engine::Type<RandomBGMusicManager>& type);
    static inline RandomBGMusicManager* instance = nullptr;

    static constexpr int kAmbienceChannel = 3;
    static constexpr int kHomeChannel = 4;
    static constexpr float kVolume = 0.2F;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnSceneLoaded(engine::Scene& scene);
    engine::Routine RandomPlayBgSound();

    std::string bgMusicKey_;
    engine::RoutineHandle ambience_;
};

}  // namespace kitchen
