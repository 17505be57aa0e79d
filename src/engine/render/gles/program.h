#pragma once

#include <string>
#include <string_view>

#include "engine/render/gles/context.h"

namespace engine::render::gles {

/// Compiles and links a shader program from its two sources; 0 on failure, with the compiler's log in `error`
/// and in the process log.
GLuint BuildProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

}  // namespace engine::render::gles
