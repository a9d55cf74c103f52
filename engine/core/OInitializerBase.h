#pragma once
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OSupportSystem.h"

namespace engine::core {

// The plainest level of the initialiser chain: installs the engine's service
// back ends and turns the edition configuration into running services. Each
// level's execute does its own steps and then the next level's.
class OInitializerBase {
public:
    OInitializerBase() = default;
    virtual ~OInitializerBase() = default;
    OInitializerBase(const OInitializerBase&) = delete;
    OInitializerBase& operator=(const OInitializerBase&) = delete;

    // Engine-internal.
    virtual void initFileSystem();
    virtual void initSystemInfo();
    // Runs the set-up with the configuration document (null when none was loaded).
    virtual void execute(pugi::xml_node config = {});

    // The error codes added by the set-up, in order.
    const std::vector<int>& errorCodes() const { return errors; }

protected:
    static constexpr int ERROR_CONFIG_FILE = 0;
    static constexpr int ERROR_MAIN = 1;
    static constexpr int ERROR_RATE = 2;
    static constexpr int ERROR_AD = 3;
    static constexpr int ERROR_STATISTIC_CVT = 4;
    static constexpr int ERROR_STATISTIC_FLURRY = 5;

    virtual void initMain();
    virtual void initRate();
    virtual void initAd();
    virtual void initStatistic();

    virtual void errorConfigFile();
    virtual void errorMain();
    virtual void errorAd();
    virtual void errorRate();
    // Code ERROR_STATISTIC_CVT or ERROR_STATISTIC_FLURRY.
    virtual void errorStatistic(int code);

    // The cross-promotion window class handed to the ad set-up; none here.
    // The cross-promotion window: the engine's own.
    virtual OSupportSystem::WindowClass moreGamesClass() const;

    std::vector<int> errors;

private:
    void printErrors();
};

}  // namespace engine::core
