#pragma once
#include "platform/geometry/Letterbox.h"

#include <cstdint>
#include <memory>

struct SDL_Window;

// Shows a picture in an X11 window scaled by the X server: the picture is written into memory
// shared with the server, copied to a pixmap there and drawn into the window through the RENDER
// extension's bilinear filter, inside black bars. A software rasteriser pays for every pixel it
// scales (more than for the whole 1280 x 720 frame on a 1920 x 1080 screen); the server scales
// with its image library, several times cheaper, or on the GPU.
class X11Presenter {
public:
    // Null when the window is not on X11, the server is remote or lacks MIT-SHM or RENDER, or
    // it has no 24-bit true-colour format laid out as the picture is (bytes B, G, R, X).
    static std::unique_ptr<X11Presenter> Create(SDL_Window* window, int pictureWidth, int pictureHeight);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // Where the picture goes before Show: width x height pixels of 4 bytes (B, G, R, and one the
    // screen does not show), the bottom row first, as OpenGL reads them.
    std::uint8_t* Pixels() const;
    // Scales the picture into `where` (from the window's top left), black around it in a window
    // of the given size. Returns once the server has read the picture; false when it failed.
    bool Show(const LetterboxRect& where, int windowWidth, int windowHeight);

private:
    struct Server;
    X11Presenter(std::unique_ptr<Server> server, int width, int height);

    std::unique_ptr<Server> server;
    int width = 0, height = 0;
};
