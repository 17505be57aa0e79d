/*
 * Two test components that record what happens to them in one journal shared by every instance.
 * Describe and Register make them known to the engine by name, so that scene text can create them,
 * set their fields and call their methods.
 */
#include "probe.h"

#include "engine/scene/registry.h"

namespace test {

void Probe::Describe(engine::Type<Probe>& type) {
    type.Field("count", &Self::count)
        .Field("speed", &Self::speed)
        .Field("other", &Self::other)
        .Field("peer", &Self::peer)
        .Field("peers", &Self::peers)
        .Field("onPoke", &Self::onPoke)
        .Method("Poke", &Self::Poke)
        .Method("Hello", &Self::Hello);
}

void Counter::Describe(engine::Type<Counter>& type) {
    type.Field("frames", &Self::frames);
}

std::vector<std::string>& Probe::Journal() {
    // One list for the whole process, so entries outlive a test and have to be cleared between
    // tests.
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Register() {
    engine::Registry::Add<Probe>("Probe");
    engine::Registry::Add<Counter>("Counter");
}

void Probe::Poke(int amount) {
    // The count and the journal are updated before the event goes out, so its targets already see
    // both.
    count += amount;
    Note("poke" + std::to_string(amount));
    onPoke.Invoke();
}

void Probe::Hello() {
    Note("hello");
}

void Probe::Note(const std::string& step) const {
    Journal().push_back(name() + ":" + step);
}

void Probe::OnCreated() {
    Note("created");
}
void Probe::OnEnabled() {
    Note("enabled");
}
void Probe::OnStart() {
    Note("start");
}
void Probe::OnUpdate() {
    Note("update");
}
void Probe::OnDisabled() {
    Note("disabled");
}
void Probe::OnDestroyed() {
    Note("destroyed");
}

}  // namespace test
