/*
 * Opens sets of numbered pack files through AssetsData and checks which names are served, how
 * damaged packs are refused and how opening reports progress. Packs come from AssetsPackWriter or,
 * for contents it refuses, from packBytes(), which lays out header, table and data by hand.
 * AssetsData keeps static state, so the fixture installs a file system, a timer queue and a
 * progress hook before a test and removes them after it. Packs are written first, then openSet()
 * ticks the manual clock until completion, and text() and bytes() read entries back. Opening again
 * within a test takes dispose() and zeroed counters.
 */
#include <cstring>
#include <filesystem>

#include "DescriptionFixture.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/description/AssetsData.h"
#include "engine/description/AssetsPackWriter.h"
#include "platform/runtime/TimerQueue.h"

using namespace descr_test;
using engine::core::OFileSystem;
using engine::description::AssetsData;
using engine::description::AssetsPackWriter;

namespace {

// Time moves only when a test adds to now, so timers in the queue come due at exactly the chosen
// tick.
struct ManualClock : platform::runtime::Clock {
    double now = 0;
    double nowMs() const override { return now; }
};

// Writes the value high byte first, four bytes in all: 108 becomes 00 00 00 6C. Each cast keeps
// just the low eight bits of the shifted value.
void putUInt(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

struct RawEntry {
    std::string name;
    std::string data;
};

// A pack laid out by hand, so that tests can write what the writer refuses.
std::string packBytes(std::uint32_t count, const std::vector<RawEntry>& entries) {
    std::string out;
    putUInt(out, count);
    // The second word is the table's length in bytes, not its number of entries: two entries give
    // 216. One entry is 108 bytes, made of a 100-byte name, a 4-byte offset and a 4-byte length.
    putUInt(out, static_cast<std::uint32_t>(entries.size() * 108));
    // Offsets count from the start of the data area, not of the file. For data "11111" and "22"
    // they are 0 and 5, while the data itself begins at byte 8 + 216 = 224.
    std::uint32_t offset = 0;
    for (const auto& e : entries) {
        std::string name = e.name;
        // Shorter names are padded with zero bytes and longer ones are cut, so that the fields
        // after the name stay at fixed places.
        name.resize(100, '\0');
        out += name;
        putUInt(out, offset);
        putUInt(out, static_cast<std::uint32_t>(e.data.size()));
        offset += static_cast<std::uint32_t>(e.data.size());
    }
    for (const auto& e : entries) out += e.data;
    return out;
}

// Overwrites four bytes in place, so the size and all other fields stay valid and a test damages
// one value at a time. The position must lie within the string, or replace() throws.
void patchUInt(std::string& bytes, std::size_t at, std::uint32_t v) {
    std::string b;
    putUInt(b, v);
    bytes.replace(at, 4, b);
}

class AssetsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestFileSystem::install(app.path(), storage.path());
        clock = std::make_shared<ManualClock>();
        queue = std::make_unique<platform::runtime::TimerQueue>(clock);
        engine::core::OTimer::install(queue.get());
        // The hook replaces the default progress report with two plain counters, which openSet()
        // compares with TICK_COUNT.
        AssetsData::setProgressHook({[this](int length) { preloadLength += length; }, [this] { ++ticks; }});
    }
    // The set is disposed while the queue is still installed, and the queue's raw pointer is
    // withdrawn before the fixture destroys the queue. Without the resets, the static hook, which
    // captures this, would outlive its test.
    void TearDown() override {
        AssetsData::dispose();
        AssetsData::setProgressHook({});
        AssetsData::logAssets = false;
        engine::core::OTimer::install(nullptr);
        OFileSystem::reset();
    }

    // Opens the set and runs timer ticks until it is done.
    void openSet() {
        done = 0;
        AssetsData::init([this] { ++done; });
        EXPECT_EQ(done, 0) << "completion must come from a later tick";
        // The bound of 100 ticks turns a set that never completes into a failure instead of an
        // endless loop.
        for (int i = 0; i < 100 && done == 0; ++i) {
            clock->now += 1;
            queue->runDue();
        }
        // A failed assertion here leaves openSet() alone, and the calling test carries on.
        ASSERT_EQ(done, 1);
        // The counters are not cleared here, so a test that opens a second set must zero ticks and
        // preloadLength beforehand, or the totals come out doubled.
        EXPECT_EQ(ticks, AssetsData::TICK_COUNT);
        EXPECT_EQ(preloadLength, AssetsData::TICK_COUNT);
    }
    // A missing asset comes back as "<null>", which keeps it apart from an entry that exists but
    // is empty.
    std::string text(const std::string& path, std::string_view root = {}) {
        const auto v = AssetsData::getAsset(path, root, OFileSystem::DATATYPE_STRING);
        return v.isString() ? v.asString() : "<null>";
    }
    std::string bytes(const std::string& path) {
        const auto v = AssetsData::getAsset(path, {}, OFileSystem::DATATYPE_BYTEARRAY);
        if (!v.isByteArray()) return "<null>";
        const auto& b = v.asByteArray();
        return std::string(b.begin(), b.end());
    }
    void writePack(int number, const std::string& content) const {
        app.write("assets" + std::to_string(number) + ".dat", content);
    }

    TempDir app, storage, source;
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<platform::runtime::TimerQueue> queue;
    int done = 0;
    int ticks = 0;
    int preloadLength = 0;
};

TEST_F(AssetsDataTest, PackWrittenByTheToolReadsBackEntryByEntry) {
    // The explicit length of 6 is needed because the data starts with a zero byte; built from the
    // literal alone, the string would be empty.
    const std::string binary("\x00\x01\xFF\x00zz", 6);
    const std::map<std::string, std::string> files = {
        {"global/res.xml", "\xEF\xBB\xBF<application/>"},
        {"graphics/popup.svg", "<svg/>"},
        {"textures/OWMap@1x/0.xml", "<TextureAtlas/>"},
        {"sounds/click.wav", binary},
        {"empty.txt", ""},
        {"локаль/текст.xml", "<a/>"},
    };
    for (const auto& [name, content] : files) source.write(name, content);
    std::string error;
    ASSERT_TRUE(AssetsPackWriter::writeFolder(source.path(), app.path() / "assets0.dat", 1, error)) << error;

    openSet();
    ASSERT_TRUE(AssetsData::isSupported());
    EXPECT_EQ(AssetsData::getHeader().size(), files.size());
    for (const auto& [name, content] : files) {
        EXPECT_TRUE(AssetsData::isAsset(name)) << name;
        // Raw bytes keep the byte-order mark of global/res.xml; it is removed only when the same
        // entry is read as a string, below.
        EXPECT_EQ(bytes(name), content) << name;
    }
    // Text loses its byte-order mark; an empty entry is empty data.
    EXPECT_EQ(text("global/res.xml"), "<application/>");
    EXPECT_EQ(text("empty.txt"), "");
    EXPECT_EQ(bytes("empty.txt"), "");

    // Names match exactly; roots must be the application's.
    EXPECT_FALSE(AssetsData::isAsset("Global/res.xml"));
    EXPECT_FALSE(AssetsData::isAsset("/global/res.xml"));
    EXPECT_FALSE(AssetsData::isAsset("global/res"));
    EXPECT_TRUE(AssetsData::isAsset("global/res.xml", "app:/"));
    EXPECT_FALSE(AssetsData::isAsset("global/res.xml", "app-storage:/global"));
    EXPECT_FALSE(AssetsData::isAsset("global/res.xml", "other"));
    EXPECT_EQ(text("global/res.xml", "app-storage:/"), "<null>");
    EXPECT_EQ(text("missing.xml"), "<null>");
}

TEST_F(AssetsDataTest, WriterRefusesNamesAPackCannotHold) {
    // Exactly 100 bytes fills the name field with no zero byte left to end it, so the reader has
    // to stop at the field's width.
    const std::string longest(100, 'n');
    source.write(longest, "ok");
    std::string error;
    ASSERT_TRUE(AssetsPackWriter::writeFolder(source.path(), app.path() / "assets0.dat", 1, error)) << error;
    openSet();
    EXPECT_EQ(bytes(longest), "ok");

    // The path is 60 + 1 + 40 = 101 bytes, one over the limit, although neither part is too long
    // alone: the separator counts too.
    source.write(std::string(60, 'd') + "/" + std::string(40, 'f'), "too long");
    EXPECT_FALSE(AssetsPackWriter::writeFolder(source.path(), app.path() / "assets1.dat", 1, error));
    EXPECT_NE(error.find("longer than 100 bytes"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(app.path() / "assets1.dat"));

    // The pack being written inside its own folder is not packed into itself.
    TempDir self;
    self.write("a.txt", "a");
    ASSERT_TRUE(AssetsPackWriter::writeFolder(self.path(), self.path() / "assets0.dat", 1, error)) << error;
    // The second run matters: by now assets0.dat from the first one lies in the folder and could
    // be picked up as a source.
    ASSERT_TRUE(AssetsPackWriter::writeFolder(self.path(), self.path() / "assets0.dat", 1, error)) << error;
    std::vector<AssetsPackWriter::File> listed;
    // The last argument names the output to leave out, so only a.txt is listed although the pack
    // lies beside it.
    ASSERT_TRUE(AssetsPackWriter::collect(self.path(), listed, error, self.path() / "assets0.dat"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "a.txt");
}

TEST_F(AssetsDataTest, NoPacks) {
    openSet();
    EXPECT_FALSE(AssetsData::isSupported());
    EXPECT_TRUE(AssetsData::getHeader().empty());
    EXPECT_FALSE(AssetsData::isAsset("global/res.xml"));
}

TEST_F(AssetsDataTest, PacksOfASet) {
    // Pack 0 says three, pack 1 is missing: pack 2 is never opened.
    writePack(0, packBytes(3, {{"a.txt", "a0"}}));
    writePack(2, packBytes(3, {{"c.txt", "c2"}}));
    openSet();
    EXPECT_EQ(bytes("a.txt"), "a0");
    EXPECT_FALSE(AssetsData::isAsset("c.txt"));

    // Pack 1 says two: the set ends there. The same name in pack 1 wins.
    AssetsData::dispose();
    ticks = preloadLength = 0;
    // assets0.dat still says three and assets2.dat is still on disk, so the absence of c.txt shows
    // that the count in the later pack takes over.
    writePack(1, packBytes(2, {{"a.txt", "a1"}, {"b.txt", "b1"}}));
    openSet();
    EXPECT_EQ(bytes("a.txt"), "a1");
    EXPECT_EQ(bytes("b.txt"), "b1");
    EXPECT_FALSE(AssetsData::isAsset("c.txt"));

    // A pack 0 that counts no packs serves nothing.
    AssetsData::dispose();
    ticks = preloadLength = 0;
    writePack(0, packBytes(0, {{"a.txt", "a0"}}));
    openSet();
    EXPECT_FALSE(AssetsData::isSupported());
    EXPECT_FALSE(AssetsData::isAsset("a.txt"));
}

TEST_F(AssetsDataTest, DamagedPacksAreRejectedWithLoggedErrors) {
    // The file is 8 + 216 + 7 = 231 bytes long, with the data area starting at byte 224. The cases
    // below change one thing in it or cut it short.
    const std::string good = packBytes(2, {{"one.txt", "11111"}, {"two.txt", "22"}});
    const std::size_t entry0 = 8;
    const std::size_t entry1 = 8 + 108;
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty file", "", "заголовок обрезан"},
        {"truncated header", good.substr(0, 7), "заголовок обрезан"},
        {"table past the end", good.substr(0, 8 + 150), "таблица выходит за конец файла"},
        {"table length not whole entries",
         [&] {
             std::string b = good;
             patchUInt(b, 4, 109);
             return b;
         }(),
         "не кратна 108"},
        {"huge table length",
         [&] {
             std::string b = good;
             // The product is 4294967220, the largest multiple of 108 that fits in 32 bits. It
             // passes the whole-entries test, so the comparison with the file size has to reject
             // it.
             patchUInt(b, 4, 108u * 39768215u);
             return b;
         }(),
         "таблица выходит за конец файла"},
        {"offset past the end",
         [&] {
             std::string b = good;
             // Entry 1 starts at 116 and its offset field at 216. Added to 224 in 32 bits, this
             // offset would wrap to 208, inside the file, so a wrapped sum would let it pass.
             patchUInt(b, entry1 + 100, 0xFFFFFFF0u);
             return b;
         }(),
         "файл two.txt выходит за конец пакета"},
        {"length beyond the file",
         [&] {
             std::string b = good;
             // This is the length field of entry 0. In 32 bits, 224 + 0xFFFFFFFF wraps to 223,
             // which would again look like a position inside the file.
             patchUInt(b, entry0 + 104, 0xFFFFFFFFu);
             return b;
         }(),
         "файл one.txt выходит за конец пакета"},
        {"data cut short", good.substr(0, good.size() - 1), "файл two.txt выходит за конец пакета"},
        {"parent folder", packBytes(2, {{"../escape.txt", "x"}}), "недопустимое имя"},
        {"parent folder inside", packBytes(2, {{"a/../../b", "x"}}), "недопустимое имя"},
        {"absolute name", packBytes(2, {{"/etc/passwd", "x"}}), "недопустимое имя"},
        {"backslash", packBytes(2, {{"a\\..\\b", "x"}}), "недопустимое имя"},
        {"empty name", packBytes(2, {{"", "x"}}), "недопустимое имя"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure that follows, including those raised inside openSet().
        SCOPED_TRACE(c.what);
        AssetsData::dispose();
        ticks = preloadLength = 0;
        writePack(0, packBytes(2, {{"keep.txt", "kept"}}));
        writePack(1, c.bytes);
        LogLines log;
        openSet();
        EXPECT_TRUE(log.contains("Повреждённый пакет ресурсов assets1.dat: ")) << log.all();
        EXPECT_TRUE(log.contains(c.message)) << log.all();
        // The damaged pack gives nothing; the packs before it are served.
        EXPECT_EQ(bytes("keep.txt"), "kept");
        // Where only two.txt is damaged, one.txt is intact, yet it is not served either: one bad
        // entry drops its whole pack, and keep.txt alone remains.
        EXPECT_EQ(AssetsData::getHeader().size(), 1u);
    }

    // A damaged first pack leaves the set unsupported.
    AssetsData::dispose();
    ticks = preloadLength = 0;
    // The last case of the loop left its damaged pack behind; it goes so that assets0.dat is the
    // only one in play.
    std::filesystem::remove(app.path() / "assets1.dat");
    writePack(0, good.substr(0, 3));
    LogLines log;
    openSet();
    EXPECT_FALSE(AssetsData::isSupported());
    EXPECT_TRUE(log.contains("Повреждённый пакет ресурсов assets0.dat: заголовок обрезан"));
}

TEST_F(AssetsDataTest, PackCutShortAfterOpeningGivesNull) {
    writePack(0, packBytes(1, {{"a.txt", "aaaa"}, {"b.txt", "bbbb"}}));
    openSet();
    ASSERT_EQ(bytes("a.txt"), "aaaa");
    // Keeps 8 + 216 + 5 = 229 bytes: all four of a.txt and the first one of b.txt. The entry is
    // still known from opening, but its data can no longer be read in full.
    std::filesystem::resize_file(app.path() / "assets0.dat", 8 + 2 * 108 + 5);
    LogLines log;
    EXPECT_EQ(bytes("b.txt"), "<null>");
    EXPECT_EQ(text("b.txt"), "<null>");
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(AssetsDataTest, ReportsToTheStartUpProgressByDefault) {
    using engine::core::OLoaderInfo;
    AssetsData::setProgressHook({});
    writePack(0, packBytes(2, {{"a.txt", "a"}}));
    writePack(1, packBytes(2, {{"b.txt", "b"}}));
    // openSet() cannot be used here, because with the fixture's hook removed its counters stay at
    // zero and its checks would fail.
    AssetsData::init([this] { ++done; });
    const double atStart = OLoaderInfo::percentLoaded();
    for (int i = 0; i < 10 && done == 0; ++i) {
        clock->now += 1;
        queue->runDue();
    }
    ASSERT_EQ(done, 1);
    // The preload group is full: its whole weight, nothing else registered.
    EXPECT_LT(atStart, OLoaderInfo::PRELOAD_WEIGHT);
    EXPECT_DOUBLE_EQ(OLoaderInfo::percentLoaded(), OLoaderInfo::PRELOAD_WEIGHT);
    // The progress groups are static and TearDown() does not clear them, so the test does it
    // itself.
    OLoaderInfo::dispose();
}

TEST_F(AssetsDataTest, DisposeBeforeCompletionDropsTheCallback) {
    writePack(0, packBytes(2, {{"a.txt", "a"}}));
    writePack(1, packBytes(2, {{"b.txt", "b"}}));
    AssetsData::init([this] { ++done; });
    AssetsData::dispose();
    // Ticks well past the point where a set would complete, so that a callback left in the queue
    // would show up.
    for (int i = 0; i < 10; ++i) {
        clock->now += 1;
        queue->runDue();
    }
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(AssetsData::isSupported());
}

TEST_F(AssetsDataTest, ListsPackedNamesWhenAsked) {
    writePack(0, packBytes(1, {{"global/res.xml", "<a/>"}}));
    // The flag is set before opening because the names are listed while the set opens; TearDown()
    // puts it back.
    AssetsData::logAssets = true;
    LogLines log;
    openSet();
    EXPECT_TRUE(log.contains("[System]  Файлы в assets[n].dat: ")) << log.all();
    EXPECT_TRUE(log.contains("[System]    global/res.xml")) << log.all();
    EXPECT_TRUE(log.contains("[System] ---------------------------"));
}

}  // namespace
