/*
 * Simulates particles on the CPU and turns them into triangles. Play or Emit registers the system
 * with Systems, and each Advance then ages and moves the living particles, drops the expired,
 * reports collisions and finally spawns new ones from the rate and the bursts. Particles are
 * stored in object or world coordinates according to simulationSpace, and SimulationTo hides that
 * choice from the collision and mesh code. Random picks for new particles come from the system's
 * own generator, which has to be seeded before the first spawn.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/sprite.h"
#include "engine/physics/physics.h"
#include "engine/scene/codec.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/mesh.h"

namespace engine::animation {
namespace {

// Keeps lifetimes above zero, because AppendMesh divides a particle's age by its lifetime.
constexpr float kShortestLife = 1e-3F;
constexpr int kDiscSegments = 12;
constexpr float kDiscCore = 0.7F;  // the share of a disc's radius that is fully opaque

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

// Positive degrees turn the x axis towards the y axis: (1, 0) by 90 becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Uniform(std::mt19937& random) {
    return std::uniform_real_distribution<float>(0, 1)(random);
}

// Evenly spaced factors from birth (0) to death (1); none means no change.
float Sample(const std::vector<float>& keys, float t) {
    if (keys.empty()) return 1;
    if (keys.size() == 1) return keys.front();
    const float at = std::clamp(t, 0.0F, 1.0F) * static_cast<float>(keys.size() - 1);
    // Capping the index at the last but one key leaves a right neighbour even at t = 1: with three
    // keys `at` is 2, the index 1 and f 1, which yields the last key.
    const auto index = std::min(static_cast<std::size_t>(at), keys.size() - 2);
    const float f = at - static_cast<float>(index);
    return keys[index] + (keys[index + 1] - keys[index]) * f;
}

// Appends a centre vertex and two rings, 25 vertices in all: an opaque core, then a band fading to
// zero alpha at the rim, which softens the edge without a texture. The axes carry size and
// rotation, so unequal ones give an ellipse.
void AddDisc(ui::Mesh& mesh, Vec2 centre, Vec2 x_axis, Vec2 y_axis, Color color) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre, {0.5F, 0.5F}, color});
    for (int i = 0; i < kDiscSegments; ++i) {
        const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDiscSegments;
        const Vec2 rim = x_axis * std::cos(turn) + y_axis * std::sin(turn);
        mesh.vertices.push_back({centre + rim * kDiscCore, {0.5F, 0.5F}, color});
        mesh.vertices.push_back({centre + rim, {0.5F, 0.5F}, color.WithAlpha(0)});
    }
    for (std::uint32_t i = 0; i < kDiscSegments; ++i) {
        const std::uint32_t inner = first + 1 + 2 * i;
        // The modulo joins the last segment to the first and closes the ring.
        const std::uint32_t next = first + 1 + 2 * ((i + 1) % kDiscSegments);
        mesh.indices.insert(mesh.indices.end(),
                            {first, inner, next, inner, inner + 1, next + 1, inner, next + 1, next});
    }
}

}  // namespace

float Range::Pick(std::mt19937& random) const {
    return min + (max - min) * Uniform(random);
}

// A single number sets both ends, so Pick returns it every time. Any other shape logs an error and
// leaves the range as it was.
void ReadValue(Range& to, const Json& value, ReadContext& context) {
    if (json::IsNumber(value)) {
        ReadValue(to.min, value, context);
        to.max = to.min;
    } else if (json::IsArray(value) && json::Size(value) == 2) {
        ReadValue(to.min, json::At(value, 0), context);
        ReadValue(to.max, json::At(value, 1), context);
    } else {
        context.Error("a range is a number or [min, max], not " + json::Dump(value));
    }
}

void Burst::Describe(Type<Burst>& type) {
    type.Field("time", &Self::time).Field("count", &Self::count);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Field("duration", &Self::duration)
        .Field("looping", &Self::looping)
        .Field("playOnAwake", &Self::playOnAwake)
        .Field("startDelay", &Self::startDelay)
        .Field("startLifetime", &Self::startLifetime)
        .Field("startSpeed", &Self::startSpeed)
        .Field("startSize", &Self::startSize)
        .Field("startRotation", &Self::startRotation)
        .Field("spin", &Self::spin)
        .Field("startColor", &Self::startColor)
        .Field("gravity", &Self::gravity)
        .Field("maxParticles", &Self::maxParticles)
        .Field("simulationSpace", &Self::simulationSpace)
        .Field("rateOverTime", &Self::rateOverTime)
        .Field("bursts", &Self::bursts)
        .Field("shape", &Self::shape)
        .Field("radius", &Self::radius)
        .Field("angle", &Self::angle)
        .Field("sizeOverLifetime", &Self::sizeOverLifetime)
        .Field("colorOverLifetime", &Self::colorOverLifetime)
        .Field("collides", &Self::collides)
        .Field("collisionLayers", &Self::collisionLayers)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::StopEmitting)
        .Method("Clear", &Self::Clear);
}

void ParticleSystem::OnEnabled() {
    Systems::Get().AddPlayer(*this);
    if (playOnAwake) Play();
}

// Draws from the world's generator once per system; later picks use random_ and leave the world's
// sequence alone.
void ParticleSystem::Seed() {
    if (seeded_) return;
    random_.seed(World::Current().random()());
    seeded_ = true;
}

void ParticleSystem::Play() {
    Seed();
    Systems::Get().AddPlayer(*this);
    // Playing a system that is already emitting doesn't restart it; after a stop, the clock and
    // the bursts begin again.
    if (emitting_) return;
    emitting_ = true;
    // The delay is negative time: with startDelay 0.5 the clock starts at -0.5, and Advance counts
    // only the time past 0 towards the rate.
    time_ = -static_cast<double>(startDelay);
    owed_ = 0;
    burst_ = 0;
    // Advance walks the bursts with a single index and stops at the first that isn't due, so they
    // must be in order of time.
    std::stable_sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

// Without `clear`, living particles stay and Advance carries them to the end of their lives.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    World::Current().SetDirty();
}

// Works without Play: emitting_ stays as it is, and Advance keeps running while particles remain.
void ParticleSystem::Emit(int count) {
    Seed();
    Systems::Get().AddPlayer(*this);
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    // Particles beyond the limit are dropped, not postponed: with maxParticles 100 and 95 alive, a
    // request for 10 makes 5. The floor of 0 covers a limit lowered below the number alive.
    const int room = std::max(maxParticles - static_cast<int>(particles_.size()), 0);
    const Affine to_world = transform().WorldMatrix();
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle particle;
        if (shape == ParticleShape::Circle) {
            const Vec2 heading = Turned({1, 0}, 360 * Uniform(random_));
            // The square root spreads births evenly over the disc's area. Without it half of them
            // would fall within half the radius, which is only a quarter of the area.
            particle.position = heading * radius * std::sqrt(Uniform(random_));
            particle.velocity = heading * startSpeed.Pick(random_);
        } else {
            particle.position = {radius * (2 * Uniform(random_) - 1), 0};
            particle.velocity = Turned({0, 1}, angle * (2 * Uniform(random_) - 1)) * startSpeed.Pick(random_);
        }
        // World particles are converted once, at birth, so later movement of the object doesn't
        // carry them along.
        if (simulationSpace == SimulationSpace::World) {
            particle.position = to_world.Point(particle.position);
            particle.velocity = to_world.Vector(particle.velocity);
        }
        particle.lifetime = std::max(startLifetime.Pick(random_), kShortestLife);
        particle.size = startSize.Pick(random_);
        particle.rotation = startRotation.Pick(random_);
        particle.spin = spin.Pick(random_);
        particle.color = startColor.Pick(random_);
        particles_.push_back(particle);
    }
}

void ParticleSystem::Advance(double seconds) {
    if (!emitting_ && particles_.empty()) return;
    const auto dt = static_cast<float>(seconds);
    // Existing particles move before new ones are spawned below, so a newborn is neither aged nor
    // moved in the step that creates it.
    for (auto& particle : particles_) {
        particle.age += dt;
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
        particle.rotation += particle.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    World::Current().SetDirty();
    if (collides) {
        const Ref<Component> alive(this);
        // The hits are gathered in a separate list before any callback runs, so a callback that
        // emits or clears doesn't disturb the pass over particles_.
        for (const auto& collision : Collide()) {
            if (!alive) return;
            World::Guard([&] { onParticleCollision(collision); }, "a particle collision");
        }
    }
    if (!emitting_) return;

    double from = time_;
    double to = time_ + seconds;
    for (;;) {
        // Only the part of the step within 0..duration emits, which cuts off the start delay and
        // anything past the cycle's end. In a looping system of duration 1, a step from 0.9 to 1.2
        // counts 0.1 here and 0.2 on the next pass.
        const double span = std::min(to, static_cast<double>(duration)) - std::max(from, 0.0);
        if (span > 0) {
            owed_ += span * rateOverTime;
            const auto born = static_cast<int>(owed_ + kTimeSlack);
            // The fraction is carried over so that low rates still add up: at rate 10, a span of
            // 0.25 owes 2.5, so 2 are born and 0.5 waits for the next step.
            owed_ -= born;
            Spawn(born);
        }
        // A burst exactly at `duration` still fires before the cycle wraps; one set later than
        // that doesn't fire.
        while (burst_ < bursts.size() && bursts[burst_].time <= std::min(to, static_cast<double>(duration))) {
            Spawn(static_cast<int>(std::lround(bursts[burst_++].count.Pick(random_))));
        }
        if (to < duration) {
            time_ = to;
            return;
        }
        // A duration of 0 has to end here even when looping, since subtracting it from `to` would
        // never finish the loop.
        if (!looping || duration <= 0) {
            emitting_ = false;
            return;
        }
        from = 0;
        // A long step may span several cycles: with duration 1 and `to` 2.5 the loop runs three
        // times, and each pass replays its bursts.
        to -= duration;
        burst_ = 0;
    }
}

// Tests each particle as a circle and removes those that touch something, so a particle collides
// at most once. The radius is half the size given at birth, scaled by the transform's x axis;
// sizeOverLifetime doesn't affect it.
std::vector<ParticleCollision> ParticleSystem::Collide() {
    std::vector<ParticleCollision> collisions;
    const Affine to_world = SimulationTo(transform().WorldMatrix());
    std::erase_if(particles_, [&](const Particle& particle) {
        const Vec2 at = to_world.Point(particle.position);
        const float reach = glm::length(to_world.Vector({particle.size / 2, 0}));
        auto* hit = physics::OverlapCircle(at, reach, collisionLayers);
        if (!hit) return false;
        collisions.push_back({at, Ref<Object>(&hit->object())});
        return true;
    });
    return collisions;
}

// World particles are first taken back into the object's space and then onward, so passing the
// object's own world matrix cancels out and leaves them where they are.
Affine ParticleSystem::SimulationTo(const Affine& object_to_space) const {
    if (simulationSpace == SimulationSpace::Local) return object_to_space;
    return object_to_space * transform().WorldMatrix().Inverse();
}

void ParticleSystem::AppendMesh(ui::Mesh& mesh, const Sprite* sprite, const Affine& to_space, Color tint) const {
    // A particle's size is its width, and the height follows the sprite: one 2 wide and 1 tall
    // gives 0.5. Without a sprite, or with one of no width, the shape is as tall as it is wide.
    const float aspect = sprite && sprite->size().x > 0 ? sprite->size().y / sprite->size().x : 1;
    const Rect uv = sprite ? sprite->uv() : Rect{{0, 0}, {1, 1}};
    for (const auto& particle : particles_) {
        const float life = particle.age / particle.lifetime;
        const float half = particle.size * Sample(sizeOverLifetime, life) / 2;
        const Color color = particle.color * colorOverLifetime.Evaluate(life) * tint;
        const Vec2 centre = to_space.Point(particle.position);
        // The axes are rotated before the transform applies, so an uneven scale on the object also
        // skews turned particles.
        const Vec2 x_axis = to_space.Vector(Turned({half, 0}, particle.rotation));
        const Vec2 y_axis = to_space.Vector(Turned({0, half * aspect}, particle.rotation));
        if (!sprite) {
            AddDisc(mesh, centre, x_axis, y_axis, color);
            continue;
        }
        const Vec2 uv_max = uv.Max();
        mesh.AddQuad({centre - x_axis - y_axis, uv.min, color}, {centre + x_axis - y_axis, {uv_max.x, uv.min.y}, color},
                     {centre + x_axis + y_axis, uv_max, color},
                     {centre - x_axis + y_axis, {uv.min.x, uv_max.y}, color});
    }
}

}  // namespace engine::animation
