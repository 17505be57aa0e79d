#pragma once

#include <vector>

#include "engine/animation/fadable.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace test {

/// A component that can fade and be tinted, and that notes the values and calls it receives.
class Glass : public engine::Extends<Glass, engine::Component>, public engine::Tintable {
public:
    static void Describe(engine::Type<Glass>& type) {
        type.Field("fill", &Self::fill)
            .Method("OnFill", &Self::OnFill)
            .Method("Ring", &Self::Ring)
            .Method("Note", &Self::Note);
    }
    static void Register() { engine::Registry::Add<Glass>("Glass"); }

    engine::Color CurrentColor() const override { return tint; }
    void SetColor(engine::Color color) override { tint = color; }

    void OnFill(float value) { fills.push_back(value); }
    void Ring() { ++rings; }
    void Note(int value) { notes.push_back(value); }

    engine::Color tint{};
    float fill = 0;
    std::vector<float> fills;
    std::vector<int> notes;
    int rings = 0;
};

}  // namespace test
