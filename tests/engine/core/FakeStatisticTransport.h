/*
 * Stands in for the request channel: post() stores each request with its callback, and the test
 * replies later through reply() or its shorthands answer() and fail(). Replies go to the newest
 * post only, and each stored callback runs at most once. Setting refuse makes post() return false
 * and record nothing.
 */
#pragma once
#include <gtest/gtest.h>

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
    // False (and a failure of the test) when nothing was posted.
    bool answer(const std::string& text) { return reply({Reply::Kind::Answer, text, true, ""}); }
    bool fail(const std::string& why = "Could not connect") { return reply({Reply::Kind::IoError, "", true, why}); }
    bool reply(const Reply& r) {
        if (posts.empty()) {
            ADD_FAILURE() << "a reply with no request posted";
            return false;
        }
        Post& p = posts.back();
        if (!p.cancelled && p.done) {
            // The callback is copied out and cleared before it runs, because it may post again:
            // that grows posts, which can move its elements and leave p dangling.
            auto done = p.done;
            p.done = nullptr;
            done(r);
        }
        // Also true when the post was cancelled or already answered, though no callback ran.
        return true;
    }
    bool waiting() const { return !posts.empty() && posts.back().done && !posts.back().cancelled; }

    std::vector<Post> posts;
    int cancels = 0;
    bool refuse = false;
};
