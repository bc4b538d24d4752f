#pragma once
#include "gameplay/EventRegistry.h"

#include <string>

// One subscription a behaviour holds: the handler it made and the event it listens to.
// Subscribing again first drops the handler held before, so a behaviour initialised twice
// still answers each send once. The subscription ends at the latest with the holder.
class HeldHandler {
public:
    EventHandler* handler = nullptr;
    std::string event;

    HeldHandler() = default;
    HeldHandler(const HeldHandler&) = delete;
    HeldHandler& operator=(const HeldHandler&) = delete;
    ~HeldHandler() { Drop(); }

    template <class T>
    void Subscribe(const char* name, typename EventHandlerType<T>::Member member, T* object) {
        Drop();
        event = name;
        handler = new EventHandlerType<T>(member, object);
        ::Subscribe(event, handler);
    }

    // Unsubscribes (which deletes) the held handler, if any.
    void Drop() {
        if (!handler)
            return;
        ::Unsubscribe(handler, GetEvent(event));
        handler = nullptr;
    }
};
