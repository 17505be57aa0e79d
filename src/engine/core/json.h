#pragma once

// The JSON value of scenes, records and the wire; the full library header is included only where values are read.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
