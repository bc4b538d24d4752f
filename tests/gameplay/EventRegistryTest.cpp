/*
 * Drives the registry's free functions (subscribe, send, re-register, unsubscribe, clear) and
 * checks call order, counts and handler ownership. Handlers append to the fixture's `calls`, so a
 * test reads what ran, and in which order, from one vector. The free functions take no registry
 * argument, yet their effects are read back from the fixture's `registry` member.
 */
#include "gameplay/EventRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each call as "<who>:<event name>"; counts its own destruction.
class Recorder : public EventHandler {
public:
    Recorder(std::vector<std::string>& log, std::string who, int* deletions = nullptr)
        : calls(log), tag(std::move(who)), deleted(deletions) {}
    ~Recorder() override {
        // The counter is optional. When one is given it is a local of the test body, so the
        // handler must die before that body ends and not be left to TearDown.
        if (deleted)
            ++*deleted;
    }
    void Invoke(const std::string& name, EventArgs& args) override {
        calls.push_back(tag + ":" + name);
        auto it = args.find("Percentage");
        if (it != args.end())
            calls.push_back("Percentage=" + std::to_string(it->second.number));
    }
    std::vector<std::string>& calls;
    std::string tag;
    int* deleted;
};

class EventRegistryTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the registry still exists while the
    // handlers left in it are deleted.
    void TearDown() override { ClearEvents(); }
    EventRegistry registry;
    std::vector<std::string> calls;
};

TEST_F(EventRegistryTest, HandlersRunInSubscriptionOrderWithTheStoredName) {
    RegisterAllEvents();
    Subscribe("NextLevel", new Recorder(calls, "a"));
    Subscribe("NextLevel", new Recorder(calls, "b"));
    // Sits on another event, so its absence from `calls` shows that a send reaches just the named
    // event.
    Subscribe("Flash", new Recorder(calls, "c"));
    SendEvent("NextLevel");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:NextLevel", "b:NextLevel"}));
    EXPECT_EQ(registry.sendCounts["NextLevel"], 1);
}

TEST_F(EventRegistryTest, UnregisteredNamesAreCreatedOnDemandWithAnEmptyName) {
    RegisterAllEvents();
    SendEvent("Flash2");
    EXPECT_EQ(registry.events.count("Flash2"), 1u);
    Subscribe("Flash2", new Recorder(calls, "f"));
    SendEvent("Flash2");
    // Nothing follows the colon because a record made on demand has no name to pass on. The count
    // below is 2 because the first send counted too, with no handler listed.
    EXPECT_EQ(calls, std::vector<std::string>{"f:"});
    EXPECT_EQ(registry.sendCounts["Flash2"], 2);
}

TEST_F(EventRegistryTest, RegisterAllEventsMakesTwentyNamedRecords) {
    RegisterAllEvents();
    EXPECT_EQ(registry.events.size(), 20u);
    for (auto& [name, event] : registry.events) {
        EXPECT_EQ(event.name, name);
        EXPECT_TRUE(event.handlers.empty());
    }
    for (const char* name :
         {"BulletHit", "LionOpening", "FinishLoad", "InstructionsPushFinished", "PlayerOnFloor"})
        EXPECT_EQ(registry.events.count(name), 1u) << name;
}

TEST_F(EventRegistryTest, ReregisteringEmptiesTheListWithoutDeletingHandlers) {
    int deleted = 0;
    auto* handler = new Recorder(calls, "x", &deleted);
    Subscribe("Shoot", handler);
    RegisterEvent("Shoot");
    EXPECT_TRUE(GetEvent("Shoot").handlers.empty());
    EXPECT_EQ(GetEvent("Shoot").name, "Shoot");
    EXPECT_EQ(deleted, 0);
    // Registering again dropped the pointer from the list, so neither Unsubscribe nor ClearEvents
    // would free it.
    delete handler;
}

TEST_F(EventRegistryTest, UnsubscribeDeletesOnlyListedHandlers) {
    RegisterAllEvents();
    int deleted = 0;
    auto* listed = new Recorder(calls, "listed", &deleted);
    Subscribe("Shoot", listed);
    // The same pointer is now listed twice; one delete per entry would free it twice.
    Subscribe("Shoot", listed);
    Unsubscribe(listed, GetEvent("Shoot"));
    EXPECT_EQ(deleted, 1) << "every occurrence removed, deleted once";
    EXPECT_TRUE(GetEvent("Shoot").handlers.empty());
    // Lives on the stack, so Unsubscribe must leave a handler that is not in the list undeleted.
    Recorder absent(calls, "absent", &deleted);
    Unsubscribe(&absent, GetEvent("Shoot"));
    EXPECT_EQ(deleted, 1);
}

TEST_F(EventRegistryTest, ClearEventsDeletesEachRemainingHandlerOnce) {
    RegisterAllEvents();
    int deleted = 0;
    auto* gone = new Recorder(calls, "gone", &deleted);
    Subscribe("Shoot", gone);
    Subscribe("Shoot", new Recorder(calls, "kept", &deleted));
    Subscribe("Flash", new Recorder(calls, "kept2", &deleted));
    Unsubscribe(gone, GetEvent("Shoot"));
    EXPECT_EQ(deleted, 1);
    ClearEvents();
    // One deletion came from Unsubscribe and two from ClearEvents.
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(registry.events.empty());
}

TEST_F(EventRegistryTest, ArgumentsStayInTheRecordAfterTheSend) {
    RegisterAllEvents();
    Subscribe("LionOpening", new Recorder(calls, "flag"));
    EventArg percentage;
    percentage.number = 0.5f;
    GetEvent("LionOpening").args = EventArgs{{"Percentage", percentage}};
    SendEvent("LionOpening");
    SendEvent("LionOpening");
    EXPECT_EQ(calls, (std::vector<std::string>{"flag:LionOpening", "Percentage=0.500000", "flag:LionOpening",
                                               "Percentage=0.500000"}));
}

TEST_F(EventRegistryTest, OnSendSeesEverySend) {
    // A static can be used in a lambda without being captured; it is pointed at this test's
    // `calls` before use.
    static std::vector<std::string>* trace;
    trace = &calls;
    registry.onSend = [](const std::string& name) { trace->push_back("sent " + name); };
    SendEvent("A");
    SendEvent("B");
    EXPECT_EQ(calls, (std::vector<std::string>{"sent A", "sent B"}));
}

} // namespace
