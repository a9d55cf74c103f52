#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/SystemInfo.h"
#include "platform/amf/Object.h"

using engine::core::OStatisticCorvantis;
using engine::core::OStatisticSystem;
using platform::amf::Value;

namespace {

struct BenchInfo : engine::core::SystemInfo {
protected:
    std::string getAppVersion() override { return "1.0.0"; }
    std::optional<std::string> getUniqueDeviceId() override { return "bench-device"; }
};

// The maker's back end in a temporary home, with nowhere to post to.
class Statistics {
public:
    Statistics() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        mHome = ::mkdtemp(tmpl.data());
        ::setenv("KESTRUNE_HOME", mHome.c_str(), 1);
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::init<engine::core::OFileSystemANDROID>();
        engine::core::OConfiguration::reset();
        mConfig.load_string("<application><prop name=\"game-name\">Brisvane</prop></application>");
        engine::core::OConfiguration::init(mConfig);
        engine::core::SystemInfo::init(std::make_unique<BenchInfo>());
        backend = OStatisticSystem::init<OStatisticCorvantis>("com.bench.app", "");
    }
    ~Statistics() {
        OStatisticSystem::reset();
        std::error_code ec;
        std::filesystem::remove_all(mHome, ec);
    }

    OStatisticCorvantis* backend;

private:
    std::filesystem::path mHome;
    pugi::xml_document mConfig;
};

// One game event with three parameters, as the game raises them; the
// occasional write of the queue file is part of it.
void BM_StatisticEvent(benchmark::State& state) {
    Statistics s;
    for (auto _ : state) {
        Value params = Value::object();
        params["level"] = Value(12);
        params["stars"] = Value(3);
        params["source"] = Value("map");
        OStatisticSystem::customEvent("level_win", params);
    }
}
BENCHMARK(BM_StatisticEvent);

// The post body of a full group.
void BM_StatisticBody(benchmark::State& state) {
    Statistics s;
    for (int i = 0; i < 10; ++i) OStatisticSystem::customEvent("level_win_with_a_longer_name");
    const auto group = s.backend->waitingPacks().back();
    for (auto _ : state) benchmark::DoNotOptimize(s.backend->addHeader(group));
}
BENCHMARK(BM_StatisticBody);

// Going to the background: the session closes and the queue file is written.
void BM_StatisticSessionClose(benchmark::State& state) {
    Statistics s;
    for (auto _ : state) {
        OStatisticSystem::pauseSession();
        state.PauseTiming();
        OStatisticSystem::resumeSession();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatisticSessionClose);

}  // namespace
