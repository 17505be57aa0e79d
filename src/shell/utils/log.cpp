/*
 * Turns messages into lines of the engine's log. Errors may get an object's path appended, and an
 * exception is first flattened with its chain of causes into one line, then logged the same way.
 */
#include "shell/utils/log.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace ZeluCore {
namespace {

std::string WithContext(std::string_view message, const engine::Object* context) {
    std::string text(message);
    if (context) text += " (" + context->Path() + ")";
    return text;
}

}  // namespace

std::string ZeluException::Describe() const {
    std::string text = std::string("ZeluException: ") + what();
    // An exception_ptr can be inspected only by rethrowing it, so each turn throws and catches one
    // link, giving for example "ZeluException: a ---> ZeluException: b ---> c".
    for (std::exception_ptr inner = inner_; inner;) {
        try {
            std::rethrow_exception(inner);
        } catch (const ZeluException& nested) {
            text += std::string(" ---> ZeluException: ") + nested.what();
            // Only a ZeluException carries a further cause. Its handler must stay ahead of the
            // std::exception one, its base, or the chain would end here.
            inner = nested.inner();
        } catch (const std::exception& other) {
            text += std::string(" ---> ") + other.what();
            inner = nullptr;
        } catch (...) {
            text += " ---> an exception of unknown type";
            inner = nullptr;
        }
    }
    return text;
}

namespace Utils {

void SystemLog(std::string_view message) {
    engine::log::Info(message);
}

void SystemLogError(std::string_view message, const engine::Object* context) {
    engine::log::Error(WithContext(message, context));
}

void SystemLogException(const std::optional<std::string>& message, std::exception_ptr inner,
                        const engine::Object* context) {
    if (!message) return;
    engine::log::Error(WithContext(ZeluException(*message, std::move(inner)).Describe(), context));
}

}  // namespace Utils
}  // namespace ZeluCore
