#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace ZeluCore {

/// The six classes of screen by width over height: three landscape ones, then three portrait ones, each in the
/// order of growing length. Code relies on the order, and the names are parts of resource paths.
enum class ScreenType { LandscapeTablet = 0, Wide = 1, VeryWide = 2, PortraitTablet = 3, Tall = 4, VeryTall = 5 };
constexpr auto EnumNames(ScreenType) {
    return std::to_array<std::pair<std::string_view, ScreenType>>({{"LandscapeTablet", ScreenType::LandscapeTablet},
                                                                   {"Wide", ScreenType::Wide},
                                                                   {"VeryWide", ScreenType::VeryWide},
                                                                   {"PortraitTablet", ScreenType::PortraitTablet},
                                                                   {"Tall", ScreenType::Tall},
                                                                   {"VeryTall", ScreenType::VeryTall}});
}

/// The same classes with both orientations folded together.
enum class UScreenType { Tablet = 0, Long = 1, VeryLong = 2 };
constexpr auto EnumNames(UScreenType) {
    return std::to_array<std::pair<std::string_view, UScreenType>>(
        {{"Tablet", UScreenType::Tablet}, {"Long", UScreenType::Long}, {"VeryLong", UScreenType::VeryLong}});
}

/// The name of a value ("Wide"), or its number for a value outside the enumeration.
std::string_view ScreenTypeName(ScreenType type);

namespace ScreenTypeExtensionMethods {
/// Values 0 to 2; negative values are not landscape.
bool IsLandscape(ScreenType type);
/// Values 3 to 5.
bool IsPortrait(ScreenType type);
/// `LandscapeTablet` and `PortraitTablet`.
bool IsTablet(ScreenType type);
}  // namespace ScreenTypeExtensionMethods

}  // namespace ZeluCore

// The screen's class, read afresh from the world's screen size at every call, so that answers follow a turn at
// once. A square screen is neither portrait nor landscape for the two tests, and `PortraitTablet` as a type.
namespace ZeluCore::Utils {

/// Width over height, in single precision.
float GetScreenAspectRatio();
bool IsPortrait();
bool IsLandscape();
/// The size tests look at the ratio alone: at least 1.6, at least 2.0, at most 0.625, at most 0.5.
bool IsWideScreen();
bool IsVeryWideScreen();
bool IsTallScreen();
bool IsVeryTallScreen();
ScreenType GetScreenType();
UScreenType GetUScreenType();
/// The fold of one type; a value outside the enumeration is logged and gives `Tablet`.
UScreenType ToUScreenType(ScreenType type);
/// The class of a screen of that size.
ScreenType ScreenTypeOf(float width, float height);
/// A resource name made for the screen: `name` with "{screen}" replaced by its class's name ("Snapshot_Wide").
std::string ForScreen(std::string name);

}  // namespace ZeluCore::Utils
