#include "engine/physics/simulation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::physics {

void Simulation::Tell(Collider2D& self, Collider2D& other, void (TriggerListener::*call)(Collider2D&)) {
    // By index: a handler may add components, and removing one waits for the destruction step.
    const Object& object = self.object();
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* target = CachedCast<TriggerListener>(object.components()[i].get());
        const bool stay = call == &TriggerListener::OnOverlapStay;
        if (!target || (stay && target->stays_unheard_)) continue;
        try {
            (target->*call)(other);
        } catch (const std::exception& e) {
            log::Error(std::string("In an overlap handler: ") + e.what());
        }
        if (stay && target->stays_unheard_) self.stays_known_ = false;
    }
}

Simulation::Simulation(World& world) {
    world.AddSystem(Phase::FixedStep, [this] { Step(); });
}

void Simulation::Add(Collider2D& collider) {
    if (collider.simulated_) return;
    collider.simulated_ = true;
    collider.changed_ = true;
    colliders_.push_back(&collider);
}

void Simulation::Remove(Collider2D& collider) {
    if (!collider.simulated_) return;
    collider.simulated_ = false;
    std::erase(colliders_, &collider);
    // Its contacts are found by collider and only marked here; the next step drops them. Taking a crowd's colliders
    // away one by one then costs each its own contacts, not all of them.
    IndexTouching();
    std::vector<Report> ended;
    const auto from = std::lower_bound(touching_.begin(), touching_.end(), std::pair(&collider, std::size_t{0}));
    for (auto at = from; at != touching_.end() && at->first == &collider; ++at) {
        Contact& contact = contacts_[at->second];
        if (contact.ended) continue;
        contact.ended = true;
        any_ended_ = true;
        ended.push_back({Kind::End, contact.a, contact.b});
    }
    for (const auto& report : ended) Deliver(report);
}

void Simulation::IndexTouching() {
    if (touching_known_) return;
    touching_.clear();
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        touching_.emplace_back(contacts_[i].a.Get(), i);
        touching_.emplace_back(contacts_[i].b.Get(), i);
    }
    std::sort(touching_.begin(), touching_.end());
    touching_known_ = true;
    heard_known_ = false;
}

void Simulation::DropEnded() {
    if (!any_ended_) return;
    std::erase_if(contacts_, [](const Contact& contact) { return contact.ended; });
    any_ended_ = false;
    touching_known_ = false;
    heard_known_ = false;
}

bool Simulation::TakeShapes() {
    bool any = false;
    for (auto* collider : colliders_) {
        // Most of a still scene: its world shape would come out as it was, so it is not made again.
        if (!collider->MayHaveMoved() && !collider->changed_ && collider->stepped_trigger_ == collider->isTrigger) {
            continue;
        }
        const Shape& now = collider->WorldShape();
        Shape& seen = collider->stepped_;
        if (!collider->changed_ && collider->stepped_trigger_ == collider->isTrigger && now.radius == seen.radius &&
            now.points == seen.points) {
            continue;
        }
        collider->changed_ = true;
        collider->stepped_trigger_ = collider->isTrigger;
        seen.points = now.points;
        seen.radius = now.radius;
        seen.bounds = now.bounds;
        any = true;
    }
    return any;
}

void Simulation::FindChangedPairs() {
    // Sweep along x: only colliders whose bounds share some x can meet.
    sweep_ = colliders_;
    std::sort(sweep_.begin(), sweep_.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->stepped_.bounds.min.x < b->stepped_.bounds.min.x;
    });
    next_.clear();
    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        Collider2D& a = *sweep_[i];
        const float right = a.stepped_.bounds.Max().x;
        for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j]->stepped_.bounds.min.x <= right; ++j) {
            Collider2D& b = *sweep_[j];
            if (!a.changed_ && !b.changed_) continue;
            if (!a.isTrigger && !b.isTrigger) continue;
            if (&a.object() == &b.object()) continue;
            if (!Overlaps(a.stepped_, b.stepped_)) continue;
            if (a.serial() < b.serial()) {
                next_.push_back({a.serial(), b.serial(), a, b});
            } else {
                next_.push_back({b.serial(), a.serial(), b, a});
            }
        }
    }
    std::sort(next_.begin(), next_.end());
}

bool Simulation::HearsStays(Collider2D& collider) const {
    if (collider.stays_known_ && collider.stays_attachments_ == Object::attachments()) return collider.hears_stays_;
    collider.stays_known_ = true;
    collider.stays_attachments_ = Object::attachments();
    const auto& components = collider.object().components();
    collider.hears_stays_ = std::any_of(components.begin(), components.end(), [](const auto& component) {
        const auto* listener = CachedCast<TriggerListener>(component.get());
        return listener && !listener->stays_unheard_;
    });
    return collider.hears_stays_;
}

void Simulation::Step() {
    DropEnded();
    reports_.clear();
    const auto stay = [&](const Contact& contact) {
        if (HearsStays(*contact.a) || HearsStays(*contact.b)) reports_.push_back({Kind::Stay, contact.a, contact.b});
    };
    if (!TakeShapes()) {
        // Nothing changed: every contact stays, told only where a side may hear it; in a still crowd that is few.
        IndexTouching();
        // Who hears stays changes only with the components attached, or when a listener that heard them proves
        // to leave them alone: until then a crowd that nobody listens to costs nothing more.
        if (!heard_known_ || heard_attachments_ != Object::attachments()) {
            heard_known_ = true;
            heard_attachments_ = Object::attachments();
            heard_.clear();
            for (std::size_t i = 0; i < touching_.size();) {
                Collider2D* collider = touching_[i].first;
                const bool hears = HearsStays(*collider);
                for (; i < touching_.size() && touching_[i].first == collider; ++i) {
                    if (hears) heard_.push_back(touching_[i].second);
                }
            }
            std::sort(heard_.begin(), heard_.end());
            heard_.erase(std::unique(heard_.begin(), heard_.end()), heard_.end());
        }
        for (const std::size_t i : heard_) reports_.push_back({Kind::Stay, contacts_[i].a, contacts_[i].b});
        if (!heard_.empty()) heard_known_ = false;  // the stays told now may turn some of their listeners deaf
    } else {
        FindChangedPairs();
        // The pairs of two unchanged colliders overlap as they did; contacts_ holds no pair with a side gone.
        kept_.clear();
        for (const auto& contact : contacts_) {
            if (!contact.a->changed_ && !contact.b->changed_) kept_.push_back(contact);
        }
        const auto found = static_cast<std::ptrdiff_t>(next_.size());
        next_.insert(next_.end(), kept_.begin(), kept_.end());
        std::inplace_merge(next_.begin(), next_.begin() + found, next_.end());
        for (auto* collider : colliders_) collider->changed_ = false;

        auto old = contacts_.begin();
        for (const auto& contact : next_) {
            while (old != contacts_.end() && *old < contact) reports_.push_back({Kind::End, old->a, old->b}), ++old;
            if (old != contacts_.end() && old->SamePair(contact)) {
                stay(contact);
                ++old;
            } else {
                reports_.push_back({Kind::Begin, contact.a, contact.b});
            }
        }
        for (; old != contacts_.end(); ++old) reports_.push_back({Kind::End, old->a, old->b});
        contacts_.swap(next_);
        touching_known_ = false;
    }

    // Handlers may enable, disable or destroy colliders; a pair whose side has left is skipped, its end having
    // been reported when it left.
    auto reports = std::move(reports_);
    reports_.clear();
    for (const auto& report : reports) {
        if (report.kind != Kind::End && !(report.a && report.a->simulated_ && report.b && report.b->simulated_)) {
            continue;
        }
        Deliver(report);
    }
    reports_ = std::move(reports);
}

void Simulation::Deliver(const Report& report) const {
    auto call = report.kind == Kind::Begin  ? &TriggerListener::OnOverlapBegin
                : report.kind == Kind::Stay ? &TriggerListener::OnOverlapStay
                                            : &TriggerListener::OnOverlapEnd;
    if (report.a && report.b) Tell(*report.a, *report.b, call);
    if (report.a && report.b) Tell(*report.b, *report.a, call);
}

}  // namespace engine::physics
