#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Node;

// Named engine notifications ("event_come_to_foreground") delivered to
// whoever asked for them. One instance, owned by the SceneManager.
//
// An observer is a callback registered under a name for an owner; the owner
// removes all of its observers with removeObserver. A Node's observers go
// with the node (its destructor removes them), so a destroyed node never
// gets a callback. Register a node with its own pointer (`this` in a class
// derived from Node picks the Node overload).
class NotificationCenter {
public:
    using Callback = std::function<void(void* object)>;

    static NotificationCenter* instance();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // A second registration of the same name for the same owner replaces
    // the first one's callback.
    void addObserver(const std::string& name, const void* owner, Callback callback);
    void addObserver(const std::string& name, const Node* owner, Callback callback) {
        addObserver(name, static_cast<const void*>(owner), std::move(callback));
    }
    void removeObserver(const void* owner);
    void removeObserver(const Node* owner) { removeObserver(static_cast<const void*>(owner)); }

    // Calls every observer of the name, in order of registration, with the
    // object. An observer removed by an earlier callback of the same post is
    // not called; one added during the post is called from the next post on.
    void post(const std::string& name, void* object = nullptr);

    int observerCount(const std::string& name) const;

private:
    struct Observer {
        std::uint64_t id;
        std::string name;
        const void* owner;
        Callback callback;
    };

    std::vector<Observer> observers_;
    std::uint64_t nextId_ = 1;
};
