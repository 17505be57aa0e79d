/*
 * Builds the surroundings that the kitchen tests share: a current phone that keeps its files under
 * the test's folder, the registered component types, and the layout system. Types have to be
 * registered before a scene that names them is loaded, so all of it happens in the constructor.
 * The destructor takes the phone away again, so the next test can't reach the folder of this one.
 */
#include "kitchen_fixture.h"

#include <memory>
#include <stdexcept>

#include "engine/scene/scene.h"

#include "engine/animation/register.h"
#include "engine/physics/physics.h"
#include "engine/ui/layout.h"
#include "engine/ui/register.h"
#include "kitchen/game/game_data.h"
#include "kitchen/ingredients/register.h"
#include "kitchen/register.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/phone.h"
#include "shell/register.h"

namespace test {

KitchenTest::KitchenTest() {
    phone::desktop::DesktopPhone::Options options;
    options.folder = root() / "phone";
    options.explicitFolder = true;
    options.self.packageId = "com.zelu.pizza";
    phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(options)));
    engine::ui::RegisterTypes();
    engine::physics::RegisterTypes();
    engine::animation::RegisterTypes();
    ZeluCore::RegisterShellTypes();
    kitchen::RegisterIngredients();
    kitchen::RegisterTypes();
    // Canvases take the screen's size in the layout step, as the drawing of a real frame would have them.
    world().Extension<engine::ui::LayoutSystem>();
}

KitchenTest::~KitchenTest() {
    phone::SetCurrent(nullptr);
}

engine::Object& KitchenTest::Find(const std::string& path) {
    // Only the first part names a root. "Canvas/Snapshot/Save" looks for the root Canvas and then
    // for "Snapshot/Save" below it, while a path without a slash is the root itself.
    const auto slash = path.find('/');
    engine::Object* root = scenes().active().Root(path.substr(0, slash));
    engine::Object* found = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    // A wrong path ends the test with its name in the message, so callers may use the result
    // without checking it.
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

engine::ui::PointerEvent KitchenTest::PointerAt(engine::Vec2 position) {
    engine::ui::PointerEvent event;
    event.position = position;
    return event;
}

}  // namespace test
