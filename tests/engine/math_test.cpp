/*
 * Checks that a map and its inverse cancel out, and that a map or rectangle flattened along one
 * axis gives zeros instead of infinities.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Affine, InverseUndoesATurnedScaledMove) {
    const Affine map = Affine::From({10, -4}, 30, {2, 0.5F});
    const Vec2 back = map.Inverse().Point(map.Point({3, 7}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 7, 1e-4);
}

TEST(Affine, FlatteningMapHasNoInverse) {
    const Affine flat = Affine::From({5, 5}, 0, {0, 1});
    EXPECT_EQ(flat.Inverse().Point({9, 9}), Vec2(0, 0));
}

TEST(Rect, NormalizeClampsAndCopesWithZeroSize) {
    const Rect rect{{0, 0}, {10, 0}};
    // x is 5 of 10, so 0.5; y has no height to divide by.
    EXPECT_EQ(rect.Normalize({5, 3}), Vec2(0.5F, 0));
    EXPECT_EQ(rect.Normalize({-5, 3}), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
