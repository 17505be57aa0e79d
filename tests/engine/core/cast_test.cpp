#include "engine/core/cast.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Middle : Base {
    int middle = 2;
};
struct Leaf : Middle {};
struct Drawable {
    virtual ~Drawable() = default;
    int drawable = 3;
};
/// A second base, so that its part of the object does not start where the object does.
struct Mixed : Base, Drawable {};

TEST(CachedCast, AnswersAsDynamicCastDoesTimeAfterTime) {
    Base base;
    Middle middle;
    Leaf leaf;
    Mixed mixed, other_mixed;
    Base* const all[] = {&base, &middle, &leaf, &mixed, &other_mixed};
    for (int round = 0; round < 3; ++round) {  // the first asks, the later ones remember
        SCOPED_TRACE(round);
        for (Base* object : all) {
            EXPECT_EQ(CachedCast<Middle>(object), dynamic_cast<Middle*>(object));
            EXPECT_EQ(CachedCast<Leaf>(object), dynamic_cast<Leaf*>(object));
            EXPECT_EQ(CachedCast<Drawable>(object), dynamic_cast<Drawable*>(object));
            EXPECT_EQ(CachedCast<const Drawable>(static_cast<const Base*>(object)),
                      dynamic_cast<const Drawable*>(static_cast<const Base*>(object)));
        }
    }
    ASSERT_NE(CachedCast<Drawable>(static_cast<Base*>(&other_mixed)), nullptr);
    EXPECT_EQ(CachedCast<Drawable>(static_cast<Base*>(&other_mixed))->drawable, 3);
    EXPECT_EQ(CachedCast<Middle>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
