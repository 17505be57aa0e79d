/*
 * Keeps one program-wide table of probes, asked in order of id until one reports work, and one
 * shared event for started sounds.
 */
#include "engine/host/activity.h"

#include <map>

namespace engine::activity {
namespace {

struct Probes {
    std::map<int, std::function<bool()>> busy;
    int last = 0;
};

Probes& WorkProbes() {
    static Probes probes;
    return probes;
}

}  // namespace

Event<std::string_view>& SoundStarted() {
    static Event<std::string_view> event;
    return event;
}

int AddWorkProbe(std::function<bool()> busy) {
    Probes& probes = WorkProbes();
    // Counting up first makes ids start at 1, so the host can treat 0 as no probe.
    probes.busy.emplace(++probes.last, std::move(busy));
    return probes.last;
}

void RemoveWorkProbe(int id) {
    WorkProbes().busy.erase(id);
}

bool WorkUnderWay() {
    const auto copy = WorkProbes().busy;  // a probe may remove itself
    for (const auto& [id, busy] : copy) {
        if (busy()) return true;
    }
    return false;
}

}  // namespace engine::activity
