#include "engine/storage/record.h"

#include <nlohmann/json.hpp>

namespace engine::storage::detail {

bool ReadJson(std::string_view text, const std::function<void(const nlohmann::ordered_json&)>& fill,
              std::string* error) {
    try {
        fill(nlohmann::ordered_json::parse(text));
        return true;
    } catch (const nlohmann::json::exception& failure) {
        if (error) *error = failure.what();
        return false;
    }
}

std::string WriteJson(const std::function<void(nlohmann::ordered_json&)>& fill) {
    nlohmann::ordered_json json;
    fill(json);
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine::storage::detail
