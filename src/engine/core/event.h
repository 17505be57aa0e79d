#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A list of handlers raised in subscription order. A handler may subscribe, unsubscribe or raise the same event
/// while it runs: one added during a raise first runs on the next raise, one removed during a raise no longer runs.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Identifies one subscription, for `Remove`. Never 0.
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        entries_->push_back({++last_id_, std::make_shared<Handler>(std::move(handler))});
        return last_id_;
    }

    /// Harmless for an unknown or already removed id.
    void Remove(Id id) {
        std::erase_if(*entries_, [id](const Entry& entry) { return entry.id == id; });
    }

    /// A call that removes the subscription and stays harmless after the event itself is gone, for
    /// subscribers that may outlive it.
    std::function<void()> Remover(Id id) const {
        return [list = std::weak_ptr<std::vector<Entry>>(entries_), id] {
            if (const auto entries = list.lock()) {
                std::erase_if(*entries, [id](const Entry& entry) { return entry.id == id; });
            }
        };
    }

    void Clear() { entries_->clear(); }
    bool HasHandlers() const { return !entries_->empty(); }

    void operator()(Args... args) const {
        // A copy of the list keeps iteration safe while handlers change it; each handler is checked still to
        // be subscribed before it runs.
        const auto entries = *entries_;
        for (const auto& entry : entries) {
            if (!IsSubscribed(entry.id)) continue;
            const auto handler = entry.handler;  // keeps it alive should it remove itself
            (*handler)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };

    bool IsSubscribed(Id id) const {
        for (const auto& entry : *entries_) {
            if (entry.id == id) return true;
        }
        return false;
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Id last_id_ = 0;
};

}  // namespace engine
