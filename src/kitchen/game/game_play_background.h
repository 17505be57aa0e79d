#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace kitchen {

/// The kitchen table behind a gameplay scene, tinted for the current chef and, when asked, laid with that chef's
/// table decorations. The classic chef keeps the plain table. Acts once, when created.
class GamePlayBackground : public engine::Extends<GamePlayBackground, engine::Component> {
public:
    static void Describe(engine::Type<GamePlayBackground>& type);

    /// The turn of hue (in turns), and the saturation and lightness offsets, for each chef 0..8.
    static engine::Vec3 TintOf(int chef);
    /// The template of the decorations laid on the table, with "{chef}" for the chef's number; none when empty.
    std::string decorations;

protected:
    void OnCreated() override;

private:
    void InitMaterial(int chef);
    void InstantiateDecorations(int chef) const;
};

}  // namespace kitchen
