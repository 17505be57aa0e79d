#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
#include "kitchen/game/character_kind.h"

namespace engine::ui {
class Image;
}

namespace NewSnapshot {

/// The choices the snapshot screen offers to play next, in the order of the rotation. The decorator and the
/// random chef are choices; the American chef is not.
class SnapshotPlayNextData {
public:
    static const std::vector<kitchen::CharacterKind>& Options();
    /// Where the current game's choice stands in the options, or -1.
    static int GetCurrentOptionIndex();
    static std::string GetNextOptionAssetPath(int optionIndex);
    static int GetOptionContentID(int optionIndex);
    static void SetNextOptionToGameData(int optionIndex);
    static std::string GetSceneNameToLoad() { return "Select"; }
};

/// The rotation of play-next choices still to offer, kept on the device between runs.
struct PlayNextState {
    int optionsCount = 0;
    std::vector<int> availableOptions;

    void Init(int count);
    /// Rebuilds the queue for another number of options.
    void EnsureCount(int count);
    void Remove(int option);
    /// The front of the queue, refilled first when empty.
    int GetNext();
    bool IsEmpty() const { return availableOptions.empty(); }
    /// Whether every index lies within the options it claims to be for.
    bool IsValid() const;

    /// The stored form: {"optionsCount":10,"availableOptions":[3,4]}.
    std::string ToJson() const;
    static std::optional<PlayNextState> FromJson(std::string_view text);
};

/// One play-next button: shows the next choice of the rotation and leads to the selection with it in focus.
class SnapshotPlayNextButton : public engine::Extends<SnapshotPlayNextButton, engine::Component>,
                               public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<SnapshotPlayNextButton>& type);
    static constexpr const char* STATE_KEY = "Game_LastPlayNextState";

    engine::Ref<engine::ui::Image> _image;
    /// The button's place on the screen.
    int _position = 0;

    int nextOptionIndex() const { return _nextOptionIndex; }
    void InitNextOption();
    void OnClick();
    void OnPointerClick(engine::ui::PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    int _nextOptionIndex = 0;
};

}  // namespace NewSnapshot
