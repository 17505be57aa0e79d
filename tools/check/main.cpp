// zelu-check-resources: fails when a baked scene or template names something that is not there.
#include <cstdio>

#include "app/resource_check.h"
#include "engine/scene/world.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelu-check-resources RESOURCE_TREE\n");
        return 2;
    }
    engine::World world;
    const int faulty = app::CheckResources(argv[1]);
    if (faulty < 0) {
        std::fprintf(stderr, "zelu-check-resources: %s is not a resource tree\n", argv[1]);
        return 1;
    }
    if (faulty > 0) std::fprintf(stderr, "zelu-check-resources: %d scene or template files have faults\n", faulty);
    return faulty > 0 ? 1 : 0;
}
