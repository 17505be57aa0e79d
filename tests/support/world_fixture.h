#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace test {

/// A fresh world over a resource tree in a temporary folder that the test fills with `Write`.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    /// Writes a resource file, e.g. Write("Scenes/Home.scene", "{...}").
    void Write(std::string_view path, std::string_view text) const;
    /// Writes scene files and makes them the build list, in order.
    void SetScenes(std::initializer_list<std::pair<std::string_view, std::string_view>> scenes) const;

    engine::World& world() { return *world_; }
    engine::SceneManager& scenes() { return world_->scenes(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace test
