/*
 * Turns logged errors into test failures unless the test announced them. A listener installs a log
 * sink at the start of each test, the sink sorts errors into expected and unexpected, and the end
 * of the test reports what is left in both lists and empties them.
 */
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "engine/core/log.h"

namespace test {
namespace {

struct Guard {
    // Held around the lists, as errors may be logged from other threads than the test's.
    std::mutex mutex;
    std::vector<std::string> expected;
    std::vector<std::string> unexpected;
    std::vector<std::string> all;

    void OnError(std::string_view text) {
        const std::lock_guard lock(mutex);
        all.emplace_back(text);
        const auto match = std::find_if(expected.begin(), expected.end(),
                                        [&](const std::string& fragment) { return text.find(fragment) != text.npos; });
        if (match != expected.end()) {
            // One announcement covers one error: if the same text is logged twice after a single
            // ExpectError, the second is unexpected.
            expected.erase(match);
        } else {
            unexpected.emplace_back(text);
        }
    }
};

Guard& TheGuard() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Guard guard;
    return guard;
}

class LogListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::log::SetSink([](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) TheGuard().OnError(text);
        });
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        auto& guard = TheGuard();
        const std::lock_guard lock(guard.mutex);
        for (const auto& line : guard.unexpected) ADD_FAILURE() << "unexpected error logged: " << line;
        for (const auto& line : guard.expected) ADD_FAILURE() << "expected error never logged: " << line;
        guard.unexpected.clear();
        guard.expected.clear();
        guard.all.clear();
    }
};

// OnTestEnd runs after the test body but still inside the test, so ADD_FAILURE marks the test failed.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogListener);
    // The value has no use; it lets the lambda run before main. The listener list owns the
    // LogListener and deletes it.
    return true;
}();

}  // namespace

void ExpectError(std::string_view fragment) {
    const std::lock_guard lock(TheGuard().mutex);
    TheGuard().expected.emplace_back(fragment);
}

std::vector<std::string> LoggedErrors() {
    const std::lock_guard lock(TheGuard().mutex);
    return TheGuard().all;
}

}  // namespace test
