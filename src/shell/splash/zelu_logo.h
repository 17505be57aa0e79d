#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace ZeluCore {

/// The maker's logo, built of its parts: a cloud badge, the letters Z, e, l and u standing on one baseline, a
/// smile and two sparkles. An animation puts it together in time with the logo sound: the badge pops up, the Z
/// drops and buzzes, e, l and u hop in as the voice sings them, the smile stretches and the sparkles twinkle; then
/// the letters breathe until the scene ends. "Center_Landscape" and "Center" (portrait) differ in size.
class ZeluLogo : public engine::Extends<ZeluLogo, engine::Component> {
public:
    static void Describe(engine::Type<ZeluLogo>& type);

    static constexpr const char* kLandscape = "Center_Landscape";
    static constexpr const char* kPortrait = "Center";

    engine::Ref<engine::Object> badge;
    /// Z, e, l, u, in order.
    std::vector<engine::Ref<engine::Object>> letters;
    engine::Ref<engine::Object> smile;
    std::vector<engine::Ref<engine::Object>> sparkles;
    float landscapeScale = 1;
    float portraitScale = 0.6F;
    /// Clip names: the badge's pop and a letter landing.
    std::string popSound = "Splash_Whoosh";
    std::string landSound = "Splash_Bounce";

    /// Plays the named animation from its start; an unknown name is logged and shows the logo still.
    void SetAnimation(const std::string& name);
    /// Shows the logo still, put together.
    void SetEmptyAnimation();
    /// The animation playing, or "" for the still.
    const std::string& animation() const { return animation_; }

private:
    engine::Routine Assemble();
    void Rest();
    void Sound(const std::string& clip) const;

    std::string animation_;
    engine::RoutineHandle playing_;
};

}  // namespace ZeluCore
