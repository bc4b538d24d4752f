#pragma once
// The real-window tests start SDL's video (D-Bus, the GL driver), which keeps allocations until
// the process ends; they are not this code's to free. While an UncheckedAllocations lives, the
// leak checker (when the tests are built with it) does not look at what is allocated.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TALVE_LEAK_CHECKED 1
#endif
#if defined(TALVE_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace xtest {

class UncheckedAllocations {
public:
    // Not trivial, so that a scope holding only this is not taken for an unused variable.
    UncheckedAllocations() {}
    ~UncheckedAllocations() {}
    UncheckedAllocations(const UncheckedAllocations&) = delete;
    UncheckedAllocations& operator=(const UncheckedAllocations&) = delete;

private:
#if defined(TALVE_LEAK_CHECKED)
    __lsan::ScopedDisabler disabler;
#endif
};

} // namespace xtest
