/*
 * Sorts the screen into classes by its width over height, starting from the world's current size.
 * ScreenTypeOf makes the decision, and resource names and the folded classes are derived from its
 * result through the enumeration's names and numeric order.
 */
#include "shell/utils/screen.h"

#include <string>

#include "engine/scene/codec.h"
#include "engine/scene/world.h"
#include "shell/utils/log.h"

namespace ZeluCore {
namespace {

// The portrait limits are the reciprocals of the landscape ones (1 / 1.6 = 0.625, 1 / 2 = 0.5), so
// a turned screen keeps its folded class.
constexpr float kWide = 1.6F;
constexpr float kVeryWide = 2.0F;
constexpr float kTall = 0.625F;
constexpr float kVeryTall = 0.5F;

engine::Vec2 Screen() {
    return engine::World::Current().screenSize();
}

}  // namespace

std::string_view ScreenTypeName(ScreenType type) {
    // Backs the returned view for unnamed values. The next such call on the same thread overwrites
    // it, so copy the text to keep it.
    static thread_local std::string number;
    const auto name = engine::EnumName(type);
    if (!name.empty()) return name;
    number = std::to_string(static_cast<int>(type));
    return number;
}

namespace ScreenTypeExtensionMethods {

bool IsLandscape(ScreenType type) {
    // The cast turns negative values into huge ones, so one comparison rejects both ends.
    return static_cast<unsigned>(type) < 3U;
}
bool IsPortrait(ScreenType type) {
    const int value = static_cast<int>(type);
    return value >= 3 && value <= 5;
}
bool IsTablet(ScreenType type) {
    return type == ScreenType::LandscapeTablet || type == ScreenType::PortraitTablet;
}

}  // namespace ScreenTypeExtensionMethods

namespace Utils {

float GetScreenAspectRatio() {
    const engine::Vec2 size = Screen();
    return size.x / size.y;
}
bool IsPortrait() {
    return Screen().x < Screen().y;
}
bool IsLandscape() {
    return Screen().y < Screen().x;
}
bool IsWideScreen() {
    return GetScreenAspectRatio() >= kWide;
}
bool IsVeryWideScreen() {
    return GetScreenAspectRatio() >= kVeryWide;
}
bool IsTallScreen() {
    return GetScreenAspectRatio() <= kTall;
}
bool IsVeryTallScreen() {
    return GetScreenAspectRatio() <= kVeryTall;
}

ScreenType ScreenTypeOf(float width, float height) {
    const float ratio = width / height;
    if (width > height) {
        // The stricter limit goes first, since a ratio of 2.2 passes both. 1920 by 1080 gives
        // about 1.78 and is Wide; 1080 by 1920 gives 0.5625 and is Tall below.
        if (ratio >= kVeryWide) return ScreenType::VeryWide;
        return ratio >= kWide ? ScreenType::Wide : ScreenType::LandscapeTablet;
    }
    if (ratio <= kVeryTall) return ScreenType::VeryTall;
    return ratio <= kTall ? ScreenType::Tall : ScreenType::PortraitTablet;
}

ScreenType GetScreenType() {
    const engine::Vec2 size = Screen();
    return ScreenTypeOf(size.x, size.y);
}

std::string ForScreen(std::string name) {
    constexpr std::string_view kMark = "{screen}";
    // Only the first mark is replaced; a name without one comes back unchanged.
    if (const auto at = name.find(kMark); at != std::string::npos) {
        name.replace(at, kMark.size(), ScreenTypeName(GetScreenType()));
    }
    return name;
}

UScreenType ToUScreenType(ScreenType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value > 5) {
        SystemLogError("No case found for screenType[" + std::string(ScreenTypeName(type)) + "]");
        return UScreenType::Tablet;
    }
    // Relies on both enumerations listing their classes in the same order: Tall is 4, and 4 % 3 =
    // 1 is Long.
    return static_cast<UScreenType>(value % 3);
}

UScreenType GetUScreenType() {
    return ToUScreenType(GetScreenType());
}

}  // namespace Utils
}  // namespace ZeluCore
