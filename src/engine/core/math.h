#pragma once

#include <algorithm>
#include <cmath>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>

namespace engine {

// Like every GLM type these start undefined unless braced: write `Vec2 offset{};`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float kPi = 3.14159265358979F;

constexpr float Radians(float degrees) {
    return degrees * kPi / 180;
}

constexpr float Degrees(float radians) {
    return radians * 180 / kPi;
}

/// The int that `number` cuts down to (its fraction dropped), or none when it lies past the int's range, where the
/// conversion would be undefined: for numbers read from files and the wire.
constexpr std::optional<int> WholeInt(double number) {
    constexpr double below = static_cast<double>(std::numeric_limits<int>::min()) - 1;
    constexpr double above = static_cast<double>(std::numeric_limits<int>::max()) + 1;
    if (!(number > below && number < above)) return std::nullopt;
    return static_cast<int>(number);
}

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

/// Not clamped: a `t` outside 0..1 overshoots.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Channels run from 0 to 1; alpha is not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0F, green / 255.0F, blue / 255.0F, alpha / 255.0F};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// An upright rectangle; y is up, so `min` is its bottom left corner.
struct Rect {
    Vec2 min{};
    Vec2 size{};

    static Rect Between(Vec2 low, Vec2 high) { return {low, high - low}; }
    static Rect Around(Vec2 center, Vec2 size) { return {center - size * 0.5F, size}; }

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5F; }
    /// The point at a fraction of the way across: (0, 0) is `min` and (1, 1) is `Max()`.
    Vec2 At(Vec2 fraction) const { return min + size * fraction; }
    /// The reverse of `At`, clamped to 0..1.
    Vec2 Normalize(Vec2 point) const;
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const;
    Rect Union(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A map from one flat space to another: where the two axes and the origin land.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{};

    /// Scales, then turns counter-clockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 Vector(Vec2 v) const { return x * v.x + y * v.y; }
    Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
    /// The upright box around the mapped rectangle.
    Rect Bounds(const Rect& rect) const;
    /// Negative when the map mirrors, and 0 when it flattens.
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    /// A flattening map has no inverse; the result then sends everything to (0, 0).
    Affine Inverse() const;

    Affine operator*(const Affine& inner) const { return {Vector(inner.x), Vector(inner.y), Point(inner.origin)}; }
    bool operator==(const Affine&) const = default;
};

}  // namespace engine
