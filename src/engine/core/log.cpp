/*
 * Writes log lines to standard error and hands them to one replaceable sink. One mutex covers the
 * echo and the sink call of a line, and the setters take it too, so the sink and level can't
 * change halfway through a line.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

LogLevel& EchoLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

constexpr const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    const std::lock_guard guard(Lock());
    if (level >= EchoLevel()) {
        // The length is passed along because a string_view need not end in NUL.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    // Runs with the mutex held, and it isn't recursive: a sink must not log or call SetSink.
    if (CurrentSink()) CurrentSink()(level, text);
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

Sink SetSink(Sink sink) {
    const std::lock_guard guard(Lock());
    std::swap(CurrentSink(), sink);
    return sink;
}

void SetEchoLevel(LogLevel level) {
    const std::lock_guard guard(Lock());
    EchoLevel() = level;
}

}  // namespace engine::log
