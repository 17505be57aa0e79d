#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace kitchen {

/// Moves its object by an offset on wide and very wide screens.
class WideScreenPositioner : public engine::Extends<WideScreenPositioner, engine::Component> {
public:
    static void Describe(engine::Type<WideScreenPositioner>& type);
    engine::Vec2 positionWide{};
    engine::Vec2 positionVaryWide{};

protected:
    void OnCreated() override;
};

/// Grows its object (and, when asked, its distance from its anchors) on wide and very wide screens.
class WideScreenScaler : public engine::Extends<WideScreenScaler, engine::Component> {
public:
    static void Describe(engine::Type<WideScreenScaler>& type);
    float scaleWide = 1.06F;
    float scaleVaryWide = 1.19F;
    bool changeAnchoredPosition = true;

protected:
    void OnCreated() override;
};

/// Takes one of three anchored positions by the screen's class.
class AnchoredPositionToScreen : public engine::Extends<AnchoredPositionToScreen, engine::Component> {
public:
    static void Describe(engine::Type<AnchoredPositionToScreen>& type);
    engine::Vec2 _regular{};
    engine::Vec2 _wide{};
    engine::Vec2 _veryWide{};

protected:
    void OnStart() override;
};

/// Makes a background picture cover its parent without distortion, by a uniform scale of its native size.
class ExpandBgByScale : public engine::Extends<ExpandBgByScale, engine::Component> {
public:
    static void Describe(engine::Type<ExpandBgByScale>& /*type*/) {}

protected:
    void OnStart() override;
};

/// The same cover by the rectangle's size alone.
class ExpandBgBySizeDelta : public engine::Extends<ExpandBgBySizeDelta, engine::Component> {
public:
    static void Describe(engine::Type<ExpandBgBySizeDelta>& /*type*/) {}

protected:
    void OnStart() override;
};

void RegisterFitters();

}  // namespace kitchen
