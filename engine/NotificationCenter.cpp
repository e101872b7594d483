/*
 * Delivers named notifications synchronously to the callbacks registered for them, in order of
 * registration. Observers are grouped by an owner pointer, used only for comparison, and numbered
 * by id so that delivery copes with a list that changes under it.
 */
#include "NotificationCenter.h"

#include <algorithm>

namespace {
NotificationCenter* gCenter = nullptr;
}

NotificationCenter* NotificationCenter::instance() { return gCenter; }

// The center built last becomes the shared instance.
NotificationCenter::NotificationCenter() { gCenter = this; }

NotificationCenter::~NotificationCenter() {
    // An older center going away must not clear a newer one's registration.
    if (gCenter == this) {
        gCenter = nullptr;
    }
}

void NotificationCenter::addObserver(const std::string& name, const void* owner,
                                     Callback callback) {
    for (Observer& observer : observers_) {
        if (observer.owner == owner && observer.name == name) {
            // One callback per owner and name: registering again replaces it but keeps its id and
            // place in the order.
            observer.callback = std::move(callback);
            return;
        }
    }
    observers_.push_back(Observer{nextId_++, name, owner, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* owner) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [owner](const Observer& o) { return o.owner == owner; }),
                     observers_.end());
}

void NotificationCenter::post(const std::string& name, void* object) {
    // Collects ids, not iterators, because callbacks may add or remove observers and so move the
    // elements. An observer added during a post is not called by that post.
    std::vector<std::uint64_t> due;
    for (const Observer& observer : observers_) {
        if (observer.name == name) {
            due.push_back(observer.id);
        }
    }
    for (std::uint64_t id : due) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) {
            continue;  // removed by an earlier callback
        }
        // A copy: the callback may remove its own observer while it runs.
        Callback callback = it->callback;
        // An empty std::function would throw when called.
        if (callback) {
            callback(object);
        }
    }
}

int NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(observers_.begin(), observers_.end(),
                                          [&name](const Observer& o) { return o.name == name; }));
}
