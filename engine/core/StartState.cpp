/*
 * Puts process-wide engine settings back to fixed start values, one subsystem after another,
 * through their static members. The calls drop state, uninstall hooks and pointers by passing null
 * or an empty value, or write a default straight into a public static. Nothing is touched while an
 * engine or an application instance exists.
 */
#include "engine/core/StartState.h"

#include "engine/OEngine.h"
#include "engine/ad/OAdController.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OGameService.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/ONativeAlert.h"
#include "engine/core/OShare.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/core/OTimer.h"
#include "engine/core/SystemInfo.h"
#include "engine/description/AssetsData.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/description/resourse/VectorDocuments.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/develop/Developer.h"
#include "engine/display/DisplayHost.h"
#include "engine/events/OEventDispatcher.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "engine/textures/TextureLibrary.h"
#include "extension/Facebook/Facebook.h"
#include "extension/OpenUDID.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/audio/Audio.h"
#include "platform/native/desktop/FacebookSide.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Services.h"

namespace engine::core {

void StartState::restore() {
    // Either instance is enough to skip the whole restore, and the caller gets no sign of it, so
    // both must be gone beforehand.
    if (OEngine::instanse() || OApplication::instanse()) return;
    platform::runtime::Services::reset();
    platform::audio::Audio::setBackend(nullptr);
    platform::runtime::DeviceInfo::resetOverrides();

    events::OEventDispatcher::setTargetGate({});
    OEngine::setEmbedData({});
    OEngine::setMoreGamesWindow({});
    OEngine::multitouchEnabled = false;
    // The null reaches the HTTP client too, since install attaches the same pointer there. From
    // here on OTimer can no longer cancel anything on the old queue, so AssetsData::dispose below
    // relies on its generation count to silence a step that is still scheduled.
    OTimer::install(nullptr);

    OApplication::setStage(nullptr);
    OApplication::setConfiguration({});
    // The view port and rescale get the same 640 by 960; change the two together.
    OApplication::setViewPort(ViewPort(0, 0, 640, 960));
    OApplication::rescale(640, 960);
    display::DisplayHost::reset();

    description::OResourseManager::dispose();
    description::OResourseManager::version = description::OResourseManager::VERSION_3;
    description::AssetsData::dispose();
    // AssetsData::dispose keeps the progress hook, so it is removed separately; otherwise the next
    // load would still report to the old one.
    description::AssetsData::setProgressHook({});
    description::VectorArtCapture::instance().reset();
    description::resourse::VectorDocuments::install(nullptr);
    description::resourse::WindowTextures::install(nullptr);
    description::resourse::WindowTextures::current().forgetWindows();
    textures::TextureLibrary::dispose();
    OLoaderInfo::reset();

    localize::OLocalizer::dispose();
    localize::OLocalizer::setLanguageStore(nullptr);
    localize::OLocalizer::setLogMissingTexts(false);

    OConfiguration::reset();
    OFileSystem::reset();
    OFileSystem::setBeforeReplaceHook({});
    // Destroys the installed back end. For SystemInfoRuntime this also cancels the monitor's timer
    // and removes its loop listeners, so a runtime that is still attached has to be alive at this
    // point.
    SystemInfo::reset();
    OSupportSystem::reset();
    // Written after the reset, so this value stands whatever the reset leaves in the field.
    OSupportSystem::autoShowMoreGames = true;
    OStatisticSystem::reset();
    ad::OAdController::reset();
    OGameService::reset();
    OShare::reset();
    ONativeAlert::reset();
    media::OSoundManager::reset();
    extension::OpenUDID::reset();
    extension::Facebook::Facebook::reset();
    platform::native::desktop::FacebookSide::configure({});
    extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo::reset();
    extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo::setPlatformInterfaces({});

    develop::Developer::setScreenLog(nullptr);
    develop::Developer::enabled = false;
    develop::Developer::logEnabled = true;
    develop::Developer::logInfoEnabled = true;
    develop::Developer::logDeveloperEnabled = true;
    develop::Developer::logAdEnabled = false;
    develop::Developer::logStatisticEnabled = false;
    develop::Developer::dispose();
    develop::Developer::toolsEnabled = false;
    develop::Developer::statsEnabled = false;
    develop::Developer::statsHAlign = "left";
    develop::Developer::statsVAlign = "top";
}

}  // namespace engine::core
