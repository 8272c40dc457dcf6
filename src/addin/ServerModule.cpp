#include "ServerModule.h"

#include <atomic>

namespace tavik {
namespace {

HMODULE module = nullptr;
// Apartment-threaded objects, but a host may ask DllCanUnloadNow from another thread.
std::atomic<long> objects{0};
std::atomic<long> locks{0};

} // namespace

void setServerModule(HMODULE loaded) {
    module = loaded;
}

HMODULE serverModule() {
    return module;
}

void objectMade() {
    ++objects;
}

void objectGone() {
    --objects;
}

void lockServer(bool lock) {
    if (lock) {
        ++locks;
    } else {
        --locks;
    }
}

bool serverIdle() {
    return objects == 0 && locks == 0;
}

} // namespace tavik
