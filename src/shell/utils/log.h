#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace ZeluCore {

/// The framework's exception: a message and the exception that caused it, if any. It exists to be logged
/// (`Utils::SystemLogException`) and is never thrown.
class ZeluException : public std::runtime_error {
public:
    explicit ZeluException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& inner() const { return inner_; }
    /// The message, then each inner exception's after " ---> ".
    std::string Describe() const;

private:
    std::exception_ptr inner_;
};

}  // namespace ZeluCore

// The framework's way into the engine's log. Texts name the operation or the failed condition and put each
// offending value in square brackets after its name ("No case found for screenType[Tall]"); they go out as given,
// with no prefix, filter or limit. Safe from any thread.
namespace ZeluCore::Utils {

void SystemLog(std::string_view message);
/// With a context, the object's path follows the message.
void SystemLogError(std::string_view message, const engine::Object* context = nullptr);
/// Logs a `ZeluException` made of `message` and `inner` as an error; nothing when there is no message.
void SystemLogException(const std::optional<std::string>& message, std::exception_ptr inner,
                        const engine::Object* context = nullptr);

}  // namespace ZeluCore::Utils
