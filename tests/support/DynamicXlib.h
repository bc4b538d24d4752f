#pragma once
// The few Xlib calls the real-window tests need, loaded at run time (the tests do not link Xlib),
// and a search for a top-level window by its title.
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

// Last: Xlib's macros (None, Bool...) would clash with headers included after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xtest {

struct Xlib {
    void* library = dlopen("libX11.so.6", RTLD_NOW);
    template <class F> F Get(const char* name) {
        return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    }
    decltype(&XOpenDisplay) OpenDisplay = Get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) CloseDisplay = Get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XQueryTree) QueryTree = Get<decltype(&XQueryTree)>("XQueryTree");
    decltype(&XFree) Free = Get<decltype(&XFree)>("XFree");
    decltype(&XInternAtom) InternAtom = Get<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XSendEvent) SendEvent = Get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XFlush) Flush = Get<decltype(&XFlush)>("XFlush");
    decltype(&XSync) Sync = Get<decltype(&XSync)>("XSync");
    decltype(&XSetErrorHandler) SetErrorHandler = Get<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    decltype(&XGetWindowProperty) GetWindowProperty =
        Get<decltype(&XGetWindowProperty)>("XGetWindowProperty");
    decltype(&Xutf8TextPropertyToTextList) Utf8TextList =
        Get<decltype(&Xutf8TextPropertyToTextList)>("Xutf8TextPropertyToTextList");
    decltype(&XFreeStringList) FreeStringList = Get<decltype(&XFreeStringList)>("XFreeStringList");
    // Used by the tests that make windows of their own.
    decltype(&XCreateSimpleWindow) CreateSimpleWindow =
        Get<decltype(&XCreateSimpleWindow)>("XCreateSimpleWindow");
    decltype(&XDestroyWindow) DestroyWindow = Get<decltype(&XDestroyWindow)>("XDestroyWindow");
    decltype(&XChangeProperty) ChangeProperty = Get<decltype(&XChangeProperty)>("XChangeProperty");
    decltype(&XWarpPointer) WarpPointer = Get<decltype(&XWarpPointer)>("XWarpPointer");
    decltype(&XQueryPointer) QueryPointer = Get<decltype(&XQueryPointer)>("XQueryPointer");
    // Used by the tests that read what a window shows.
    decltype(&XGetImage) GetImage = Get<decltype(&XGetImage)>("XGetImage");
    bool Ok() const {
        return OpenDisplay && CloseDisplay && QueryTree && Free && InternAtom && SendEvent && Flush && Sync &&
               SetErrorHandler && GetWindowProperty && Utf8TextList && FreeStringList;
    }
    ~Xlib() {
        if (library)
            dlclose(library);
    }
};

// Xlib's default handler ends the process on an error, for instance when a window closes during a
// search. With this one installed, the call just fails.
inline int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// ISO 8859-1, the encoding of a STRING property, as UTF-8.
inline std::string Latin1ToUtf8(const unsigned char* text, unsigned long length) {
    std::string out;
    for (unsigned long i = 0; i < length && text[i]; ++i) {
        if (text[i] < 0x80) {
            out += static_cast<char>(text[i]);
        } else {
            out += static_cast<char>(0xC0 | text[i] >> 6);
            out += static_cast<char>(0x80 | (text[i] & 0x3F));
        }
    }
    return out;
}

// A text property in whichever encoding its client chose (STRING, UTF8_STRING, COMPOUND_TEXT, or
// a locale's own), as UTF-8; empty when it is missing or cannot be read.
inline std::string TextProperty(Xlib& x, ::Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.GetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                            &count, &after, &data) != Success)
        return {};
    std::string text;
    if (data && format == 8) {
        if (type == x.InternAtom(display, "UTF8_STRING", False)) {
            text.assign(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), count));
        } else if (type == XA_STRING) {
            text = Latin1ToUtf8(data, count);
        } else {
            // COMPOUND_TEXT and the rest: Xlib's own conversion.
            XTextProperty textProperty{data, type, format, count};
            char** list = nullptr;
            int items = 0;
            if (x.Utf8TextList(display, &textProperty, &list, &items) >= Success && list) {
                for (int i = 0; i < items; ++i)
                    text += list[i];
                x.FreeStringList(list);
            }
        }
    }
    if (data)
        x.Free(data);
    return text;
}

// Whether the window carries the title (UTF-8) as WM_NAME in any encoding, or as _NET_WM_NAME.
inline bool HasTitle(Xlib& x, ::Display* display, Window window, const std::string& title) {
    return TextProperty(x, display, window, XA_WM_NAME) == title ||
           TextProperty(x, display, window, x.InternAtom(display, "_NET_WM_NAME", False)) == title;
}

inline Window FindWindow(Xlib& x, ::Display* display, Window parent, const char* title) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!x.QueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        if (HasTitle(x, display, children[i], title))
            found = children[i];
        else
            found = FindWindow(x, display, children[i], title);
    }
    if (children)
        x.Free(children);
    return found;
}

// Asks the window to close the way a window manager does (WM_DELETE_WINDOW).
inline void CloseWindow(Xlib& x, ::Display* display, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = x.InternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(x.InternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    x.SendEvent(display, window, False, NoEventMask, &close);
    x.Flush(display);
}

} // namespace xtest
