/*
 * Keeps the place that error texts name while a file is read, and the steps that wait for its
 * whole tree.
 */
#include "engine/scene/contexts.h"

#include "engine/core/log.h"

namespace engine {

void ReadContext::Error(std::string_view message) {
    failed_ = true;
    std::string text = file_;
    if (!place_.empty()) text += ": " + place_;
    text += ": ";
    text += message;
    log::Error(text);
}

ReadContext::Place::Place(ReadContext& context, std::string_view step)
    : context_(context), size_(context.place_.size()) {
    // Inside "Kitchen", the step "Pot" gives "Kitchen/Pot", and then ":Whisk" gives
    // "Kitchen/Pot:Whisk".
    if (!context_.place_.empty())
        context_.place_ += step.starts_with('.') || step.starts_with('[') || step.starts_with(':') ? "" : "/";
    context_.place_ += step;
}

ReadContext::Place::~Place() {
    // Cutting back to the old length requires places to end in the reverse order of their making.
    context_.place_.resize(size_);
}

void ReadContext::Defer(std::function<void(const Resolver& resolve)> step) {
    deferred_.emplace_back(place_, std::move(step));
}

void ReadContext::ResolveAll(const Resolver& resolve) {
    const auto saved = place_;
    for (auto& [place, step] : deferred_) {
        // An error in a late step thus names the place that deferred it.
        place_ = place;
        step(resolve);
    }
    deferred_.clear();
    place_ = saved;
}

Referable* CopyContext::Map(Referable* original) const {
    const auto found = map_.find(original);
    return found == map_.end() ? original : found->second;
}

}  // namespace engine
