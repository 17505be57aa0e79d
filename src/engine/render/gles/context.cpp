/*
 * Passes on the platform's id for the current context and drains the graphics library's error
 * flags into the log.
 */
#include "engine/render/gles/context.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/graphics_context.h"

namespace engine::render::gles {

std::uint64_t CurrentContext() {
    return platform::CurrentGraphicsContext();
}

bool CheckErrors(std::string_view where) {
    bool clean = true;
    // One call returns and clears a single flag, and several may be set.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        log::Error("graphics error " + std::to_string(code) + " in " + std::string(where));
        clean = false;
    }
    return clean;
}

}  // namespace engine::render::gles
