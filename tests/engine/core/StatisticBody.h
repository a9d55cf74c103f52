#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Reads a statistics POST body the way the server does, independently of the
// client's writer. Throws std::runtime_error on anything malformed.
namespace kestrune::test {

using Bytes = std::vector<std::uint8_t>;

struct StatPack {
    int type = -1;
    int format = -1;
    Bytes id1, id2;  // id2 empty for the splitter
    std::uint32_t packId = 0;
    // Type 0.
    int kind = -1;
    int jailbroken = -1;
    std::uint32_t version = 0;
    std::string platform, osVersion, model, locale, store;
    // Types 0, 1, 2, 4.
    std::int64_t time = 0, localTime = 0;
    // Type 2.
    std::uint32_t length = 0;
    // Type 3 (the split) or 4 (the event name).
    std::string name;
    // Type 4.
    std::uint32_t activeTime = 0;
    std::map<std::string, std::int64_t> params;
    std::size_t paramCount = 0;
    // The pack's own bytes.
    Bytes raw;
};

struct StatBody {
    std::uint32_t checksum = 0;
    std::uint32_t sum = 0;
    int protocol = -1;
    std::string appId;
    std::uint32_t version = 0;
    std::string deviceId;
    std::vector<StatPack> packs;
};

class StatReader {
public:
    explicit StatReader(const Bytes& b, std::size_t pos = 0) : mB(b), mPos(pos) {}
    std::uint64_t u(std::size_t n) {
        need(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(mB[mPos + i]) << (8 * i);
        mPos += n;
        return v;
    }
    std::int64_t i64() { return static_cast<std::int64_t>(u(8)); }
    Bytes bytes(std::size_t n) {
        need(n);
        Bytes out(mB.begin() + long(mPos), mB.begin() + long(mPos + n));
        mPos += n;
        return out;
    }
    std::string cstr() {
        for (std::size_t i = mPos; i < mB.size(); ++i)
            if (mB[i] == 0) {
                std::string s(mB.begin() + long(mPos), mB.begin() + long(i));
                mPos = i + 1;
                return s;
            }
        throw std::runtime_error("unterminated text");
    }
    std::size_t pos() const { return mPos; }
    bool atEnd() const { return mPos == mB.size(); }

private:
    void need(std::size_t n) const {
        if (mB.size() - mPos < n) throw std::runtime_error("body ends early");
    }
    const Bytes& mB;
    std::size_t mPos;
};

inline StatPack readPack(StatReader& r, const Bytes& all) {
    const std::size_t start = r.pos();
    StatPack p;
    p.type = int(r.u(1));
    p.format = int(r.u(2));
    if (p.type < 0 || p.type > 4) throw std::runtime_error("unknown pack type");
    p.id1 = r.bytes(8);
    if (p.type != 3) p.id2 = r.bytes(8);
    p.packId = std::uint32_t(r.u(4));
    switch (p.type) {
        case 0:
            p.kind = int(r.u(1));
            p.time = r.i64();
            p.localTime = r.i64();
            p.jailbroken = int(r.u(1));
            p.version = std::uint32_t(r.u(4));
            p.platform = r.cstr();
            p.osVersion = r.cstr();
            p.model = r.cstr();
            p.locale = r.cstr();
            p.store = r.cstr();
            break;
        case 1:
        case 2:
            p.time = r.i64();
            p.localTime = r.i64();
            if (p.type == 2) p.length = std::uint32_t(r.u(4));
            break;
        case 3: p.name = r.cstr(); break;
        default: {
            p.name = r.cstr();
            p.time = r.i64();
            p.localTime = r.i64();
            p.activeTime = std::uint32_t(r.u(4));
            p.paramCount = std::size_t(r.u(4));
            for (std::size_t i = 0; i < p.paramCount; ++i) {
                const std::string key = r.cstr();
                p.params[key] = r.i64();
            }
        }
    }
    p.raw.assign(all.begin() + long(start), all.begin() + long(r.pos()));
    return p;
}

// One pack on its own.
inline StatPack readPack(const Bytes& pack) {
    StatReader r(pack);
    StatPack p = readPack(r, pack);
    if (!r.atEnd()) throw std::runtime_error("bytes after the pack");
    return p;
}

inline StatBody readBody(const Bytes& b) {
    StatBody body;
    StatReader r(b);
    body.checksum = std::uint32_t(r.u(4));
    for (std::size_t i = 4; i < b.size(); ++i) body.sum += b[i];
    body.protocol = int(r.u(2));
    body.appId = r.cstr();
    body.version = std::uint32_t(r.u(4));
    body.deviceId = r.cstr();
    const auto count = r.u(2);
    for (std::uint64_t i = 0; i < count; ++i) body.packs.push_back(readPack(r, b));
    if (!r.atEnd()) throw std::runtime_error("bytes after the last pack");
    return body;
}

}  // namespace kestrune::test
