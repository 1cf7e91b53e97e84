// Under the sanitizers, keeps Mesa's software GL driver loaded for the whole process.
// The driver is unloaded when the last GL context goes, and LeakSanitizer can then no
// longer name the frames of the driver's own allocations, so its suppressions
// (tests/support/lsan.supp) would not match them. Nothing of the engine is hidden this way.
#ifdef OV_SANITIZE
#include <dlfcn.h>

namespace {

struct GlDriverPin {
    GlDriverPin() {
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    }
};

const GlDriverPin pin;

}  // namespace
#endif
