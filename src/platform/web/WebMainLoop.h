#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Engine;

// The game's main loop in a page: one engine frame per animation frame of the browser, the frame
// itself unchanged. It also keeps what the page asks of the running game: the state as JSON,
// the time the last frame took, and the pixels of a frame as drawn.
class WebMainLoop {
public:
    // With a capture frame (0 is the first), the loop keeps that frame's pixels and stops there.
    explicit WebMainLoop(Engine* engine, long long captureFrame = -1);
    // Hands the loop to the browser; returns only by unwinding (the page goes on running it).
    void Start();

    static WebMainLoop* Running() { return running; }
    const std::string& State();
    double LastFrameMilliseconds() const { return lastFrameMs; }
    // The next frame's pixels (RGBA, rows bottom first) are kept once it is drawn.
    void RequestCapture() { captureRequested = true; }
    const std::vector<std::uint8_t>& Captured() const { return captured; }
    int CapturedWidth() const { return captureWidth; }
    int CapturedHeight() const { return captureHeight; }

private:
    static void Frame(void* self);
    void RunOne();
    void Capture();
    void End();

    static WebMainLoop* running;
    Engine* engine = nullptr;
    bool firstFrameShown = false;
    double lastFrameMs = 0;
    std::string state;
    bool captureRequested = false;
    long long captureFrame = -1;
    std::vector<std::uint8_t> captured;
    int captureWidth = 0, captureHeight = 0;
};
