/*
 * Opens the X11 library at run time, looks up ten of its functions and uses them to search the
 * window tree for a title. A caller makes the table, checks Ok() and only then calls through it,
 * since FindWindow does not check the pointers itself. The table must outlive each use of its
 * pointers, because its destructor closes the library.
 */
#pragma once
// The few Xlib calls the real-window tests need, loaded at run time (the tests do not link Xlib),
// and a search for a top-level window by its title.
#include <dlfcn.h>

// Last: Xlib's macros (None, Bool...) would clash with headers included after it.
#include <X11/Xlib.h>

namespace xtest {

struct Xlib {
    // Must stay the first member: members are initialised in order, and each Get below reads it.
    // If the library does not open, each pointer becomes null and Ok() is false.
    void* library = dlopen("libX11.so.6", RTLD_NOW);
    template <class F> F Get(const char* name) {
        return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    }
    decltype(&XOpenDisplay) OpenDisplay = Get<decltype(&XOpenDisplay)>("XOpenDisplay");
    decltype(&XCloseDisplay) CloseDisplay = Get<decltype(&XCloseDisplay)>("XCloseDisplay");
    decltype(&XQueryTree) QueryTree = Get<decltype(&XQueryTree)>("XQueryTree");
    decltype(&XFetchName) FetchName = Get<decltype(&XFetchName)>("XFetchName");
    decltype(&XFree) Free = Get<decltype(&XFree)>("XFree");
    decltype(&XInternAtom) InternAtom = Get<decltype(&XInternAtom)>("XInternAtom");
    decltype(&XSendEvent) SendEvent = Get<decltype(&XSendEvent)>("XSendEvent");
    decltype(&XFlush) Flush = Get<decltype(&XFlush)>("XFlush");
    decltype(&XSetErrorHandler) SetErrorHandler = Get<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    decltype(&XGetWindowProperty) GetWindowProperty =
        Get<decltype(&XGetWindowProperty)>("XGetWindowProperty");
    bool Ok() const {
        return OpenDisplay && CloseDisplay && QueryTree && FetchName && Free && InternAtom && SendEvent &&
               Flush && SetErrorHandler && GetWindowProperty;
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

// Depth first: a child's own title is tested before its subtree, and the first exact match ends
// the search. Returns 0 if nothing matches.
inline Window FindWindow(Xlib& x, ::Display* display, Window parent, const char* title) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!x.QueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (x.FetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            x.Free(name);
        }
        if (!found)
            found = FindWindow(x, display, children[i], title);
    }
    if (children)
        x.Free(children);
    return found;
}

} // namespace xtest
