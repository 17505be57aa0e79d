#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "decorator/background_maker_manager.h"
#include "drive/driver.h"
#include "engine/ui/pointer.h"

namespace BackgroundMaker {
class BackgroundMakerBackgroundManager;
class BackgroundMakerItem;
}  // namespace BackgroundMaker

namespace test {

/// The decorator in the running app on the baked resources, with a phone of its own, at 1280 x 720. The build list
/// starts at the decorator and holds its end card, the home screen and the chef selection; `Reopen` leaves the scene
/// and opens it again.
class DecoratorJourney : public ::testing::Test {
protected:
    DecoratorJourney();
    ~DecoratorJourney() override;

    /// Runs a driver command and expects it to succeed.
    nlohmann::ordered_json Run(const std::string& command);
    /// A tap at a screen pixel, then a few frames.
    void Tap(float x, float y);
    /// A one-finger drag through the points, then a few frames.
    void Drag(std::initializer_list<std::pair<float, float>> points);
    /// The screen pixel of a world point of the decorator's camera.
    std::pair<float, float> ScreenOf(engine::Vec2 world) const;
    /// The centre of an active object's rectangle on screen, from the driver's tree; nothing when it is not there.
    std::optional<std::pair<float, float>> Center(const std::string& path);
    void TapObject(const std::string& path);
    void Open();
    void Reopen();
    /// The errors logged so far; the fixture expects none at its end.
    nlohmann::ordered_json TakeErrors();

    BackgroundMaker::BackgroundMakerManager& Manager() const;
    BackgroundMaker::BackgroundMakerBackgroundManager* Background() const;
    /// A pointer event of the first finger at a world point.
    engine::ui::PointerEvent EventAt(engine::Vec2 world) const;
    /// A drag of the item that begins and ends where it lies, as a finger that lifts at once would make.
    void DropInPlace(BackgroundMaker::BackgroundMakerItem& item);

    std::filesystem::path resources_;
    std::filesystem::path phone_;
    std::unique_ptr<drive::Driver> driver_;
};

}  // namespace test
