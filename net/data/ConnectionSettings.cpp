/*
 * Defines the shared presets that queued requests are configured with; the four values are the
 * time-out in seconds, silent retry, cancel button and waiting overlay, in that order.
 */
#include "net/data/ConnectionSettings.h"

namespace net::data {

const ConnectionSettings ConnectionSettings::defaultConnection{20, false, false, false};
const ConnectionSettings ConnectionSettings::loginConnection{NO_TIME_OUT, false, true, false};
const ConnectionSettings ConnectionSettings::dataSyncConnection{20, false, false, true};
// Differs from dataSyncConnection just in the last value, so no waiting overlay goes up for the
// run.
const ConnectionSettings ConnectionSettings::dataSyncConnectionWithoutBloker{20, false, false, false};
const ConnectionSettings ConnectionSettings::mainConnection{20, false, true, true};
const ConnectionSettings ConnectionSettings::mainConnectionWithoutBloker{20, false, true, false};
const ConnectionSettings ConnectionSettings::messageSendConnection{NO_TIME_OUT, false, true, true};
const ConnectionSettings ConnectionSettings::backgroundSyncConnection{20, false, false, false};

}  // namespace net::data
