/*
 * Draws a picture into an X11 window in three hops: from shared memory to a pixmap on the server,
 * then through a scaling transform to the window. Create finds the window behind SDL and has Open
 * build that chain on a connection of its own. The caller then fills Pixels and calls Show for
 * each frame, one after the other, because both use the same memory. Failures come back as X
 * errors, tallied in file-wide state that serves one connection, so Create refuses a second
 * presenter while one lives. Without SDL's X11 driver, Create gives null.
 */
#include "platform/sdl/X11Presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// Errors on the presenter's own connection are counted, not fatal (Xlib's default handler ends
// the process); those of other connections go to the handler that was there before.
Display* quietDisplay = nullptr;
// X errors arrive some time after the request that caused them, so Open and Show zero this count
// first and read it only after an XSync.
int quietErrors = 0;
XErrorHandler earlierHandler = nullptr;

int CountError(Display* display, XErrorEvent* event) {
    if (display == quietDisplay) {
        ++quietErrors;
        return 0;
    }
    return earlierHandler ? earlierHandler(display, event) : 0;
}

} // namespace

struct X11Presenter::Server {
    Display* display = nullptr; // a connection of its own, apart from SDL's event queue
    ::Window window = 0;
    XShmSegmentInfo shm{};
    // Set only when XShmAttach succeeds, so that the destructor detaches nothing that was never
    // attached.
    bool attached = false;
    XImage* image = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    Picture source = 0, target = 0;
    LetterboxRect scaledTo; // the rectangle the source's transform fills

    bool Open(::Display* sdlDisplay, ::Window sdlWindow, int width, int height);
    bool MakeImage(int width, int height);
    bool MakePictures(int width, int height);
    void Scale(const LetterboxRect& where, int width, int height);
    void FillBars(const LetterboxRect& where, int windowWidth, int windowHeight);
    ~Server();
};

// Stops at the first step that fails and frees nothing itself: the destructor copes with a
// half-built Server, testing each member before it releases it.
bool X11Presenter::Server::Open(::Display* sdlDisplay, ::Window sdlWindow, int width, int height) {
    const char* name = DisplayString(sdlDisplay);
    display = XOpenDisplay(name);
    if (!display)
        return false;
    window = sdlWindow;
    int event = 0, error = 0, major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps) ||
        !XRenderQueryExtension(display, &event, &error))
        return false;
    if (!XRenderQueryVersion(display, &major, &minor) || (major == 0 && minor < 10))
        return false; // padding at the picture's edges came with 0.10
    // Must come before the requests below, since the server refuses them by an error event, not by
    // a return value. A set quietDisplay also tells the destructor that the handler has to be put
    // back.
    quietDisplay = display;
    quietErrors = 0;
    earlierHandler = XSetErrorHandler(CountError);
    bool made = MakeImage(width, height) && MakePictures(width, height);
    XSync(display, False);
    return made && quietErrors == 0;
}

bool X11Presenter::Server::MakeImage(int width, int height) {
    XVisualInfo wanted{};
    // Red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. With the 32-bit, low-byte-first
    // pixels required below, 0x112233 lies in memory as 33 22 11 00, that is B, G, R, X.
    if (!XMatchVisualInfo(display, DefaultScreen(display), 24, TrueColor, &wanted) ||
        wanted.red_mask != 0xff0000 || wanted.green_mask != 0xff00 || wanted.blue_mask != 0xff)
        return false;
    image = XShmCreateImage(display, wanted.visual, 24, ZPixmap, nullptr, &shm, static_cast<unsigned>(width),
                            static_cast<unsigned>(height));
    // Rows must follow each other without padding, as the caller writes them: 1280 pixels take
    // exactly 5120 bytes.
    if (!image || image->bits_per_pixel != 32 || image->byte_order != LSBFirst ||
        image->bytes_per_line != width * 4)
        return false;
    shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height),
                       IPC_CREAT | 0600);
    if (shm.shmid < 0)
        return false;
    void* memory = shmat(shm.shmid, nullptr, 0);
    shmctl(shm.shmid, IPC_RMID, nullptr); // gone once both sides let go
    if (memory == reinterpret_cast<void*>(-1))
        return false;
    // Set only once the memory is mapped; the destructor takes a null data to mean that there is
    // nothing to unmap.
    shm.shmaddr = image->data = static_cast<char*>(memory);
    // The server only reads the picture, so it needs no write access to the segment.
    shm.readOnly = True;
    attached = XShmAttach(display, &shm) != 0;
    return attached;
}

bool X11Presenter::Server::MakePictures(int width, int height) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    // The target takes the format of the window's own visual, whatever that is, and RENDER
    // converts to it from the 24-bit source. The pixmap's depth has to equal the image's, or
    // XShmPutImage fails.
    XRenderPictFormat* windowFormat = XRenderFindVisualFormat(display, attributes.visual);
    XRenderPictFormat* pictureFormat = XRenderFindStandardFormat(display, PictStandardRGB24);
    if (!windowFormat || !pictureFormat)
        return false;
    pixmap = XCreatePixmap(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height), 24);
    gc = XCreateGC(display, pixmap, 0, nullptr);
    XRenderPictureAttributes edges{};
    edges.repeat = RepeatPad; // a sample past the edge takes the edge's colour
    source = XRenderCreatePicture(display, pixmap, pictureFormat, CPRepeat, &edges);
    target = XRenderCreatePicture(display, window, windowFormat, 0, nullptr);
    XRenderSetPictureFilter(display, source, FilterBilinear, nullptr, 0);
    // Xlib hands out these ids without waiting for the server, so a non-zero id does not prove
    // that the object exists; the error count in Open does.
    return pixmap && gc && source && target;
}

// The source's transform takes a pixel of `where` to the picture, whose bottom row comes first.
void X11Presenter::Server::Scale(const LetterboxRect& where, int width, int height) {
    if (where == scaledTo)
        return;
    // Show has already turned away empty rectangles, so neither division is by zero.
    double sx = static_cast<double>(width) / where.width, sy = static_cast<double>(height) / where.height;
    // RENDER transforms go from destination to source. For 720 rows shown 1080 high, sy is 0.667:
    // the top edge, y = 0, maps to 720, the end of the last stored row, and y = 1080 maps to 0,
    // which turns the picture upright.
    XTransform transform = {{{XDoubleToFixed(sx), 0, 0},
                             {0, XDoubleToFixed(-sy), XDoubleToFixed(height)},
                             {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(display, source, &transform);
    scaledTo = where;
}

// The top and bottom bars span the window and the side bars only the picture's height, so none
// overlap. A 1920 x 1080 picture at y = 60 in a 1920 x 1200 window gets bars at 0 and 1140, each
// 60 high; the side bars have no width and are dropped.
void X11Presenter::Server::FillBars(const LetterboxRect& where, int windowWidth, int windowHeight) {
    XRectangle bars[4];
    int count = 0;
    auto bar = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            bars[count++] = {static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                             static_cast<unsigned short>(h)};
    };
    bar(0, 0, windowWidth, where.y);
    bar(0, where.y + where.height, windowWidth, windowHeight - where.y - where.height);
    bar(0, where.y, where.x, where.height);
    bar(where.x + where.width, where.y, windowWidth - where.x - where.width, where.height);
    if (count == 0)
        return;
    XRenderColor black{0, 0, 0, 0xffff};
    XRenderFillRectangles(display, PictOpSrc, target, &black, bars, count);
}

X11Presenter::Server::~Server() {
    if (!display)
        return;
    if (target)
        XRenderFreePicture(display, target);
    if (source)
        XRenderFreePicture(display, source);
    if (gc)
        XFreeGC(display, gc);
    if (pixmap)
        XFreePixmap(display, pixmap);
    if (attached)
        XShmDetach(display, &shm);
    // Makes the server finish detaching before the memory is unmapped, and brings in late errors
    // while CountError is still there to absorb them.
    XSync(display, False);
    if (image) {
        if (image->data)
            shmdt(image->data);
        image->data = nullptr;
        XDestroyImage(image);
    }
    // False when Open gave up before installing the handler; earlierHandler was not set for this
    // connection then. Clearing quietDisplay lets Create succeed again.
    if (quietDisplay == display) {
        XSetErrorHandler(earlierHandler);
        quietDisplay = nullptr;
    }
    XCloseDisplay(display);
}

std::unique_ptr<X11Presenter> X11Presenter::Create(SDL_Window* window, int pictureWidth, int pictureHeight) {
    if (!window || pictureWidth <= 0 || pictureHeight <= 0 || quietDisplay)
        return nullptr;
    SDL_SysWMinfo info;
    // SDL checks the version the caller was built with and fails if it is not filled in.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto server = std::make_unique<Server>();
    if (!server->Open(info.info.x11.display, info.info.x11.window, pictureWidth, pictureHeight))
        return nullptr;
    return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(server), pictureWidth, pictureHeight));
}

std::uint8_t* X11Presenter::Pixels() const {
    return reinterpret_cast<std::uint8_t*>(server->image->data);
}

bool X11Presenter::Show(const LetterboxRect& where, int windowWidth, int windowHeight) {
    if (where.width <= 0 || where.height <= 0)
        return false;
    quietErrors = 0;
    Display* display = server->display;
    // The last argument asks for no completion event, as the XSync below does the waiting.
    XShmPutImage(display, server->pixmap, server->gc, server->image, 0, 0, 0, 0, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    server->Scale(where, width, height);
    server->FillBars(where, windowWidth, windowHeight);
    // PictOpSrc replaces the window's pixels without blending. The source offset is 0, 0, so the
    // corner of `where` enters the transform as the origin.
    XRenderComposite(display, PictOpSrc, server->source, None, server->target, 0, 0, 0, 0, where.x, where.y,
                     static_cast<unsigned>(where.width), static_cast<unsigned>(where.height));
    // The next frame is read into the same memory: wait until the server has copied this one.
    XSync(display, False);
    return quietErrors == 0;
}

#else

// Empty but complete, because the unique_ptr in the destructor below has to be able to delete it.
struct X11Presenter::Server {};

std::unique_ptr<X11Presenter> X11Presenter::Create(SDL_Window*, int, int) {
    return nullptr;
}

std::uint8_t* X11Presenter::Pixels() const {
    return nullptr;
}

bool X11Presenter::Show(const LetterboxRect&, int, int) {
    return false;
}

#endif

X11Presenter::X11Presenter(std::unique_ptr<Server> s, int w, int h)
    : server(std::move(s)), width(w), height(h) {}

X11Presenter::~X11Presenter() = default;
