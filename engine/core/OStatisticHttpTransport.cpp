/*
 * Implements the statistics transport over the shared HTTP client. A post stores the request id,
 * the client's callback clears it and hands the caller a Reply, and cancel uses the same id to
 * drop the request. Channels must be owned by a shared_ptr, as create makes them, because the
 * callback finds its channel through a weak pointer.
 */
#include "engine/core/OStatisticHttpTransport.h"

#include <string>

#include "platform/net/HttpClient.h"

namespace engine::core {

namespace {

using platform::net::Failure;
using platform::net::HttpClient;

// One post at a time; a cancelled post's reply never arrives, nor does one
// that outlives its channel.
class HttpChannel : public OStatisticTransport, public std::enable_shared_from_this<HttpChannel> {
public:
    bool post(const std::string& url, const std::string& contentType, const platform::amf::ByteArray& body,
              Done done) override {
        // Starting a new post abandons the previous one, whose callback must not touch the new id.
        cancel();
        platform::net::Request request;
        request.method = platform::net::Method::POST;
        request.url = url;
        request.headers = {{"Content-Type", contentType}};
        request.body.assign(body.begin(), body.end());
        // The answer is a short text.
        request.maxBytes = 64 * 1024;
        request.timeoutMs = 30000;
        // A weak pointer keeps a pending request from prolonging the channel's life; once the
        // channel is gone, the reply is dropped.
        std::weak_ptr<HttpChannel> self = weak_from_this();
        mPending = HttpClient::shared().send(std::move(request),
                                             [self, done = std::move(done)](platform::net::Response response) {
                                                 const auto channel = self.lock();
                                                 if (!channel) return;
                                                 // Cleared before done runs, so a post made from
                                                 // inside done neither cancels the finished request
                                                 // nor has its new id wiped afterwards.
                                                 channel->mPending = 0;
                                                 done(toReply(response));
                                             });
        return mPending != 0;
    }

    void cancel() override {
        if (mPending) HttpClient::shared().cancel(mPending);
        mPending = 0;
    }

private:
    static Reply toReply(const platform::net::Response& response) {
        Reply reply;
        // Tested ahead of the general failure so that a refusal keeps its own kind.
        if (response.failure == Failure::Refused) {
            reply.kind = Reply::Kind::SecurityError;
            reply.error = response.error;
        } else if (!response.ok()) {
            reply.kind = Reply::Kind::IoError;
            reply.error = response.error;
        } else if (response.status < 200 || response.status >= 300) {
            // A delivered answer outside 200 to 299 still counts as an error: 404 becomes "HTTP
            // 404", and its body is not passed on.
            reply.kind = Reply::Kind::IoError;
            reply.error = "HTTP " + std::to_string(response.status);
        } else {
            reply.text = response.body;
        }
        return reply;
    }

    HttpClient::RequestId mPending = 0;
};

}  // namespace

std::shared_ptr<OStatisticTransport> OStatisticHttpTransport::create() { return std::make_shared<HttpChannel>(); }

}  // namespace engine::core
