#pragma once

#include <random>
#include <vector>

#include "engine/animation/gradient.h"
#include "engine/animation/systems.h"
#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class ReadContext;
class Sprite;
namespace ui {
struct Mesh;
}
}  // namespace engine

namespace engine::animation {

/// A number drawn evenly between two ends; scene data gives a number or [min, max].
struct Range {
    float min = 0;
    float max = 0;

    float Pick(std::mt19937& random) const;
};
void ReadValue(Range& to, const Json& value, ReadContext& context);

/// Particles sent out at once, `time` seconds into each cycle of the system.
struct Burst {
    using Self = Burst;
    static void Describe(Type<Burst>& type);

    float time = 0;
    Range count{30, 30};
};

/// Where particles are born and where they head: from a point or disc, every way (`Circle`); up from a
/// line `radius` wide, spread by `angle` degrees either side (`Cone`).
enum class ParticleShape { Circle, Cone };
/// Particles move with their object (`Local`) or stay where they were born (`World`).
enum class SimulationSpace { Local, World };

constexpr auto EnumNames(ParticleShape) {
    return std::to_array<std::pair<std::string_view, ParticleShape>>(
        {{"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}});
}
constexpr auto EnumNames(SimulationSpace) {
    return std::to_array<std::pair<std::string_view, SimulationSpace>>(
        {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
}

/// A particle that touched a 2D collider, where it touched it, in world space.
struct ParticleCollision {
    Vec2 intersection{};
    Ref<Object> other;
};

/// One particle, in the system's simulation space. Rotation in degrees, counter-clockwise.
struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float rotation = 0;
    float spin = 0;
    float size = 1;
    Color color = kWhite;
    float age = 0;
    float lifetime = 1;
};

/// Sends out, moves and ages particles in the animation step of each frame; a `ParticleSystemRenderer` draws
/// them in the world and a `UIParticles` graphic inside a canvas. Units are those of its object's parent space
/// (world units, or canvas units in an interface); times in seconds; angles in degrees.
///
/// A cycle lasts `duration`; a looping system starts the next at once. Particles are born at `rateOverTime` a
/// second and in `bursts` while the system emits, each with a lifetime, speed, size, rotation, spin and colour
/// drawn from its start ranges, then fall by `gravity` units a second each second while their start size and
/// colour are multiplied by `sizeOverLifetime` (evenly spaced factors) and `colorOverLifetime`, from birth (0)
/// to death (1).
/// With `collides`, a particle that touches a 2D collider on `collisionLayers` dies there and is reported.
/// Each system draws from its own generator, seeded from the world's random source when it starts playing, so
/// a seed gives one run.
class ParticleSystem : public Extends<ParticleSystem, Component>, public Player {
public:
    static void Describe(Type<ParticleSystem>& type);

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    Range startLifetime{5, 5};
    Range startSpeed{5, 5};
    Range startSize{1, 1};
    Range startRotation{0, 0};
    Range spin{0, 0};
    /// Each particle takes a colour from a random place of it.
    Gradient startColor;
    float gravity = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    ParticleShape shape = ParticleShape::Circle;
    float radius = 1;
    float angle = 25;
    std::vector<float> sizeOverLifetime;
    Gradient colorOverLifetime;
    bool collides = false;
    int collisionLayers = -1;

    /// Raised once for each particle that dies on a collider, after the step that moved it there.
    Event<const ParticleCollision&> onParticleCollision;

    /// Starts (or goes on) emitting from the start of a cycle; a running system carries on.
    void Play();
    /// Stops emitting; the living particles fade out their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every living particle.
    void Clear();
    /// Sends out `count` particles now, playing or not.
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Adds a quad per particle to `mesh`, mapped by `to_space` from simulation space, textured with `sprite`
    /// (a soft disc when null, to be drawn without texture) and tinted by `tint`.
    void AppendMesh(ui::Mesh& mesh, const Sprite* sprite, const Affine& to_space, Color tint) const;
    /// From simulation space to a space given by the map from the object's own space to it.
    Affine SimulationTo(const Affine& object_to_space) const;

protected:
    void OnEnabled() override;

private:
    void Advance(double seconds) override;
    void StopEmitting() { Stop(); }
    void Spawn(int count);
    std::vector<ParticleCollision> Collide();
    void Seed();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;
    bool emitting_ = false;
    double time_ = 0;        // into the current cycle, counting the start delay as negative
    double owed_ = 0;        // particles due from the rate, not yet born
    std::size_t burst_ = 0;  // the next burst of this cycle
};

}  // namespace engine::animation

namespace engine {
using animation::ParticleSystem;
}
