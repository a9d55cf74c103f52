#pragma once
#include <string>
#include <vector>

#include "engine/core/OStatisticTransport.h"

// A request channel whose replies the test gives.
class FakeStatisticTransport : public engine::core::OStatisticTransport {
public:
    using Reply = engine::core::OStatisticTransport::Reply;
    struct Post {
        std::string url;
        std::string contentType;
        platform::amf::ByteArray body;
        Done done;
        bool cancelled = false;
    };

    bool post(const std::string& url, const std::string& contentType, const platform::amf::ByteArray& body,
              Done done) override {
        if (refuse) return false;
        posts.push_back({url, contentType, body, std::move(done)});
        return true;
    }
    void cancel() override {
        if (!posts.empty()) posts.back().cancelled = true;
        ++cancels;
    }

    // Answers the last post (as the loop would, later).
    void answer(const std::string& text) { reply({Reply::Kind::Answer, text, true, ""}); }
    void fail(const std::string& why = "Could not connect") { reply({Reply::Kind::IoError, "", true, why}); }
    void reply(const Reply& r) {
        Post& p = posts.back();
        if (!p.cancelled && p.done) {
            auto done = p.done;
            p.done = nullptr;
            done(r);
        }
    }
    bool waiting() const { return !posts.empty() && posts.back().done && !posts.back().cancelled; }

    std::vector<Post> posts;
    int cancels = 0;
    bool refuse = false;
};
