#pragma once

#include "engine/scene/component.h"

namespace kitchen {

/// A burst of crumbs: each child picture flies out from the centre, spins and fades. `radius` is how far they go.
class CrumbsBurst : public engine::Extends<CrumbsBurst, engine::Component> {
public:
    static void Describe(engine::Type<CrumbsBurst>& type);

    float radius = 60;
    float lifetime = 0.6F;

    void SetRadius(float value) { radius = value; }

protected:
    void OnStart() override;
};

}  // namespace kitchen
