/*
 * Holds settings, player records and local scores in one keyed tree and moves that tree between
 * memory and the save file. Loading reads bytes, decodes them, checks the root with acceptTree and
 * puts the result in iCache, after which iPlayer is a view into it. A save only marks the tree;
 * endFrame later packs it, hands the bytes to a background write and settles that write's ticket
 * on a later frame, while flush does the same work at once. The static callbacks reach the store
 * through sInstance, so they follow whichever store was constructed last. Loading needs the
 * configuration, because the file name comes from it.
 */
#include "engine/game/OGame.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/game/BoundedValues.h"
#include "engine/game/SaveServices.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"
#include "platform/amf/Zlib.h"
#include "platform/amf/ZlibError.h"
#include "platform/runtime/Runtime.h"

namespace engine::game {

namespace {

using core::OCache;
using core::OConfiguration;
using core::OFileSystem;
using platform::amf::Value;

// Not owning. The latest constructor takes it over, and a destructor clears it only when it still
// points to that same store.
OGame* sInstance = nullptr;
// Set by init and not cleared when a store is destroyed, so it tells that a load has happened in
// this process; isLoaded answers for one store.
bool sInited = false;

// The runtime is kept with its two listener ids because an id can only be removed from the runtime
// that gave it out.
struct RuntimeHooks {
    platform::runtime::Runtime* runtime = nullptr;
    platform::runtime::Runtime::ListenerId frame = 0;
    platform::runtime::Runtime::ListenerId quit = 0;
};
RuntimeHooks sHooks;

// Longest wait in frames between tries. It equals 1 << 8, the largest shift noteFailed uses, so
// the two have to be changed together.
constexpr int kMaxRetryWait = 256;

// A function-local static is built on first use, so the source can be set from another file's
// static initialisation. The reference lets the setter assign to it.
std::function<std::pair<int, int>()>& stageSizeSource() {
    static std::function<std::pair<int, int>()> s;
    return s;
}

// The value held in a save file's bytes: zlib-compressed or plain AMF3; none
// with the reason when they do not decode.
std::optional<Value> decodeSave(const platform::amf::ByteArray& bytes, std::string& reason) {
    // The inner try tells plain data from compressed data; the outer one turns a failure of either
    // path into a reason, so the caller sees no std::exception.
    try {
        try {
            const auto raw = platform::amf::uncompress(bytes);
            return platform::amf::decode(raw);
        } catch (const platform::amf::ZlibError& e) {
            // Only data that is not zlib at all is tried as plain AMF3. Another zlib error means a
            // compressed but damaged stream, so it goes on to the outer handler instead of being
            // decoded as if it were plain.
            if (e.reason() != platform::amf::ZlibError::Reason::NotZlib) throw;
            return platform::amf::decode(bytes);
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    return std::nullopt;
}

}  // namespace

OGame::OGame(int modes, int tableSize) : iModes(modes), iSTableSize(tableSize), iScores(modes, tableSize) {
    sInstance = this;
    // Registration as the engine's game, which locks saving until the
    // application's window is first built.
    core::OSupportSystem::initGame(this);
    // The save file's name needs the game name, so loading waits until the configuration exists;
    // otherwise init has to be called later.
    if (OConfiguration::isInit()) OGame::init();
}

OGame::~OGame() {
    // This waits for bytes already handed over. A tree that is merely marked is not written here,
    // so flush has to be called before the store is destroyed.
    if (mWriting) OFileSystem::waitForWrites();
    // When a newer store has taken over, its pointer and its language hook must stay in place.
    if (sInstance == this) {
        sInstance = nullptr;
        localize::OLocalizer::setLanguageStore({});
    }
    // The tree may hold cycles (a save can make them).
    Value tree = iCache.value();
    // The local handle still holds the graph while the view and the cache let go of it;
    // releaseGraph can then break links that would otherwise keep a cyclic graph alive.
    iPlayer.reset();
    iCache = OCache();
    tree.releaseGraph();
}

OGame* OGame::instanse() { return sInstance; }
bool OGame::inited() { return sInited; }

void OGame::registerAliases() {
    OCache::registerAlias();
    OPlayer::registerAlias();
    OGameParams::registerAlias();
    OScoresTable::registerAlias();
    OScoreParams::registerAlias();
}

void OGame::setStageSizeSource(std::function<std::pair<int, int>()> source) {
    stageSizeSource() = std::move(source);
}

std::string OGame::saveFileName() const { return OConfiguration::prGameName() + saveSuffix; }

void OGame::init() {
    sInited = true;
    mLoaded = true;
    // Aliases come before LoadCache, because the codec needs them to turn the file's typed records
    // back into their classes.
    registerAliases();
    LoadCache();

    // A stored player name decides between a resumed and a first run. A tree without one, even if
    // loaded from a file, gets the default scores, volumes and screen values below.
    const Value current = iCache.GetCategoryItem(catGlobal, keyCurrentPlayer);
    if (current.isString() && !current.asString().empty()) {
        // This can give none: acceptTree lets through a name whose player category has been
        // emptied. The steps that follow cope with a missing player.
        iPlayer = OPlayer::from(iCache.GetCategoryItem(catPlayers, current.asString()));
        boundLoadedValues();
        if (auto t = OScoresTable::from(iCache.GetCategoryItem(catGlobal, keyLocalScores))) {
            iScores = *t;
        } else {
            iScores = OScoresTable(iModes, iSTableSize);
            iCache.SetCategoryItem(catGlobal, keyLocalScores, iScores.value());
        }
        // Called only for a resumed save, once the player and the score table are in place; a
        // first run gets DefaultInitLocalScores instead.
        InitAfterLoadCache();
    } else {
        iScores = OScoresTable(iModes, iSTableSize);
        // The hook fills iScores before the table goes into the tree, so a subclass's default
        // entries are stored with it.
        DefaultInitLocalScores();
        iCache.SetCategoryItem(catGlobal, keyLocalScores, iScores.value());
        iCache.SetCategoryItem(catGlobal, keySoundVolume, 0.6);
        iCache.SetCategoryItem(catGlobal, keyMusicVolume, 0.3);
        // The source is asked only on this path, so it has to be set before the first load to have
        // an effect.
        const auto size = stageSizeSource() ? stageSizeSource()() : std::pair<int, int>{0, 0};
        iCache.SetCategoryItem(catGlobal, keyResX, size.first);
        iCache.SetCategoryItem(catGlobal, keyResY, size.second);
        iCache.SetCategoryItem(catGlobal, keyFullScreen, false);
    }

    // Both branches have put their values in the tree by now. The managers are called directly,
    // since setPrSoundVolume and setPrMusicVolume would also call SaveCache during loading.
    media::OSoundManager::setSoundVolume(prSoundVolume());
    media::OSoundManager::setMusicVolume(prMusicVolume());
    localize::OLocalizer::setLanguageInit(prLanguage().value_or(""));
    // The store is looked up at call time rather than captured, so the hook follows a change of
    // store. Without a store the language is still switched, but nothing is recorded.
    localize::OLocalizer::setLanguageStore([](const std::string& id) {
        if (auto* game = OGame::instanse())
            game->setPrLanguage(id);
        else
            localize::OLocalizer::setLanguageInternal(id);
    });
}

void OGame::replaceTree(OCache tree) {
    // A handle to the old root is taken first, as the assignment below drops the cache's own.
    Value old = iCache.value();
    iCache = std::move(tree);
    // When both caches share one root, releasing the old one would empty the tree just taken.
    // Otherwise views into the old tree read empty records from here on, so they have to be
    // fetched again from the new one.
    if (!old.sameAs(iCache.value())) old.releaseGraph();
}

std::optional<OCache> OGame::acceptTree(const Value& root, std::string& reason) const {
    auto tree = OCache::from(root);
    if (!tree) {
        reason = "not a save tree";
        return std::nullopt;
    }
    if (!tree->GetCategory(catGlobal)) {
        reason = "no \"" + catGlobal + "\" category";
        return std::nullopt;
    }
    const Value current = tree->GetCategoryItem(catGlobal, keyCurrentPlayer);
    // Null is allowed and means that no player has been chosen yet; a value of another type, such
    // as a number, refuses the tree.
    if (!current.isNull() && !current.isString()) {
        reason = "the current player is not a name";
        return std::nullopt;
    }
    if (current.isString() && !current.asString().empty()) {
        // A category emptied by deleting every player keeps the last name.
        const auto players = tree->GetCategory(catPlayers);
        // Three cases: no player category refuses the tree; a category without names passes; a
        // category with names must hold a readable record of the current one. With "P1" current
        // and only "P2" stored, the tree is refused.
        if (!players || (players->GetNames() && !OPlayer::from(players->GetItem(current.asString())))) {
            reason = "no record of the current player";
            return std::nullopt;
        }
    }
    // What is kept must be writable again.
    try {
        (void)tree->Pack();
    } catch (const std::exception& e) {
        reason = std::string("cannot be written back: ") + e.what();
        return std::nullopt;
    }
    return tree;
}

void OGame::LoadCache() {
    using Status = OFileSystem::ReadStatus;
    // A save still being written lands before the file is read.
    OFileSystem::waitForWrites();
    const std::string name = saveFileName();
    // Reset on each load, so a later load that reads the file properly ends an earlier ban on
    // writing.
    mSaveKept = false;
    if (OFileSystem::discardTemporary(name, OFileSystem::DIR_DOCUMENTS))
        utils::Log::w("[OGame] Удалён временный файл прерванного сохранения " + name + ".");
    Status status = Status::Missing;
    Value bytes = OFileSystem::readFile(name, OFileSystem::DATATYPE_BYTEARRAY, OFileSystem::DIR_DOCUMENTS, status);
    if (status == Status::Failed || (status == Status::Ok && !bytes.isByteArray())) {
        // Not read whole: the file may well be good. Keep it, do not write over it.
        mSaveKept = true;
        utils::Log::e("[OGame] Файл сохранения " + name +
                      " не удалось прочитать; он оставлен как есть и в этом запуске не перезаписывается.");
        // The run goes on with an empty tree that init fills with defaults. Because mSaveKept is
        // set, handOff and flush do not write it over the file.
        replaceTree(OCache());
        return;
    }
    if (status != Status::Missing) {
        std::string reason;
        std::optional<Value> root;
        if (status == Status::Ok) root = decodeSave(bytes.asByteArray(), reason);
        if (root) {
            if (auto tree = acceptTree(*root, reason)) {
                replaceTree(*tree);
                return;
            }
            // No store took this root, and it may contain cycles, so it is taken apart here. The
            // accepted path must not do this, as the cache then uses the same graph.
            root->releaseGraph();
        }
        // The reason is empty when the read status was not Ok and no decoding was tried, hence the
        // general word. Moving the file away frees the name for the new save.
        moveAside(name, reason.empty() ? "damaged" : reason);
        replaceTree(OCache());
        return;
    }
    // The file of older versions: the game name alone, one plain AMF3 value.
    // It stays where it is; the next save writes the new name.
    Value old =
        OFileSystem::readFile(OConfiguration::prGameName(), OFileSystem::DATATYPE_OBJECT, OFileSystem::DIR_OLD_CACHE);
    std::string reason;
    // Reached only when no file exists under the present name, so an older save cannot displace a
    // newer one.
    if (!old.isNull()) {
        if (auto tree = acceptTree(old, reason)) {
            replaceTree(*tree);
            return;
        }
        utils::Log::w("[OGame] Файл сохранения прежней версии не подходит (" + reason + "), он не используется.");
        old.releaseGraph();
    }
    replaceTree(OCache());
}

void OGame::boundLoadedValues() {
    if (!iPlayer) return;
    // The mode picks a record and a score list; one beyond them would make the
    // score tables grow to it.
    const Value params = iPlayer->value().asObject().get("iGParams");
    // A missing or differently typed list counts as zero records, which leaves iModes to set the
    // bound.
    const std::size_t records = params.isArray() ? params.asArray().dense.size() : 0;
    // The bound is the larger of the record count and iModes, and at least 1. With iModes 2 and 3
    // records, modes 0 to 2 stand, while 3 or -1 becomes 0. The inner max comes before the cast,
    // since a negative iModes would turn into a huge unsigned number.
    const auto modes = static_cast<std::int64_t>(std::max<std::size_t>(records, static_cast<std::size_t>(std::max(iModes, 1))));
    const std::int32_t mode = iPlayer->iMode();
    if (mode < 0 || mode >= modes) {
        utils::Log::w("[OGame] Режим игры " + std::to_string(mode) + " в сохранении вне допустимого диапазона, выбран режим 0.");
        iPlayer->setIMode(0);
    }
}

void OGame::moveAside(const std::string& fileName, const std::string& reason) {
    const core::OFile file = OFileSystem::resolvePath(fileName, OFileSystem::DIR_DOCUMENTS);
    if (!file) return;
    std::filesystem::path target;
    std::error_code ec;
    // Takes the first free name so that earlier set-aside files survive: if "X_save.dat.damaged"
    // exists, the next is "X_save.dat.damaged-1".
    for (int n = 0; n < 1000; ++n) {
        target = *file;
        // The += operator of a path appends text to the file name, where /= would add a directory
        // level.
        target += n == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(target, ec)) break;
    }
    // The error_code form reports a failure without throwing, so loading goes on and the failure
    // is logged.
    std::filesystem::rename(*file, target, ec);
    if (ec) {
        utils::Log::e("[OGame] Файл сохранения " + fileName + " не читается (" + reason +
                      ") и не может быть отложен (" + ec.message() + ").");
        return;
    }
    utils::Log::e("[OGame] Файл сохранения " + fileName + " не читается (" + reason + "), он перенесён в " +
                  target.filename().string() + ". Начато новое сохранение.");
}

bool OGame::SaveCache() {
    if (mLocked) return false;
    // Marked even while the file is being kept, so isDirty still reports unsaved changes.
    mDirty = true;
    // True means the change was accepted for writing, not that it is on disk; the write comes at
    // the end of a frame or in flush.
    return !mSaveKept;
}

bool OGame::flush() {
    // This has to precede the test of mDirty, because a background write that failed sets the mark
    // again when it is settled.
    awaitWrite();
    // An unmarked tree counts as success even under the lock, since there is nothing to write.
    if (!mDirty) return true;
    if (mLocked || mSaveKept) return false;
    bool written = false;
    // Packing can throw as well as writing. Either way the mark stays set and the retry wait
    // starts, so endFrame tries again.
    try {
        written = OFileSystem::saveFile(saveFileName(), OFileSystem::DATATYPE_BYTEARRAY,
                                        Value::byteArray(iCache.Pack()), OFileSystem::DIR_DOCUMENTS);
    } catch (const std::exception& e) {
        utils::Log::e("Error in save File: " + saveFileName() + " (" + e.what() + ")");
    }
    if (written) {
        mDirty = false;
        noteWritten();
        return true;
    }
    noteFailed();
    return false;
}

void OGame::noteWritten() {
    if (mFailedWrites > 0)
        utils::Log::w("[OGame] Файл сохранения " + saveFileName() + " записан после " +
                      std::to_string(mFailedWrites) + " неудачных попыток.");
    mFailedWrites = 0;
    // Ends the back-off, so the next marked tree goes out at the first frame end.
    mRetryWait = 0;
}

void OGame::noteFailed() {
    // Only the first failure in a row is logged; the count is reported by noteWritten once a write
    // succeeds.
    if (mFailedWrites++ == 0)
        utils::Log::e("[OGame] Файл сохранения " + saveFileName() + " не записан; запись будет повторена.");
    // The wait doubles with each failure: the first gives 1 << 0 = 1 frame, the fourth 8, the
    // ninth 256. The inner min stops the shift at 8, so a long run of failures cannot shift past
    // the width of an int.
    mRetryWait = std::min(1 << std::min(mFailedWrites - 1, 8), kMaxRetryWait);
}

void OGame::settleWrite() {
    if (mWriting == 0) return;
    const std::optional<bool> landed = OFileSystem::writeOutcome(mWriting);
    // Still being written: the ticket is kept and asked about again at the next call.
    if (!landed) return;
    mWriting = 0;
    if (*landed) {
        noteWritten();
    } else {
        // handOff cleared the mark when it gave the bytes away, so it is set again here. The retry
        // packs the tree afresh and so includes changes made since.
        mDirty = true;
        noteFailed();
    }
}

void OGame::awaitWrite() {
    if (mWriting == 0) return;
    OFileSystem::waitForWrites();
    settleWrite();
}

void OGame::handOff() {
    // The mark is left alone, so a tree marked before lock is written at a frame end after unlock.
    if (mLocked || mSaveKept) return;
    std::uint64_t ticket = 0;
    try {
        // Pack runs here on the calling thread, so the writer gets finished bytes and the tree may
        // change straight afterwards.
        ticket = OFileSystem::saveFileInBackground(saveFileName(), OFileSystem::DATATYPE_BYTEARRAY,
                                                   Value::byteArray(iCache.Pack()), OFileSystem::DIR_DOCUMENTS);
    } catch (const std::exception& e) {
        utils::Log::e("Error in save File: " + saveFileName() + " (" + e.what() + ")");
    }
    // Zero stands for a write that was not taken on, or for an exception above. mDirty is still
    // set, so the tree is tried again after the wait.
    if (ticket == 0) {
        noteFailed();
        return;
    }
    // Cleared at hand-off rather than on landing, so that a change made during the write marks the
    // tree anew and gets a write of its own.
    mDirty = false;
    mWriting = ticket;
}

void OGame::endFrame() {
    OGame* game = sInstance;
    if (!game) return;
    // Settling comes first because a failed write sets both the mark and the wait that the next
    // tests read.
    game->settleWrite();
    if (!game->mDirty) return;
    // A wait of 1 set by settleWrite just above is counted down in this same call, so the retry
    // goes out on the next frame.
    if (game->mRetryWait > 0) {
        --game->mRetryWait;
        return;
    }
    game->handOff();
}

void OGame::attachRuntime(platform::runtime::Runtime* runtime) {
    // After detaching there may be no further endFrame to settle the write, so its outcome is
    // taken now.
    if (OGame* game = instanse()) game->awaitWrite();
    // The old runtime is called here, so it must still be alive: detach with null before
    // destroying it.
    if (sHooks.runtime) {
        sHooks.runtime->removeListener(sHooks.frame);
        sHooks.runtime->removeListener(sHooks.quit);
    }
    sHooks = {};
    if (!runtime) return;
    sHooks.runtime = runtime;
    // Neither listener captures a store, so both remain usable when the store is replaced or gone.
    sHooks.frame = runtime->addFrameListener([] { endFrame(); });
    sHooks.quit = runtime->addQuitListener([] {
        // Quit uses the waiting write, as no later frame would settle a background one. It also
        // ignores a running retry wait.
        if (OGame* game = instanse()) game->flush();
    });
}

// Under the lock SaveCache sets no mark, so changes made meanwhile stay in the tree and reach the
// file only through a SaveCache after unlock.
void OGame::lock() { mLocked = true; }
void OGame::unlock() { mLocked = false; }

std::string OGame::prPlayerName() const { return iPlayer ? iPlayer->iName() : std::string(); }

void OGame::setPrPlayerName(const std::string& name) {
    auto rec = OPlayer::from(iCache.GetCategoryItem(catPlayers, name));
    if (!rec) {
        const auto ms = static_cast<long long>(SaveServices::nowMs());
        // The second argument joins the name and the time in milliseconds: "P1" at 1000 gives
        // "P11000". A player deleted and created again later under the same name thus gets a
        // different string.
        rec = OPlayer(name, name + std::to_string(ms), "", iModes, iSTableSize);
        // The new record's own value goes into the tree, so later changes through iPlayer are
        // changes to the tree.
        iCache.SetCategoryItem(catPlayers, name, rec->value());
    }
    iPlayer = rec;
    iCache.SetCategoryItem(catGlobal, keyCurrentPlayer, name);
    SaveCache();
}

std::optional<std::string> OGame::DeletePlayer(const std::string& name) {
    // Determined before the deletion, while the record is still in its category.
    const bool wasCurrent = iPlayer && iPlayer->iName() == name;
    iCache.DeleteCategoryItem(catPlayers, name);
    if (wasCurrent) {
        iPlayer.reset();
        // The first remaining name with a readable record becomes current. If there is none, the
        // stored current name is left as it was, a state that acceptTree accepts on the next load.
        if (auto names = prPlayerNames()) {
            for (const auto& n : *names) {
                if (auto rec = OPlayer::from(iCache.GetCategoryItem(catPlayers, n))) {
                    iPlayer = rec;
                    iCache.SetCategoryItem(catGlobal, keyCurrentPlayer, n);
                    break;
                }
            }
        }
    }
    if (!iPlayer) return std::nullopt;
    return iPlayer->iName();
}

std::optional<std::vector<std::string>> OGame::prPlayerNames() const { return iCache.GetCategoryNames(catPlayers); }

std::optional<OCache> OGame::prPlayersData() const {
    auto players = iCache.GetCategory(catPlayers);
    if (!players) return std::nullopt;
    try {
        // Packing and decoding again gives a copy that shares nothing with the store, so edits to
        // it do not reach the save until setPrPlayersData is called.
        return OCache::from(platform::amf::decode(players->Pack()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void OGame::setPrPlayersData(const OCache& players) {
    iCache.SetItem(catPlayers, players.value());
    // Keep the current player on its record in the new category.
    if (iPlayer) {
        if (auto rec = OPlayer::from(players.GetItem(iPlayer->iName()))) iPlayer = rec;
    }
}

std::string OGame::prPassword() const { return iPlayer ? iPlayer->iPassword() : std::string(); }
void OGame::setPrPassword(const std::string& value) {
    if (iPlayer) iPlayer->setIPassword(value);
}
std::string OGame::prUniqueCode() const { return iPlayer ? iPlayer->iUniqueCode() : std::string(); }
void OGame::setPrUniqueCode(const std::string& value) {
    if (iPlayer) iPlayer->setIUniqueCode(value);
}
std::int32_t OGame::prMode() const { return iPlayer ? iPlayer->iMode() : 0; }
void OGame::setPrMode(std::int32_t mode) {
    if (iPlayer) iPlayer->setIMode(mode);
}

// The returned params are a handle on the record in the tree, which is why setters called on this
// temporary take effect. Without a player the getters built on it fall back to 0 or none and the
// setters do nothing.
std::optional<OGameParams> OGame::modeParams() const {
    if (!iPlayer) return std::nullopt;
    return iPlayer->gameParams(iPlayer->iMode());
}

std::int32_t OGame::prLevel() const {
    auto p = modeParams();
    return p ? p->iLevel() : 0;
}
// Changes the tree without marking it, as the other plain setters of the record do; the value is
// written with the next SaveCache that marks the tree.
void OGame::setPrLevel(std::int32_t v) {
    if (auto p = modeParams()) p->setILevel(v);
}
std::int32_t OGame::prScore() const {
    auto p = modeParams();
    return p ? p->iScore() : 0;
}
void OGame::setPrScore(std::int32_t v) {
    if (auto p = modeParams()) p->setIScore(v);
}
std::int32_t OGame::prLevelScore() const {
    auto p = modeParams();
    return p ? p->iLevelScore() : 0;
}
void OGame::setPrLevelScore(std::int32_t v) {
    if (auto p = modeParams()) p->setILevelScore(v);
}
std::optional<std::string> OGame::prSavedGame() const {
    auto p = modeParams();
    return p ? p->iSavedGame() : std::nullopt;
}
void OGame::setPrSavedGame(std::optional<std::string> v) {
    if (auto p = modeParams()) p->setISavedGame(std::move(v));
}
std::int32_t OGame::prGamesStartCount() const {
    auto p = modeParams();
    return p ? p->iCGamesStart() : 0;
}
void OGame::setPrGamesStartCount(std::int32_t v) {
    if (auto p = modeParams()) p->setICGamesStart(v);
}
std::int32_t OGame::prGamesEndCount() const {
    auto p = modeParams();
    return p ? p->iCGamesEnd() : 0;
}
void OGame::setPrGamesEndCount(std::int32_t v) {
    if (auto p = modeParams()) p->setICGamesEnd(v);
}
std::int32_t OGame::prRNDFactor() const { return iPlayer ? iPlayer->iRNDFactor() : 0; }

Value OGame::prPlayerData() {
    auto p = modeParams();
    return p ? p->iExtended() : Value::null();
}

// A missing or non-numeric volume reads as 0, and a stored 1.5 reads as 1.
double OGame::prSoundVolume() const {
    return boundedNumber(iCache.GetCategoryItem(catGlobal, keySoundVolume), 0, 1, 0);
}
// The value is applied and stored as given; the range is imposed only when it is read back.
void OGame::setPrSoundVolume(double volume) {
    media::OSoundManager::setSoundVolume(volume);
    iCache.SetCategoryItem(catGlobal, keySoundVolume, volume);
    SaveCache();
}
double OGame::prMusicVolume() const {
    return boundedNumber(iCache.GetCategoryItem(catGlobal, keyMusicVolume), 0, 1, 0);
}
void OGame::setPrMusicVolume(double volume) {
    media::OSoundManager::setMusicVolume(volume);
    iCache.SetCategoryItem(catGlobal, keyMusicVolume, volume);
    SaveCache();
}

std::optional<std::string> OGame::prLanguage() const {
    const Value v = iCache.GetCategoryItem(catGlobal, keyLanguage);
    if (v.isString()) return v.asString();
    return std::nullopt;
}
// The hook set up in init ends here, so a language chosen through the localizer is both applied
// and stored.
void OGame::setPrLanguage(const std::string& id) {
    localize::OLocalizer::setLanguageInternal(id);
    iCache.SetCategoryItem(catGlobal, keyLanguage, id);
    SaveCache();
}

// Tolerates a size that comes back as a double: 1280.7 reads as 1280, and a missing entry as 0.
std::int32_t OGame::prResX() const { return boundedInt(iCache.GetCategoryItem(catGlobal, keyResX)); }
void OGame::setPrResX(std::int32_t v) { iCache.SetCategoryItem(catGlobal, keyResX, v); }
std::int32_t OGame::prResY() const { return boundedInt(iCache.GetCategoryItem(catGlobal, keyResY)); }
void OGame::setPrResY(std::int32_t v) { iCache.SetCategoryItem(catGlobal, keyResY, v); }
bool OGame::prFullScreen() const {
    const Value v = iCache.GetCategoryItem(catGlobal, keyFullScreen);
    // Only a real boolean counts, so a stored number 1 reads as false.
    return v.isBool() && v.asBool();
}
void OGame::setPrFullScreen(bool v) { iCache.SetCategoryItem(catGlobal, keyFullScreen, v); }

void OGame::Start() {
    if (auto p = modeParams()) p->setICGamesStart(p->iCGamesStart() + 1);
}
void OGame::End() {
    if (auto p = modeParams()) p->setICGamesEnd(p->iCGamesEnd() + 1);
}
// This counts as a start by itself, so calling Start as well would count the game twice. The count
// of ended games and the score tables are not touched.
void OGame::NewGame() {
    if (auto p = modeParams()) {
        p->setILevel(0);
        p->setIScore(0);
        p->setILevelScore(0);
        p->setISavedGame(std::nullopt);
        p->setICGamesStart(p->iCGamesStart() + 1);
    }
}
bool OGame::NextLevel() {
    if (auto p = modeParams()) p->setILevel(p->iLevel() + 1);
    return true;
}
void OGame::SetLevelScore(std::int32_t score) {
    if (auto p = modeParams()) p->setILevelScore(score);
    // Unlike setPrLevelScore, this also marks the tree for writing.
    SaveCache();
}
void OGame::AddScore(std::int32_t score) {
    if (auto p = modeParams()) p->setIScore(p->iScore() + score);
    SaveCache();
}
void OGame::SetSaveGame(std::optional<std::string> text) {
    if (auto p = modeParams()) p->setISavedGame(std::move(text));
    SaveCache();
}

bool OGame::AddScoreInTable(std::int32_t score) {
    const std::string name = prPlayerName();
    const int mode = prMode();
    const std::int32_t level = prLevel();
    // Without a player the local table is still offered the score, under an empty name and mode 0.
    const bool local = iScores.AddScore(name, score, mode, level);
    bool personal = false;
    if (iPlayer) {
        // The table is worked on outside the record and put back only when it took the score. This
        // runs whatever the local result was, so one score can enter both tables.
        OScoresTable table = iPlayer->iScoreTable();
        personal = table.AddScore(name, score, mode, level, true);
        if (personal) iPlayer->setIScoreTable(table);
    }
    if (local) iCache.SetCategoryItem(catGlobal, keyLocalScores, iScores.value());
    SaveCache();
    return local || personal;
}

std::optional<OScoreParams> OGame::GetLocalScores(int mode, int index) const { return iScores.GetScore(mode, index); }
std::optional<OScoreParams> OGame::GetPersonalScores(int mode, int index) const {
    if (!iPlayer) return std::nullopt;
    return iPlayer->iScoreTable().GetScore(mode, index);
}
void OGame::ClearLocalScores(int mode) { iScores.Clear(mode); }
void OGame::ClearPersonalScores(int mode) {
    if (iPlayer) iPlayer->iScoreTable().Clear(mode);
}
bool OGame::IsPersonalRecord(int mode, std::int32_t score) const {
    // Without a player there is nothing to beat, so any score counts as a record, matching the 0
    // from GetPersonalRecord.
    return iPlayer ? iPlayer->iScoreTable().IsRecord(mode, score) : true;
}
std::int32_t OGame::GetPersonalRecord(int mode) const { return iPlayer ? iPlayer->iScoreTable().GetRecord(mode) : 0; }

// Reaches the store's own keys too: writing "Current Player" in "Global" changes which player the
// next load selects. The tree is not marked here.
void OGame::Write(const std::string& category, const std::string& name, Value item) {
    iCache.SetCategoryItem(category, name, std::move(item));
}
Value OGame::Read(const std::string& category, const std::string& name) const {
    return iCache.GetCategoryItem(category, name);
}
void OGame::SetCustomData(const std::string& name, Value value) {
    // The prefix keeps caller names apart from the store's settings in the same category:
    // "Language" is stored as "custom_Language".
    iCache.SetCategoryItem(catGlobal, customPrefix + name, std::move(value));
}
Value OGame::GetCustomData(const std::string& name) const {
    return iCache.GetCategoryItem(catGlobal, customPrefix + name);
}

}  // namespace engine::game
