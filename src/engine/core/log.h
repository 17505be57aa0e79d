#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The one log of the process. Safe to call from any thread; lines reach the sink in the order they were written.
namespace log {

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

/// Receives every line after it is written to standard error. Replacing the sink returns the previous one.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink SetSink(Sink sink);

/// Below this level lines go to the sink only, not to standard error.
void SetEchoLevel(LogLevel level);

}  // namespace log
}  // namespace engine
