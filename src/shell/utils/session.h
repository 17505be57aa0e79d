#pragma once

#include <optional>
#include <string_view>
#include <vector>

// What the end screens and the framework's own screens call at the end of a play or around a wait: the finished
// plays counter, the rate-us button's rule, muting the game while a framework screen plays its own sound, and the
// loading cover. Main thread only.
namespace ZeluCore::Utils {

inline constexpr std::string_view kFinishGameKey = "zelucore_finish_game";
inline constexpr std::string_view kHideRateUsForeverKey = "zelucore_hide_rate_us_forever";

/// Counts one finished play.
void OnGamePlaySessionEnded();
/// False once the child's grown-up has said not to ask again.
bool ShouldRateUsButtonBeVisible();
/// Mutes or unmutes the music and every sound channel but the excluded ones.
void SetGameSoundMute(bool mute, const std::optional<std::vector<int>>& excludeChannels = std::nullopt);
/// Covers the screen against touches, visible at once, and turns the back key off; `HideAvalibleLoading` undoes
/// both.
void ShowAvalibleLoading();
void HideAvalibleLoading();

}  // namespace ZeluCore::Utils
