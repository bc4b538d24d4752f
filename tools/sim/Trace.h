#pragma once
#include <string>
#include <vector>

// One line of the per-frame trace, and the record of the events sent during a frame.
class Trace {
public:
    // Starts listening to event sends (one trace at a time); stops in the destructor.
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // The JSON line of a finished frame (without newline); forgets that frame's events.
    // With a frame time (ms, >= 0) the line also gives it as frameMs.
    std::string FrameLine(long long frame, double frameMs = -1);
    // Ends a frame that gets no line: forgets its events.
    void SkipFrame() { events.clear(); }

    const std::vector<std::string>& Events() const { return events; }

private:
    static void OnSend(const std::string& name);
    std::vector<std::string> events;
};
