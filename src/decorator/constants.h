#pragma once

/// The decorator's preference keys, spelled as the stored data has them.
namespace BackgroundMaker::BackgroundMakerConstants {
inline constexpr const char* ITEMS_DATA_KEY = "BackgroundMakerItemsData";
inline constexpr const char* PARENT_ID_KEY = "BackgroundMakerParentID";
inline constexpr const char* BACKGROUND_DATA_KEY = "BackgroundMakerBackgroundData";
inline constexpr const char* DISPLAY_NEW_BADGE_DATA_KEY = "DisplayNewBagdeDataKey";
inline constexpr int BACKGROUND_DATA_VERSION = 1;
inline constexpr const char* SCREENSHOT_NAME = "MyPizzeriaScreenshot";
}  // namespace BackgroundMaker::BackgroundMakerConstants
