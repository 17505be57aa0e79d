/*
 * Gives the caller a device in every case, a silent one when no card opens, so no null check is
 * needed.
 */
#include "engine/audio/device.h"

#include "engine/audio/null/null_device.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/log.h"

namespace engine::audio {

std::shared_ptr<Device> OpenDefault() {
    if (auto card = openal::OpenSoundCard()) return card;
    log::Info("no sound card opened; the game plays in silence");
    return std::make_shared<null::NullDevice>();
}

}  // namespace engine::audio
