#pragma once

#include <memory>

#include "phone/desktop/desktop_phone.h"
#include "phone/phone.h"
#include "support/world_fixture.h"

namespace test {

/// A world with a fresh phone in the test's folder, so that preferences start empty.
class ShellTest : public WorldTest {
protected:
    ShellTest() {
        phone::desktop::DesktopPhone::Options options;
        options.folder = root() / "phone";
        options.explicitFolder = true;
        options.self.packageId = "com.zelu.pizza";
        phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(options)));
    }
    ~ShellTest() override { phone::SetCurrent(nullptr); }
};

}  // namespace test
