/*
 * Holds the non-template halves of the record templates: fill runs inside the try, so a failed
 * conversion is reported just like bad JSON, and invalid UTF-8 is replaced instead of throwing.
 */
#include "engine/storage/record.h"

#include <nlohmann/json.hpp>

namespace engine::storage::detail {

bool ReadJson(std::string_view text, const std::function<void(const Json&)>& fill, std::string* error) {
    try {
        fill(Json::parse(text));
        return true;
    } catch (const nlohmann::json::exception& failure) {
        if (error) *error = failure.what();
        return false;
    }
}

std::string WriteJson(const std::function<void(Json&)>& fill) {
    Json json;
    fill(json);
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::storage::detail
