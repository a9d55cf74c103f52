/*
 * Checks the static OFileSystem facade by installing one back end per test, saving and reading
 * through the facade, and then looking at the same files on disk directly. Paths come from a
 * TestHome folder, and a LogCapture holds the log lines. The expected way for a call to fail is a
 * false, a null value, an empty path or a ReadStatus, not an exception, and errors other than a
 * missing file also leave a log line. The back end and the replace hook are static state shared by
 * the whole process, so a test calls init itself and the fixture clears up around it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/OFileSystemSharedObject.h"
#include "engine/core/TestHome.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Writer.h"
#include "support/TempDir.h"

using engine::core::OFileSystem;
using engine::core::OFileSystemANDROID;
using engine::core::OFileSystemRuntime;
using engine::core::OFileSystemSharedObject;
using platform::amf::Value;

namespace {

class OFileSystemTest : public ::testing::Test {
protected:
    // init keeps the first back end it is given, so one left by an earlier test would silently win
    // over the one this test installs.
    void SetUp() override { OFileSystem::reset(); }
    void TearDown() override {
        OFileSystem::reset();
        OFileSystem::setBeforeReplaceHook({});
    }
    // A value that is not a string becomes its description in angle brackets, so a null or wrongly
    // typed read shows up as a readable mismatch.
    std::string text(const Value& v) { return v.isString() ? v.asString() : "<" + v.describe() + ">"; }

    TestHome home;
    LogCapture log;
};

TEST_F(OFileSystemTest, FoldersLiveUnderTheUserDataFolder) {
    OFileSystem::init<OFileSystemRuntime>();
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_STORAGE), (home.path() / "storage").string());
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_DOCUMENTS), (home.path() / "documents").string());
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_CACHE), (home.path() / "cache").string());
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_OLD_CACHE), "");
    EXPECT_EQ(OFileSystem::getDirectoryPath(7), "");
    EXPECT_FALSE(OFileSystem::getDirectoryPath(OFileSystem::DIR_APPLICATION).empty());

    // Only the first init counts.
    OFileSystem::init<OFileSystemANDROID>();
    // DIR_DOCUMENTS tells the two back ends apart: the Android one maps it to the storage folder,
    // so a path ending in documents proves the second init changed nothing.
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_DOCUMENTS), (home.path() / "documents").string());
}

TEST_F(OFileSystemTest, SavesIntoNewNestedFoldersAndReadsBack) {
    OFileSystem::init<OFileSystemRuntime>();
    ASSERT_TRUE(OFileSystem::saveFile("ad/pics/a.txt", OFileSystem::DATATYPE_STRING, Value("long content"),
                                      OFileSystem::DIR_CACHE));
    EXPECT_TRUE(std::filesystem::is_regular_file(home.path() / "cache/ad/pics/a.txt"));
    EXPECT_EQ(text(OFileSystem::readFile("ad/pics/a.txt", OFileSystem::DATATYPE_STRING, OFileSystem::DIR_CACHE)),
              "long content");

    // A shorter content replaces the whole file.
    ASSERT_TRUE(
        OFileSystem::saveFile("ad/pics/a.txt", OFileSystem::DATATYPE_STRING, Value("short"), OFileSystem::DIR_CACHE));
    // The old text has 12 bytes and the new one 5, so writing over the old bytes without cutting
    // the file would give "shortcontent". Reading the disk directly keeps the facade's own reader
    // out of the check.
    EXPECT_EQ(TestHome::read(home.path() / "cache/ad/pics/a.txt"), "short");
    // No temporary file stays behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(home.path() / "cache/ad/pics")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(OFileSystemTest, DataTypes) {
    OFileSystem::init<OFileSystemRuntime>();
    const std::string utf8 = "Привет, 日本";
    ASSERT_TRUE(OFileSystem::saveFile("t.txt", OFileSystem::DATATYPE_STRING, Value(utf8), OFileSystem::DIR_STORAGE));
    // Saved as a string and read as bytes, the file shows its raw form: exactly the UTF-8 bytes of
    // the text, with no length or marker in front.
    Value bytes = OFileSystem::readFile("t.txt", OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::DIR_STORAGE);
    ASSERT_TRUE(bytes.isByteArray());
    EXPECT_EQ(std::string(bytes.asByteArray().begin(), bytes.asByteArray().end()), utf8);

    Value obj = Value::object();
    obj["n"] = 5;
    obj["list"] = Value::array({Value("a"), Value(2.5)});
    ASSERT_TRUE(OFileSystem::saveFile("o.dat", OFileSystem::DATATYPE_OBJECT, obj, OFileSystem::DIR_STORAGE));
    EXPECT_EQ(OFileSystem::readFile("o.dat", OFileSystem::DATATYPE_OBJECT, OFileSystem::DIR_STORAGE), obj);

    // Wrong kind of data for the type: logged, false, nothing written.
    EXPECT_FALSE(OFileSystem::saveFile("bad.txt", OFileSystem::DATATYPE_STRING, Value(3), OFileSystem::DIR_STORAGE));
    EXPECT_TRUE(log.contains("[Error] Error in save File: bad.txt ("));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "storage/bad.txt"));
}

TEST_F(OFileSystemTest, MissingFilesReadAsNullWithoutALogLine) {
    OFileSystem::init<OFileSystemRuntime>();
    for (const auto& type : {OFileSystem::DATATYPE_STRING, OFileSystem::DATATYPE_BYTEARRAY,
                             OFileSystem::DATATYPE_OBJECT})
        EXPECT_TRUE(OFileSystem::readFile("none/here.dat", type, OFileSystem::DIR_DOCUMENTS).isNull());
    EXPECT_TRUE(OFileSystem::readFileInstance(std::nullopt, OFileSystem::DATATYPE_BYTEARRAY).isNull());
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

TEST_F(OFileSystemTest, PartialReadsAndReadsPastTheEnd) {
    OFileSystem::init<OFileSystemRuntime>();
    ASSERT_TRUE(OFileSystem::saveFile("pack.dat", OFileSystem::DATATYPE_STRING, Value("0123456789"),
                                      OFileSystem::DIR_STORAGE));
    const auto file = OFileSystem::resolvePath("pack.dat", OFileSystem::DIR_STORAGE);
    ASSERT_TRUE(file);
    // Offset 4 and length 4 give bytes 4 to 7. Without a length the read runs to the end, so
    // offset 6 gives 6 to 9, and offset 10, equal to the size, is still valid and gives an empty
    // string.
    EXPECT_EQ(text(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_STRING, 4, 4)), "4567");
    EXPECT_EQ(text(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_STRING, 6)), "6789");
    EXPECT_EQ(text(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_STRING, 10)), "");
    EXPECT_TRUE(log.lines.empty());

    // 8 + 3 = 11 is one byte past the 10 in the file. The whole read fails with null instead of
    // returning the two bytes that exist, and offset 11 fails the same way even without a length.
    EXPECT_TRUE(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_BYTEARRAY, 8, 3).isNull());
    EXPECT_TRUE(log.contains("[Error] Error in read File: pack.dat ("));
    EXPECT_TRUE(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_BYTEARRAY, 11).isNull());
}

TEST_F(OFileSystemTest, KeptStreamIsReusedForLaterReads) {
    OFileSystem::init<OFileSystemRuntime>();
    ASSERT_TRUE(OFileSystem::saveFile("assets0.dat", OFileSystem::DATATYPE_STRING, Value("headBODYtail"),
                                      OFileSystem::DIR_STORAGE));
    const auto file = OFileSystem::resolvePath("assets0.dat", OFileSystem::DIR_STORAGE);
    auto* backend = dynamic_cast<OFileSystemRuntime*>(OFileSystem::backend());
    ASSERT_TRUE(backend);
    EXPECT_EQ(text(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_STRING, 4, 4, true)), "BODY");
    // Replacing the file on disk does not reach the stream already held open.
    ASSERT_TRUE(OFileSystem::saveFile("assets0.dat", OFileSystem::DATATYPE_STRING, Value("xxxxxxxxxxxx"),
                                      OFileSystem::DIR_STORAGE));
    EXPECT_EQ(text(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_STRING, 4, 4, true)), "BODY");
    // Both keepOpen reads used one stream. A second stream would have been opened on the new
    // content and returned "xxxx", so a caller that replaces a file must not expect kept streams
    // to follow.
    EXPECT_EQ(backend->heldStreams(), 1u);
    // A read without keepOpen opens the file anew.
    EXPECT_EQ(text(OFileSystem::readFileInstance(file, OFileSystem::DATATYPE_STRING, 4, 4)), "xxxx");
}

TEST_F(OFileSystemTest, AndroidDocumentsAreTheStorageFolder) {
    OFileSystem::init<OFileSystemANDROID>();
    // On Android three directory numbers lead to one folder, so a file saved through DIR_DOCUMENTS
    // is found through the other two, and equal names saved through different numbers would
    // overwrite each other.
    ASSERT_TRUE(OFileSystem::saveFile("Brisvane_save.dat", OFileSystem::DATATYPE_STRING, Value("s"),
                                      OFileSystem::DIR_DOCUMENTS));
    for (int dir : {OFileSystem::DIR_STORAGE, OFileSystem::DIR_OLD_CACHE})
        EXPECT_EQ(text(OFileSystem::readFile("Brisvane_save.dat", OFileSystem::DATATYPE_STRING, dir)), "s") << dir;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "storage/Brisvane_save.dat"));
}

TEST_F(OFileSystemTest, DirectoriesWithoutAFolder) {
    OFileSystem::init<OFileSystemRuntime>();
    log.lines.clear();
    EXPECT_FALSE(OFileSystem::saveFile("a", OFileSystem::DATATYPE_STRING, Value("x"), OFileSystem::DIR_APPLICATION));
    EXPECT_TRUE(log.contains("[Error] Error in save File: a (the application folder is read-only)"));
    for (int dir : {OFileSystem::DIR_OLD_CACHE, 5, -1}) {
        EXPECT_FALSE(OFileSystem::resolvePath("a", dir)) << dir;
        EXPECT_TRUE(OFileSystem::readFile("a", OFileSystem::DATATYPE_STRING, dir).isNull()) << dir;
        // The save before this one logged the same text for the same name "a", so an old line
        // would satisfy the check below if it were not cleared.
        log.lines.clear();
        EXPECT_FALSE(OFileSystem::saveFile("a", OFileSystem::DATATYPE_STRING, Value("x"), dir)) << dir;
        EXPECT_TRUE(log.contains("[Error] Error in save File: a (")) << dir;
    }
}

TEST_F(OFileSystemTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    OFileSystem::init<OFileSystemRuntime>();
    // Both names with .. and escape.txt climb one level above the cache folder: a/../../ goes down
    // one and up two. a/.. ends at the folder itself and so names no file. The length 3 keeps the
    // zero byte in the last name, which a plain literal would cut to "a".
    const std::string names[] = {"", "../escape.txt", "a/../../escape.txt", "/tmp/escape.txt", "a/..",
                                 std::string("a\0b", 3)};
    for (const auto& name : names) {
        EXPECT_FALSE(OFileSystem::isSafeName(name)) << name;
        EXPECT_FALSE(OFileSystem::resolvePath(name, OFileSystem::DIR_CACHE)) << name;
        EXPECT_FALSE(OFileSystem::saveFile(name, OFileSystem::DATATYPE_STRING, Value("x"), OFileSystem::DIR_CACHE))
            << name;
        EXPECT_TRUE(OFileSystem::readFile(name, OFileSystem::DATATYPE_STRING, OFileSystem::DIR_CACHE).isNull());
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "escape.txt"));
    for (const char* ok : {"a.txt", "textures/OWMap@2x/0.xml", "a..b", "./x"}) EXPECT_TRUE(OFileSystem::isSafeName(ok));
}

// These names have no .. part and no leading slash, so nothing in their text gives them away; the
// place they lead to shows only once the links on disk are followed.
TEST_F(OFileSystemTest, NamesThatLeaveTheirFolderThroughALinkAreRefused) {
    OFileSystem::init<OFileSystemRuntime>();
    kestrune::test::TempDir outside;
    TestHome::write(outside.path() / "secret.txt", std::string("secret"));
    const auto cache = home.path() / "cache";
    std::filesystem::create_directories(cache / "inner");
    std::filesystem::create_symlink(outside.path(), cache / "out");
    std::filesystem::create_symlink(outside.path() / "secret.txt", cache / "secret.txt");
    std::filesystem::create_symlink(cache / "inner", cache / "in");  // stays inside: fine

    // out/new.txt does not exist, so the check has to work on the folder above it; otherwise the
    // save would create the file outside.
    for (const char* name : {"out/secret.txt", "out/new.txt", "secret.txt"}) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_FALSE(OFileSystem::resolvePath(name, OFileSystem::DIR_CACHE));
        OFileSystem::ReadStatus status;
        EXPECT_TRUE(OFileSystem::readFile(name, OFileSystem::DATATYPE_STRING, OFileSystem::DIR_CACHE, status).isNull());
        EXPECT_EQ(status, OFileSystem::ReadStatus::Failed);
        EXPECT_FALSE(OFileSystem::saveFile(name, OFileSystem::DATATYPE_STRING, Value("x"), OFileSystem::DIR_CACHE));
        EXPECT_TRUE(log.contains("the name leaves its folder")) << log.all();
    }
    EXPECT_EQ(TestHome::read(outside.path() / "secret.txt"), "secret");
    EXPECT_FALSE(std::filesystem::exists(outside.path() / "new.txt"));

    ASSERT_TRUE(OFileSystem::saveFile("in/a.txt", OFileSystem::DATATYPE_STRING, Value("ok"), OFileSystem::DIR_CACHE));
    EXPECT_EQ(TestHome::read(cache / "inner/a.txt"), "ok");
}

TEST_F(OFileSystemTest, ReadStatusTellsMissingFromUnreadable) {
    OFileSystem::init<OFileSystemRuntime>();
    const auto storage = home.path() / "storage";
    TestHome::write(storage / "good.dat", platform::amf::encode(Value(5)));
    TestHome::write(storage / "bad.dat", std::string("\x0A\x0B"));
    std::filesystem::create_directories(storage / "folder.dat");
    struct Case {
        const char* name;
        const std::string& type;
        OFileSystem::ReadStatus status;
    };
    const Case cases[] = {
        {"good.dat", OFileSystem::DATATYPE_OBJECT, OFileSystem::ReadStatus::Ok},
        {"good.dat", OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::ReadStatus::Ok},
        {"none.dat", OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::ReadStatus::Missing},
        {"bad.dat", OFileSystem::DATATYPE_OBJECT, OFileSystem::ReadStatus::Damaged},
        {"folder.dat", OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::ReadStatus::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.type);
        // Starting from Ok, a call that did not set the status would be caught by the Missing,
        // Damaged and Failed rows.
        OFileSystem::ReadStatus status = OFileSystem::ReadStatus::Ok;
        const Value v = OFileSystem::readFile(c.name, c.type, OFileSystem::DIR_STORAGE, status);
        EXPECT_EQ(status, c.status);
        // A value comes back exactly when the status is Ok. This works as a test because good.dat
        // holds 5; a stored null would look like a failure here.
        EXPECT_EQ(v.isNull(), c.status != OFileSystem::ReadStatus::Ok);
    }
}

// A stale, longer temporary file of an interrupted save must not leave its
// tail in the next save.
TEST_F(OFileSystemTest, AStaleTemporaryFileLeavesNoTrailingBytes) {
    OFileSystem::init<OFileSystemRuntime>();
    const auto file = home.path() / "storage/s.dat";
    auto temp = file;
    // += appends to the file name without a separator, giving s.dat.~tmp beside s.dat. The suffix
    // has to equal the one the back end uses, or the save would not meet this file.
    temp += ".~tmp";
    // Reusing this file without emptying it would give "short" followed by 4091 old bytes, since
    // 4096 - 5 = 4091.
    TestHome::write(temp, std::string(4096, 'Z'));
    ASSERT_TRUE(OFileSystem::saveFile("s.dat", OFileSystem::DATATYPE_STRING, Value("short"), OFileSystem::DIR_STORAGE));
    EXPECT_EQ(TestHome::read(file), "short");

    TestHome::write(temp, std::string(4096, 'Z'));
    EXPECT_TRUE(OFileSystem::discardTemporary("s.dat", OFileSystem::DIR_STORAGE));
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_FALSE(OFileSystem::discardTemporary("s.dat", OFileSystem::DIR_STORAGE));
    EXPECT_EQ(TestHome::read(file), "short");
}

TEST_F(OFileSystemTest, FailedWriteLeavesTheOldContent) {
    OFileSystem::init<OFileSystemRuntime>();
    ASSERT_TRUE(OFileSystem::saveFile("s.dat", OFileSystem::DATATYPE_STRING, Value("old"), OFileSystem::DIR_STORAGE));
    // The exception comes just before the new content takes the file's place. saveFile catches it,
    // puts its text in brackets in the log line and returns false, so the old file must still be
    // whole and the temporary gone.
    OFileSystem::setBeforeReplaceHook([](const std::filesystem::path&) { throw std::runtime_error("disk gone"); });
    EXPECT_FALSE(OFileSystem::saveFile("s.dat", OFileSystem::DATATYPE_STRING, Value("new"), OFileSystem::DIR_STORAGE));
    EXPECT_TRUE(log.contains("Error in save File: s.dat (disk gone)"));
    EXPECT_EQ(TestHome::read(home.path() / "storage/s.dat"), "old");
    EXPECT_FALSE(std::filesystem::exists(home.path() / "storage/s.dat.~tmp"));
}

TEST_F(OFileSystemTest, SharedObjectsAreNamedWithoutBlanks) {
    OFileSystem::init<OFileSystemSharedObject>();
    Value data = Value::object();
    data["k"] = "v";
    // Blanks are removed from the name, so this name and the two read below become the same
    // MyGamesave. Names that differ only in blanks therefore share one record.
    ASSERT_TRUE(OFileSystem::saveFile("My Game save", OFileSystem::DATATYPE_OBJECT, data, OFileSystem::DIR_CACHE));
    // Type and directory are not used.
    EXPECT_EQ(OFileSystem::readFile("MyGame save", OFileSystem::DATATYPE_STRING, OFileSystem::DIR_DOCUMENTS), data);
    EXPECT_EQ(OFileSystem::readFile(" MyGamesave ", OFileSystem::DATATYPE_OBJECT, 9), data);
    EXPECT_TRUE(OFileSystem::readFile("other", OFileSystem::DATATYPE_OBJECT, 0).isNull());
    // No streams or folders here.
    EXPECT_FALSE(OFileSystem::resolvePath("x", OFileSystem::DIR_CACHE));
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_CACHE), "");
    EXPECT_FALSE(OFileSystem::saveFile("../x", OFileSystem::DATATYPE_OBJECT, data, 0));
    ASSERT_TRUE(OFileSystem::saveFile("work/addresses", OFileSystem::DATATYPE_OBJECT, Value(7), 0));
    EXPECT_EQ(OFileSystem::readFile("work/addresses", OFileSystem::DATATYPE_OBJECT, 0), Value(7));
}

// The record is read whole; the data comes back intact, and the rest of the
// record is freed even when it holds cycles and shares nodes with the data
// (the sanitizer build's leak checker sees what is not).
TEST_F(OFileSystemTest, SharedObjectRecordReadsBackItsDataAlone) {
    OFileSystem::init<OFileSystemSharedObject>();
    auto* backend = static_cast<OFileSystemSharedObject*>(OFileSystem::backend());
    Value data = Value::object();
    data["list"] = Value::array({Value(1), Value(2)});
    Value loop = Value::object();
    // loop contains itself, and its shared entry is the same list that data holds, so the record
    // has a cycle and a node reachable from both the kept and the dropped part.
    loop["self"] = loop;
    loop["shared"] = data["list"];
    Value record = Value::object();
    // Only what stands under iData is returned by a read; extra is decoded along with it and then
    // let go.
    record["iData"] = data;
    record["extra"] = loop;
    TestHome::write(backend->folder() / "rec.sol", platform::amf::encode(record));
    // The test's own graph has the cycle too and is taken apart by hand, after encode has used it.
    // The expected list below is built anew, since data is tied to the same graph.
    loop.releaseGraph();

    OFileSystem::ReadStatus status;
    Value back = OFileSystem::readFile("rec", OFileSystem::DATATYPE_OBJECT, 0, status);
    EXPECT_EQ(status, OFileSystem::ReadStatus::Ok);
    EXPECT_EQ(back["list"], Value::array({Value(1), Value(2)}));

    TestHome::write(backend->folder() / "bad.sol", std::string("\x0A"));
    EXPECT_TRUE(OFileSystem::readFile("bad", OFileSystem::DATATYPE_OBJECT, 0, status).isNull());
    EXPECT_EQ(status, OFileSystem::ReadStatus::Damaged);
    EXPECT_TRUE(OFileSystem::readFile("none", OFileSystem::DATATYPE_OBJECT, 0, status).isNull());
    EXPECT_EQ(status, OFileSystem::ReadStatus::Missing);
}

// SetUp has just reset the facade and this test installs nothing, so the calls have to answer
// false, null and an empty path without a back end to ask.
TEST_F(OFileSystemTest, WithoutABackEndNothingHappens) {
    EXPECT_FALSE(OFileSystem::saveFile("a", OFileSystem::DATATYPE_STRING, Value("x"), OFileSystem::DIR_CACHE));
    EXPECT_TRUE(OFileSystem::readFile("a", OFileSystem::DATATYPE_STRING, OFileSystem::DIR_CACHE).isNull());
    EXPECT_EQ(OFileSystem::getDirectoryPath(OFileSystem::DIR_CACHE), "");
}

}  // namespace
