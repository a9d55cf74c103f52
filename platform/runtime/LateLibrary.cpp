#include "platform/runtime/LateLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform::runtime {

LateLibrary::LateLibrary(std::vector<std::string> names) : mNames(std::move(names)) {}

bool LateLibrary::open() {
    std::call_once(mOnce, [this] {
        for (const std::string& name : mNames) {
            // Local: its symbols do not join the program's, which later
            // libraries would otherwise search through.
            if ((mHandle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))) return;
            const char* why = dlerror();
            mError += (mError.empty() ? "" : "; ") + std::string(why ? why : name + ": not opened");
        }
        if (mNames.empty()) mError = "no library named";
        SDL_Log("LateLibrary: %s", mError.c_str());
    });
    return mHandle != nullptr;
}

void* LateLibrary::find(const char* name) { return open() ? dlsym(mHandle, name) : nullptr; }

}  // namespace platform::runtime
