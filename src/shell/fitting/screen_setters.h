#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"
#include "shell/utils/screen.h"

// Small components that give one element a value chosen by the screen type, set per type in the scene, once on
// their first frame; they never apply again, not even after a turn. A type the component has no value for is
// logged ("No case found for screenType[Tall]") and leaves the element as it was.
namespace ZeluCore {

/// The shared part: classify the screen, apply the value, and tell `OnApplyCompleted` in every case.
class ScreenSetter : public engine::Extends<ScreenSetter, engine::Component> {
public:
    /// Raised after the first frame's apply (also when there was no value for the screen).
    engine::Event<> OnApplyCompleted;

protected:
    void OnStart() override;
    /// False when there is no value for the type.
    virtual bool Apply(ScreenType type) = 0;

    /// The uniform scale.
    void SetScale(float scale);
    /// The anchored position of a rectangle, else the local position in the plane.
    void SetPosition(engine::Vec2 position);
};

enum class Orientation { Landscape, Portrait };

/// Which of three values of one orientation a type picks (tablet, long, very long), or -1 for the other one.
int SlotOf(Orientation orientation, ScreenType type);

/// A position per screen type of one orientation.
template <Orientation O>
class PositionToScreen : public engine::Extends<PositionToScreen<O>, ScreenSetter> {
public:
    using Self = PositionToScreen<O>;
    static void Describe(engine::Type<Self>& type) {
        const bool landscape = O == Orientation::Landscape;
        type.Field("_tablet", &Self::_tablet)
            .Field(landscape ? "_wide" : "_tall", &Self::_long)
            .Field(landscape ? "_veryWide" : "_veryTall", &Self::_veryLong);
    }
    engine::Vec2 _tablet{}, _long{}, _veryLong{};

protected:
    bool Apply(ScreenType type) override {
        const engine::Vec2* values[] = {&_tablet, &_long, &_veryLong};
        const int slot = SlotOf(O, type);
        if (slot < 0) return false;
        this->SetPosition(*values[slot]);
        return true;
    }
};
using PositionToLandscapeScreen = PositionToScreen<Orientation::Landscape>;
using PositionToPortraitScreen = PositionToScreen<Orientation::Portrait>;

/// A uniform scale per screen type of one orientation; 0 scales to nothing.
template <Orientation O>
class ScaleToScreen : public engine::Extends<ScaleToScreen<O>, ScreenSetter> {
public:
    using Self = ScaleToScreen<O>;
    static void Describe(engine::Type<Self>& type) {
        const bool landscape = O == Orientation::Landscape;
        type.Field("_tablet", &Self::_tablet)
            .Field(landscape ? "_wide" : "_tall", &Self::_long)
            .Field(landscape ? "_veryWide" : "_veryTall", &Self::_veryLong);
    }
    float _tablet = 1, _long = 1, _veryLong = 1;

protected:
    bool Apply(ScreenType type) override {
        const float values[] = {_tablet, _long, _veryLong};
        const int slot = SlotOf(O, type);
        if (slot < 0) return false;
        this->SetScale(values[slot]);
        return true;
    }
};
using ScaleToLandscapeScreen = ScaleToScreen<Orientation::Landscape>;
using ScaleToPortraitScreen = ScaleToScreen<Orientation::Portrait>;

/// A rectangle's size delta per portrait type; a plain transform is left alone. It raises no event.
class SizeDeltaToPortraitScreen : public engine::Extends<SizeDeltaToPortraitScreen, ScreenSetter> {
public:
    static void Describe(engine::Type<SizeDeltaToPortraitScreen>& type);
    engine::Vec2 _tablet{}, _tall{}, _veryTall{};

protected:
    bool Apply(ScreenType type) override;
};

/// The spacing of the row or column laid out on the same object, per portrait type. It raises no event.
class LayoutGroupSpacingToScreenPortrait : public engine::Extends<LayoutGroupSpacingToScreenPortrait, ScreenSetter> {
public:
    static void Describe(engine::Type<LayoutGroupSpacingToScreenPortrait>& type);
    float _spacingPortrait = 0, _spacingTall = 0, _spacingVeryTall = 0;

    /// Sets the layout group's spacing directly.
    void SetSpacing(float spacing);

protected:
    bool Apply(ScreenType type) override;

private:
    engine::Ref<engine::ui::LinearLayoutGroup> _layoutGroup;
};

/// Which screen types a rectangle setter serves.
enum class Served { All, Landscape, Portrait };

/// A rectangle's anchored position and uniform scale per screen type (a scale of 0 or less keeps the authored
/// one): for all six types, or those of one orientation.
template <Served S>
class UniversalRectTransfromToScreenOf : public engine::Extends<UniversalRectTransfromToScreenOf<S>, ScreenSetter> {
public:
    using Self = UniversalRectTransfromToScreenOf<S>;
    static void Describe(engine::Type<Self>& type) {
        if (S != Served::Portrait) {
            type.Field("_positionLandscape", &Self::_positionLandscape)
                .Field("_positionWide", &Self::_positionWide)
                .Field("_positionVeryWide", &Self::_positionVeryWide)
                .Field("_scaleLandscape", &Self::_scaleLandscape)
                .Field("_scaleWide", &Self::_scaleWide)
                .Field("_scaleVeryWide", &Self::_scaleVeryWide);
        }
        if (S != Served::Landscape) {
            type.Field("_positionPortrait", &Self::_positionPortrait)
                .Field("_positionTall", &Self::_positionTall)
                .Field("_positionVeryTall", &Self::_positionVeryTall)
                .Field("_scalePortrait", &Self::_scalePortrait)
                .Field("_scaleTall", &Self::_scaleTall)
                .Field("_scaleVeryTall", &Self::_scaleVeryTall);
        }
    }

    engine::Vec2 _positionLandscape{}, _positionWide{}, _positionVeryWide{};
    engine::Vec2 _positionPortrait{}, _positionTall{}, _positionVeryTall{};
    float _scaleLandscape = 1, _scaleWide = 1, _scaleVeryWide = 1;
    float _scalePortrait = 1, _scaleTall = 1, _scaleVeryTall = 1;

protected:
    bool Apply(ScreenType type) override {
        const bool served =
            S == Served::All || (S == Served::Landscape) == ScreenTypeExtensionMethods::IsLandscape(type);
        const int index = static_cast<int>(type);
        if (!served || index < 0 || index > 5) return false;
        const engine::Vec2 positions[] = {_positionLandscape, _positionWide, _positionVeryWide,
                                          _positionPortrait,  _positionTall, _positionVeryTall};
        const float scales[] = {_scaleLandscape, _scaleWide, _scaleVeryWide,
                                _scalePortrait,  _scaleTall, _scaleVeryTall};
        if (scales[index] > 0) this->SetScale(scales[index]);
        this->SetPosition(positions[index]);
        return true;
    }
};
using UniversalRectTransfromToScreen = UniversalRectTransfromToScreenOf<Served::All>;
using UniversalRectTransfromToScreenLandscape = UniversalRectTransfromToScreenOf<Served::Landscape>;
using UniversalRectTransfromToScreenPortrait = UniversalRectTransfromToScreenOf<Served::Portrait>;

}  // namespace ZeluCore
