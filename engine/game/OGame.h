#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/OCache.h"
#include "engine/game/OPlayer.h"
#include "engine/game/OScoreParams.h"
#include "engine/game/OScoresTable.h"
#include "platform/amf/Value.h"

namespace platform::runtime {
class Runtime;
}

namespace engine::game {

// The save store: one keyed tree of settings and player records, written
// whole to the save file (game name + "_save.dat" in the documents folder).
// A saving operation while the save lock is open marks the tree for writing;
// the loop packs it at most once per frame and hands the bytes to the writer
// thread; deactivation and quit write at once, after the last handed write
// has landed. A write that fails is logged and retried.
// The tree is emptied when the store goes: views of it held past the store
// see empty records.
class OGame {
public:
    using Value = platform::amf::Value;

    static inline const std::string catGlobal = "Global";
    static inline const std::string catPlayers = "Players";
    static inline const std::string keyCurrentPlayer = "Current Player";
    static inline const std::string keyLocalScores = "Local Scores";
    static inline const std::string keySoundVolume = "Sound Volume";
    static inline const std::string keyMusicVolume = "Music Volume";
    static inline const std::string keyLanguage = "Language";
    static inline const std::string keyResX = "ResX";
    static inline const std::string keyResY = "ResY";
    static inline const std::string keyFullScreen = "Full Screen";
    static inline const std::string customPrefix = "custom_";
    static inline const std::string saveSuffix = "_save.dat";

    // Becomes the store instance and locks saving; loads at once when the
    // configuration is built already (then with this class's own hooks, as a
    // subclass is not constructed yet: build subclasses before the configuration).
    explicit OGame(int modes = 1, int tableSize = 10);
    virtual ~OGame();
    OGame(const OGame&) = delete;
    OGame& operator=(const OGame&) = delete;

    // Engine-internal: the last store constructed (null once it is gone), and
    // whether a store has been loaded.
    static OGame* instanse();
    static bool inited();

    // Engine-internal: loads the store.
    virtual void init();
    // This store has been loaded.
    bool isLoaded() const { return mLoaded; }

    virtual void LoadCache();
    // Marks the tree for writing; false while locked (nothing is marked) or
    // while a save file that could not be read is kept from being overwritten.
    virtual bool SaveCache();
    // Waits for a handed write to land, then writes the tree now when it is
    // marked; true when nothing is left to write.
    bool flush();
    // Changes not yet handed to a write.
    bool isDirty() const { return mDirty; }
    // Waits for a handed write to land and takes its outcome (a failed one
    // marks the tree again).
    void awaitWrite();
    // The save file could not be read this run: it is kept, and not written over.
    bool isSaveKept() const { return mSaveKept; }

    // Engine-internal: the loop's call at the end of a frame. Takes the outcome
    // of a handed write that has landed, and hands the marked tree to the
    // writer thread, except that after a failed write the next tries wait
    // 1, 2, 4 ... up to 256 frames.
    static void endFrame();
    // Engine-internal: writes at the end of each frame of the runtime and on
    // its quit; null detaches.
    static void attachRuntime(platform::runtime::Runtime* runtime);
    virtual void lock();
    virtual void unlock();
    bool isLocked() const { return mLocked; }

    // The save file's name.
    std::string saveFileName() const;

    virtual std::string prPlayerName() const;
    // Makes the named player current (created when missing) and saves.
    virtual void setPrPlayerName(const std::string& name);
    // Removes the player; the current player's name afterwards, or none.
    virtual std::optional<std::string> DeletePlayer(const std::string& name);
    virtual std::optional<std::vector<std::string>> prPlayerNames() const;
    // A deep copy of the player category.
    virtual std::optional<core::OCache> prPlayersData() const;
    virtual void setPrPlayersData(const core::OCache& players);

    virtual std::string prPassword() const;
    virtual void setPrPassword(const std::string& value);
    virtual std::string prUniqueCode() const;
    virtual void setPrUniqueCode(const std::string& value);
    virtual std::int32_t prMode() const;
    virtual void setPrMode(std::int32_t mode);

    // Fields of the current mode's record.
    virtual std::int32_t prLevel() const;
    virtual void setPrLevel(std::int32_t v);
    virtual std::int32_t prScore() const;
    virtual void setPrScore(std::int32_t v);
    virtual std::int32_t prLevelScore() const;
    virtual void setPrLevelScore(std::int32_t v);
    virtual std::optional<std::string> prSavedGame() const;
    virtual void setPrSavedGame(std::optional<std::string> v);
    virtual std::int32_t prGamesStartCount() const;
    virtual void setPrGamesStartCount(std::int32_t v);
    virtual std::int32_t prGamesEndCount() const;
    virtual void setPrGamesEndCount(std::int32_t v);
    virtual std::int32_t prRNDFactor() const;
    // The current mode's free object (made when missing); null without a record.
    virtual Value prPlayerData();

    virtual double prSoundVolume() const;
    virtual void setPrSoundVolume(double volume);
    virtual double prMusicVolume() const;
    virtual void setPrMusicVolume(double volume);
    // Engine-internal.
    virtual std::optional<std::string> prLanguage() const;
    virtual void setPrLanguage(const std::string& id);
    virtual std::int32_t prResX() const;
    virtual void setPrResX(std::int32_t v);
    virtual std::int32_t prResY() const;
    virtual void setPrResY(std::int32_t v);
    virtual bool prFullScreen() const;
    virtual void setPrFullScreen(bool v);

    virtual void Start();
    virtual void End();
    virtual void NewGame();
    virtual bool NextLevel();
    virtual void SetLevelScore(std::int32_t score);
    virtual void AddScore(std::int32_t score);
    virtual void SetSaveGame(std::optional<std::string> text);
    virtual bool AddScoreInTable(std::int32_t score);
    virtual std::optional<OScoreParams> GetLocalScores(int mode, int index) const;
    virtual std::optional<OScoreParams> GetPersonalScores(int mode, int index) const;
    virtual void ClearLocalScores(int mode);
    virtual void ClearPersonalScores(int mode);
    virtual bool IsPersonalRecord(int mode, std::int32_t score) const;
    virtual std::int32_t GetPersonalRecord(int mode) const;

    virtual void Write(const std::string& category, const std::string& name, Value item);
    virtual Value Read(const std::string& category, const std::string& name) const;
    virtual void SetCustomData(const std::string& name, Value value);
    virtual Value GetCustomData(const std::string& name) const;

    // The current player's record (a view: changes reach the tree), or none.
    std::optional<OPlayer> currentPlayer() const { return iPlayer; }

    // Registers the class aliases of the tree's records with the codec.
    static void registerAliases();

    // The stage size stored on a first run; none gives 0 x 0.
    static void setStageSizeSource(std::function<std::pair<int, int>()> source);

protected:
    virtual void DefaultInitLocalScores() {}
    virtual void InitAfterLoadCache() {}

    // The current mode's record, or none.
    std::optional<OGameParams> modeParams() const;
    // Moves an unreadable save file aside, keeping it, and logs it.
    void moveAside(const std::string& fileName, const std::string& reason);
    // Takes the tree as the store's, emptying the one it replaces.
    void replaceTree(core::OCache tree);

    int iModes;
    int iSTableSize;
    std::optional<OPlayer> iPlayer;
    OScoresTable iScores;
    core::OCache iCache;

private:
    // A decoded root as a save tree, or none with the reason.
    std::optional<core::OCache> acceptTree(const Value& root, std::string& reason) const;
    // Brings values of a loaded save that are used as sizes or indices into range.
    void boundLoadedValues();
    void noteWritten();
    void noteFailed();
    // Takes the outcome of a handed write that has landed.
    void settleWrite();
    // Packs the marked tree and hands it to the writer thread.
    void handOff();

    bool mLocked = false;
    bool mLoaded = false;
    bool mDirty = false;
    bool mSaveKept = false;
    int mFailedWrites = 0;
    int mRetryWait = 0;
    std::uint64_t mWriting = 0;  // ticket of the handed write not yet settled
};

}  // namespace engine::game
