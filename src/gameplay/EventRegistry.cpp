/*
 * Keeps named events with their arguments and handlers in one global registry and delivers sends
 * synchronously, in subscription order. Names are registered first, then behaviours subscribe
 * heap-made handlers, which are deleted by Unsubscribe or ClearEvents. Without a registry the
 * functions do nothing, and GetEvent hands out an empty record.
 */
#include "gameplay/EventRegistry.h"

EventRegistry* gEventRegistry = nullptr;

EventRegistry::EventRegistry() {
    gEventRegistry = this;
}

EventRegistry::~EventRegistry() {
    gEventRegistry = nullptr;
}

// Starts the record afresh, so it must run before anyone subscribes: handlers already listed would
// be forgotten.
void RegisterEvent(const std::string& name) {
    if (!gEventRegistry)
        return;
    Event& e = gEventRegistry->events[name];
    e = Event{};
    e.name = name;
}

Event& GetEvent(const std::string& name) {
    if (!gEventRegistry) {
        // Without a registry every record is empty and keeps nothing.
        static Event none;
        none = Event{};
        return none;
    }
    // Creates a missing record with an empty name, so handlers of an unregistered event receive an
    // empty string.
    return gEventRegistry->events[name];
}

void Subscribe(const std::string& name, EventHandler* handler) {
    if (!gEventRegistry)
        return;
    GetEvent(name).handlers.push_back(handler);
}

void SendEvent(std::string name) {
    if (!gEventRegistry)
        return;
    gEventRegistry->sendCounts[name] += 1;
    // The hook runs after the count is raised but before the handlers.
    if (gEventRegistry->onSend)
        gEventRegistry->onSend(name);
    Event& e = GetEvent(name);
    for (EventHandler* handler : e.handlers)
        handler->Invoke(e.name, e.args);
}

// Deletes the handler only if it was found in the list. A holder that drops its pointer after
// ClearEvents has deleted the handler finds no entry, so nothing is deleted twice.
void Unsubscribe(EventHandler* handler, Event& event) {
    bool found = false;
    for (auto it = event.handlers.begin(); it != event.handlers.end();) {
        if (*it == handler) {
            it = event.handlers.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    if (found)
        delete handler;
}

void ClearEvents() {
    if (!gEventRegistry)
        return;
    for (auto& [name, e] : gEventRegistry->events)
        for (EventHandler* handler : e.handlers)
            delete handler;
    gEventRegistry->events.clear();
}

void RegisterAllEvents() {
    const char* names[] = {"BulletHit",
                           "Shoot",
                           "MagazineIn",
                           "LionOpening",
                           "PhotoAppears",
                           "AnimationPart1",
                           "MouthOpened",
                           "MouthClosed",
                           "GameStart",
                           "NextLevel",
                           "UpdateLoad",
                           "FinishLoad",
                           "BabySound",
                           "BabyAnimation",
                           "Flash",
                           "LionOpening",
                           "UpdateLoad",
                           "FinishLoad",
                           "InstructionsPull",
                           "InstructionsPush",
                           "InstructionsJump",
                           "InstructionsPushFinished",
                           "PlayerOnFloor"};
    for (const char* name : names)
        RegisterEvent(name);
}
