#pragma once
#include "engine/utils/ClassName.h"

namespace net::data {

// How a queued request behaves: its time-out, its retry and its alert and
// waiting-overlay choices. Immutable once made.
class ConnectionSettings {
    O_CLASS(net::data, ConnectionSettings)
public:
    // timeOut in whole seconds above 0, or NO_TIME_OUT for no timer.
    ConnectionSettings(double timeout, bool withSilentRetray, bool withCancel, bool withWaiting = true)
        : timeOut(timeout), withSilentRetray(withSilentRetray), withCancel(withCancel), withWaitingWindow(withWaiting) {}

    static constexpr double NO_TIME_OUT = -1;

    const double timeOut;
    const bool withSilentRetray;
    const bool withCancel;
    const bool withWaitingWindow;

    bool isTimed() const { return timeOut != NO_TIME_OUT; }

    static const ConnectionSettings defaultConnection;
    static const ConnectionSettings loginConnection;
    static const ConnectionSettings dataSyncConnection;
    static const ConnectionSettings dataSyncConnectionWithoutBloker;
    static const ConnectionSettings mainConnection;
    static const ConnectionSettings mainConnectionWithoutBloker;
    static const ConnectionSettings messageSendConnection;
    static const ConnectionSettings backgroundSyncConnection;
};

}  // namespace net::data
