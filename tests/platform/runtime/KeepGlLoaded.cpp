#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include "platform/runtime/Runtime.h"

namespace {

// Mesa keeps state in its own globals. When SDL unloads the GL libraries at
// shutdown, the leak checker sees that state as lost, once per runtime. These
// tests make many runtimes, so whatever the first one loads stays loaded for
// the whole process.
int pin(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

class KeepGlLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        platform::runtime::RuntimeOptions options;
        options.headless = true;
        platform::runtime::Runtime rt(options);
        dl_iterate_phdr(pin, nullptr);
    }
};

[[maybe_unused]] ::testing::Environment* const kKeepGlLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepGlLoaded);

}  // namespace
