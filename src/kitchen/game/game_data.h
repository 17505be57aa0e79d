#pragma once

#include <memory>
#include <optional>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "kitchen/game/character_kind.h"

namespace engine::render {
struct Image;
}

namespace kitchen {

/// The game's state handed from scene to scene. Nothing of it is stored on the device: it lives as long as the
/// process, so the last chosen chef is still known when the child comes back to the selection screen.
struct GameData {
    /// The dough's shape; Circle for chefs without shapes.
    static inline ShapeType CurrentShapeType = ShapeType::Circle;
    /// The choice made on the selection screen, 0..10; still Random after a random game.
    static int CharacterIndex() { return characterIndex_; }
    static void SetCharacterIndex(int kind) { characterIndex_ = kind; }
    static CharacterKind Character() { return static_cast<CharacterKind>(characterIndex_); }
    /// A choice the next selection screen scrolls to once, then empties.
    static inline std::optional<CharacterKind> NextCharacterToFocusOn;
    /// The chef that stands in for Random in the assembly scene.
    static inline int PhaseTwoRandomChefIndex = 0;
    /// The chef that tints every background of one random game; kNoBackgroundChef until drawn.
    static inline int BackgroundRandomChefIndex = -10;
    static constexpr int kNoBackgroundChef = -10;
    /// The eaten pizza set, kept across the load of the snapshot screen, which takes it.
    static inline engine::Ref<engine::Object> PizzaPad;
    /// The screen as the eating scene captured it; the snapshot screen saves it to the gallery.
    static inline std::shared_ptr<const engine::render::Image> SnapshotScreenshot;

private:
    static inline int characterIndex_ = static_cast<int>(CharacterKind::Regular);
};

/// The game's public content ids, which links and analytics carry: the kind's number + 1.
class GameContentMapper {
public:
    /// The kind of a content id, or nothing for an id outside 1..11.
    static std::optional<CharacterKind> Content(int contentId);
    /// The id of a kind; 0 with an error logged for None.
    static int GetContentID(CharacterKind content);
};

}  // namespace kitchen
