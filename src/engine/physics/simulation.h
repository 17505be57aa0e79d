#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class World;
}

namespace engine::physics {

class Collider2D;
class TriggerListener;

/// The colliders of one world and the overlaps between them, stepped in the world's fixed step (every 0.02 s of
/// game time). Colliders add and remove themselves as they are enabled and disabled; a removed collider ends its
/// overlaps at once. Reached through `World::Extension<Simulation>()`.
class Simulation {
public:
    explicit Simulation(World& world);

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    /// Finds this step's overlaps and reports begin, stay and end to the listeners of both sides. Only pairs in
    /// which a collider's shape or trigger mark changed since the last step are tested again; the others keep
    /// what they had.
    void Step();

    /// The colliders taking part, in the order they were enabled.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

private:
    struct Contact {
        std::uint64_t first = 0, second = 0;  // serials, first < second
        Ref<Collider2D> a, b;
        bool ended = false;  // a side left since the last step, which told its end then
        bool operator<(const Contact& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
        bool SamePair(const Contact& other) const { return first == other.first && second == other.second; }
    };
    enum class Kind { Begin, Stay, End };
    struct Report {
        Kind kind;
        Ref<Collider2D> a, b;
    };
    void Deliver(const Report& report) const;
    /// Tells every listener of `self`'s object of an overlap with `other`.
    static void Tell(Collider2D& self, Collider2D& other, void (TriggerListener::*call)(Collider2D&));
    /// Takes each collider's shape as it stands now and marks those that changed; whether any did.
    bool TakeShapes();
    /// The overlapping pairs in which at least one side changed, sorted, into `next_`.
    void FindChangedPairs();
    /// Makes `touching_` again if the contacts changed since it was made.
    void IndexTouching();
    /// Drops the contacts that a side left since the last step.
    void DropEnded();
    /// Whether a stay of this collider's overlaps may reach a listener of its object.
    bool HearsStays(Collider2D& collider) const;

    std::vector<Collider2D*> colliders_;  // not owned: each removes itself when disabled, before it can die
    std::vector<Collider2D*> sweep_;
    std::vector<Contact> contacts_;
    std::vector<Contact> next_;
    std::vector<Contact> kept_;
    std::vector<Report> reports_;
    // Each collider in some contact with the index of that contact, by collider; made again after the contacts
    // change. And the contacts that a side may hear stays of, by index.
    std::vector<std::pair<Collider2D*, std::size_t>> touching_;
    bool touching_known_ = false;
    bool any_ended_ = false;
    std::vector<std::size_t> heard_;
    bool heard_known_ = false;
    std::uint64_t heard_attachments_ = 0;
};

}  // namespace engine::physics
