#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/amf/ByteArray.h"

namespace engine::core {

// Where the statistics back end posts its bodies: one request channel over
// the program's HTTP client. None installed: nothing is sent.
class OStatisticTransport {
public:
    struct Reply {
        enum class Kind {
            // The server answered; `text` is its body.
            Answer,
            // No connection, an error status, a time-out, a reply too large.
            IoError,
            // The address or the peer was refused; nothing was sent.
            SecurityError,
        };
        Kind kind = Kind::Answer;
        std::string text;
        // The answer's body is text (false for binary content).
        bool isText = true;
        // Why the post failed.
        std::string error;
    };
    using Done = std::function<void(const Reply&)>;

    virtual ~OStatisticTransport() = default;

    // Starts one POST; false when it cannot be started. `done` runs later from
    // the loop, never within post().
    virtual bool post(const std::string& url, const std::string& contentType, const platform::amf::ByteArray& body,
                      Done done) = 0;
    // Abandons the post in flight, if any: its `done` never runs.
    virtual void cancel() = 0;

    // Engine-internal: the channel the back ends use; null removes it.
    static void install(std::shared_ptr<OStatisticTransport> transport);
    static std::shared_ptr<OStatisticTransport> installed();
};

}  // namespace engine::core
