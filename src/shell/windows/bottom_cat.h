#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/skeleton/skeleton_view.h"

namespace ZeluCore {

/// The mascot at the foot of a window: it jumps in when the window opens, idles with a little movement every few
/// seconds, and jumps out when the window closes. Its mood picks the animations: "Enter_Loving", "Idle_Thinking".
class BottomCat : public engine::Extends<BottomCat, engine::Component> {
public:
    enum class Type { Loving = 0, Thinking = 1, Hurray = 2 };

    static void Describe(engine::Type<BottomCat>& type);

    static constexpr float kIdleSeconds = 5;

    void Show();
    void Hide();
    void FitToScreen();
    /// The base name and the mood's: "Enter" gives "Enter_Loving".
    std::string GetAnimationName(std::string_view base) const;

protected:
    void OnStart() override;

private:
    engine::Routine IdleRoutine();
    engine::skeleton::AnimationState* State() const;

    Type _type = Type::Loving;
    engine::Ref<engine::skeleton::SkeletonGraphic> _skeletonGraphic;
    bool _fitToScreen = true;
    engine::RoutineHandle _idle;
};

constexpr auto EnumNames(BottomCat::Type) {
    return std::to_array<std::pair<std::string_view, BottomCat::Type>>({{"Loving", BottomCat::Type::Loving},
                                                                        {"Thinking", BottomCat::Type::Thinking},
                                                                        {"Hurray", BottomCat::Type::Hurray}});
}

}  // namespace ZeluCore
