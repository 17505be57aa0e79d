/*
 * Handlers here add, remove and raise from inside a running event, and a remover is called after
 * its event is gone, with the recorded calls showing what ran.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(Event, HandlersMayChangeTheListAndRaiseAgainWhileRunning) {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    event.Add([&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        if (depth == 0) {
            event.Remove(second);                                                     // not run in this raise
            event.Add([&](int d) { calls.push_back("late " + std::to_string(d)); });  // runs from the next one
            // The nested raise runs "first 1" and "late 1" before the outer one goes on, which
            // then finds the second handler removed and passes over the late one.
            event(1);
        }
    });
    second = event.Add([&](int depth) { calls.push_back("second " + std::to_string(depth)); });
    event(0);
    EXPECT_THAT(calls, ElementsAre("first 0", "first 1", "late 1"));
}

TEST(Event, ARemoverOutlivesItsEvent) {
    auto event = std::make_unique<Event<>>();
    int runs = 0;
    const auto remove = event->Remover(event->Add([&] { ++runs; }));
    auto copy = event->Remover(event->Add([&] { ++runs; }));
    copy();  // removes the second handler only
    (*event)();
    EXPECT_EQ(runs, 1);
    event.reset();
    remove();  // the event is gone: nothing to do, and nothing touched
}

TEST(Event, AHandlerCanRemoveItselfSafely) {
    Event<> event;
    int runs = 0;
    // Declared ahead and captured by reference, since Add returns the id only after the handler
    // has been built.
    Event<>::Id self = 0;
    self = event.Add([&] {
        ++runs;
        event.Remove(self);
    });
    event();
    event();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(event.HasHandlers());
}

}  // namespace
}  // namespace engine
