#pragma once

#include <string>
#include <vector>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace test {

/// A component that writes each step it receives into one journal, as "name:step".
class Probe : public engine::Extends<Probe, engine::Component> {
public:
    static void Describe(engine::Type<Probe>& type);
    static std::vector<std::string>& Journal();
    static void Register();

    int count = 0;
    float speed = 1.5F;
    engine::Ref<engine::Object> other;
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<Probe>> peers;
    engine::BoundEvent onPoke;

    void Poke(int amount);
    void Hello();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Note(const std::string& step) const;
};

/// A probe that also counts frames, to tell apart two classes in one scene.
class Counter : public engine::Extends<Counter, Probe> {
public:
    static void Describe(engine::Type<Counter>& type);
    int frames = 0;

protected:
    void OnUpdate() override { ++frames; }
};

}  // namespace test
