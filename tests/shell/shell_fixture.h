#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "phone/desktop/desktop_phone.h"
#include "phone/phone.h"
#include "support/world_fixture.h"

namespace test {

/// A world with a fresh phone in the test's folder (so that preferences start empty), the engine's interface and
/// sound classes and the shell's.
class ShellTest : public WorldTest {
protected:
    ShellTest();
    ~ShellTest() override;

    /// Writes a quiet tone of that length as the clip resource `path`.
    void WriteClip(std::string_view path, double seconds) const;
};

}  // namespace test
