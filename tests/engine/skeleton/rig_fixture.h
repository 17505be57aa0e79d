#pragma once

#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/register.h"
#include "support/world_fixture.h"

namespace test {

/// A world (of `Base`, a `WorldTest`) with the skeleton classes and a small rig under "Rig/": a root with an arm 10
/// units to its right, turned a quarter; a red picture on the root and a blue one on the arm; a skin "green" that
/// paints the root's picture green; the event "Step"; the animations "Turn" (the arm turns another quarter in 1 s, with
/// a step at 0 and at 0.5 s), "Wave" (0.5 s) and "Hold" (1 s, no keys); Turn mixes into Wave over 0.5 s and Wave into
/// Turn over 0.25 s.
template <class Base>
class Rigged : public Base {
protected:
    static constexpr std::string_view kRig = R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [10, 0], "rotation": 90}],
      "slots": [{"name": "back", "bone": "root", "attachment": "body"},
                {"name": "front", "bone": "arm", "attachment": "hand"}],
      "skins": {
        "default": {"back": {"body": {"region": "red"}}, "front": {"hand": {"region": "blue", "pivot": [0, 2]}}},
        "green": {"back": {"body": {"region": "green"}}}
      },
      "events": {"Step": {"int": 3, "string": "tap"}},
      "animations": {
        "Turn": {"duration": 1, "bones": {"arm": {"rotation": [[0, 0], [1, 90]]}},
                 "events": [[0, "Step"], {"time": 0.5, "name": "Step", "int": 7}]},
        "Wave": {"bones": {"arm": {"rotation": [[0, 0], [0.25, 30], [0.5, 0]]}}},
        "Hold": {"duration": 1},
        "Swap": {"duration": 1, "slots": {"back": {"attachment": [[0, "body"], [0.5, null]]},
                                          "front": {"color": [[0, "#ffffff"], [1, "#00000000"]]}},
                 "drawOrder": [[0.5, ["front", "back"]]]}
      },
      "mixes": [{"from": "Turn", "to": "Wave", "duration": 0.5}, {"from": "Wave", "to": "Turn", "duration": 0.25}]
    })";

    Rigged() {
        engine::ui::RegisterTypes();
        engine::skeleton::RegisterTypes();
        Picture("Rig/red", 4, 2, engine::Color::FromBytes(255, 0, 0));
        Picture("Rig/blue", 2, 2, engine::Color::FromBytes(0, 0, 255));
        Picture("Rig/green", 4, 2, engine::Color::FromBytes(0, 255, 0));
        this->Write("Rig/rig.skeleton", kRig);
    }

    void Picture(std::string_view path, int width, int height, engine::Color color) const {
        const auto png = engine::render::EncodePng(engine::render::Image(width, height, color));
        this->Write(std::string(path) + ".png",
                    std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    std::shared_ptr<const engine::skeleton::SkeletonData> Rig(std::string_view path = "Rig/rig") const {
        return engine::Resources::Load<engine::skeleton::SkeletonData>(path);
    }
};

using RigTest = Rigged<WorldTest>;

}  // namespace test
