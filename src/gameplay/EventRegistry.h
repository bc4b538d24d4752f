#pragma once
#include <list>
#include <map>
#include <string>

struct EventArg {
    int kind = 0;
    union {
        float number;
        bool flag;
    };
    std::string text;
    EventArg() : number(0) {}
};

using EventArgs = std::map<std::string, EventArg>;

class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual void Invoke(const std::string& name, EventArgs& args) = 0;
};

template <class T> class EventHandlerType : public EventHandler {
public:
    using Member = void (T::*)(const std::string&, EventArgs&);
    EventHandlerType(Member m, T* o) : member(m), object(o) {}
    void Invoke(const std::string& name, EventArgs& args) override { (object->*member)(name, args); }
    Member member;
    T* object;
};

struct Event {
    std::string name;
    EventArgs args;
    std::list<EventHandler*> handlers;
};

// The registry of named events: an ordered map from name to record.
class EventRegistry {
public:
    std::map<std::string, Event> events;
    // Sends per name since the start, for the simulator's dump and trace.
    std::map<std::string, long long> sendCounts;
    // Called after each send (the simulator's trace listens here); may be empty.
    void (*onSend)(const std::string& name) = nullptr;

    EventRegistry();
    ~EventRegistry();
};

extern EventRegistry* gEventRegistry;

void RegisterEvent(const std::string& name);
Event& GetEvent(const std::string& name);
void Subscribe(const std::string& name, EventHandler* handler);
void SendEvent(std::string name);
void Unsubscribe(EventHandler* handler, Event& event);
void ClearEvents();
void RegisterAllEvents();
