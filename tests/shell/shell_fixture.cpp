/*
 * Gives shell tests a desktop phone in the test's own folder and the registered component types,
 * and generates tones as clip files. The destructor takes the phone away again, so the next test
 * begins with its own.
 */
#include "shell_fixture.h"

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/ui/register.h"
#include "shell/register.h"

namespace test {
namespace {

// Writes the lowest byte first, as WAV needs: 8000, or 0x1F40, in two bytes becomes 40 1F.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// A mono 16-bit WAV file of a soft square tone.
std::string Wav(double seconds) {
    constexpr int kRate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::string data;
    // The sign flips every 20 frames, giving 8000 / 40 = 200 Hz.
    for (std::uint32_t i = 0; i < frames; ++i) Put(data, (i / 20) % 2 ? 3000 : static_cast<std::uint16_t>(-3000), 2);
    std::string file = "RIFF";
    // The header has 44 bytes, and this size leaves out the first 8.
    Put(file, 36 + static_cast<std::uint32_t>(data.size()), 4);
    file += "WAVEfmt ";
    Put(file, 16, 4);
    Put(file, 1, 2);  // PCM
    Put(file, 1, 2);  // mono
    Put(file, kRate, 4);
    Put(file, kRate * 2, 4);
    Put(file, 2, 2);
    Put(file, 16, 2);
    file += "data";
    Put(file, static_cast<std::uint32_t>(data.size()), 4);
    return file + data;
}

}  // namespace

ShellTest::ShellTest() {
    phone::desktop::DesktopPhone::Options options;
    options.folder = root() / "phone";
    options.explicitFolder = true;
    options.self.packageId = "com.zelu.pizza";
    phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(options)));
    engine::ui::RegisterTypes();
    engine::audio::RegisterTypes();
    ZeluCore::RegisterShellTypes();
}

ShellTest::~ShellTest() {
    phone::SetCurrent(nullptr);
}

void ShellTest::WriteClip(std::string_view path, double seconds) const {
    // The name says .ogg but the bytes are WAV, so loading must go by content.
    Write(std::string(path) + ".ogg", Wav(seconds));
}

}  // namespace test
