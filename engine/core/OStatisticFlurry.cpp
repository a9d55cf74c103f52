/*
 * Turns the game's reports into named events with a parameter object and passes them to logEvent,
 * which a derived class connects to a service. Time spans go out as bucket labels instead of raw
 * numbers. Level reporting is a pair: doStartLevel stores the level, the opponent flag and the
 * clock, and doEndLevel reads them back and closes the level. The start time and the entered-name
 * mark are held as properties through getProperty and setProperty, while the remaining state lives
 * in the object's fields.
 */
#include "engine/core/OStatisticFlurry.h"

#include <cmath>

#include "engine/game/OGame.h"
#include "platform/amf/Object.h"
#include "platform/runtime/WallClock.h"

namespace engine::core {

namespace {

// Half-open range: a value equal to a border belongs to the later row, so 30 seconds gives "2:
// 30-60 sec".
struct Interval {
    double from;
    double to;  // exclusive; infinity: no limit
    const char* label;
};

const Interval INTERVALS_1[] = {
    {0, 30, "1: 00-30 sec"},      {30, 60, "2: 30-60 sec"},     {60, 120, "3: 01-02 min"},
    {120, 300, "4: 02-05 min"},   {300, 600, "5: 05-10 min"},   {600, 1200, "6: 10-20 min"},
    {1200, 3600, "7: 20-60 min"}, {3600, INFINITY, "8: 60-.. min"},
};

// Borders are in minutes, so 1440 is one day and 43200 is thirty.
const Interval INTERVALS_2[] = {
    {0, 5, "01: 00-05 min"},          {5, 20, "02: 05-20 min"},          {20, 60, "03: 20-60 min"},
    {60, 180, "04: 01-03 hour"},      {180, 600, "05: 03-10 hour"},      {600, 1440, "06: 10-24 hour"},
    {1440, 2880, "07: 01-02 day"},    {2880, 7200, "08: 02-05 day"},     {7200, 14400, "09: 05-10 day"},
    {14400, 43200, "10: 10-30 day"},  {43200, INFINITY, "11: 30-.. day"},
};

// The first matching row wins. A negative value or NaN fails every comparison and falls through to
// "null"; clickButton relies on this when no start time is known.
template <std::size_t N>
std::string find(const Interval (&rows)[N], double value) {
    for (const auto& r : rows)
        if (value >= r.from && value < r.to) return r.label;
    return "null";
}

}  // namespace

OStatisticFlurry::OStatisticFlurry(game::OGame* game, std::string apiKey)
    : OStatisticSystem(game), mApiKey(std::move(apiKey)) {}

// Pads but never cuts: 7 with count 4 gives "0007", while 12345 stays as it is.
std::string OStatisticFlurry::FORMAT_INT(int value, int count) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < count) text.insert(text.begin(), '0');
    return text;
}

std::string OStatisticFlurry::FIND_INTERVAL_1(double seconds) { return find(INTERVALS_1, seconds); }
std::string OStatisticFlurry::FIND_INTERVAL_2(double minutes) { return find(INTERVALS_2, minutes); }

double OStatisticFlurry::nowMinutes() { return std::round(static_cast<double>(wallClock().utcMs()) / 60000.0); }

void OStatisticFlurry::clickButton(const Code& button, const Args& values) {
    // An argument the caller left out becomes a default Value instead of an out-of-range read.
    const auto value = [&](std::size_t i) { return i < values.size() ? values[i] : Value(); };
    Value p = Value::object();
    if (isPlainButton(button)) {
        p["type"] = Value(button.name);
        logEvent("btn_click", p);
    } else if (button == BUTTON_PLAY) {
        // The flag is not cleared here, so one object reports the play button once.
        if (_isPlayClicked) return;
        _isPlayClicked = true;
        logEvent("play_started");
    } else if (button == BUTTON_BANNER_IN_MOREGAMES) {
        p["id"] = value(0);
        p["position"] = value(1);
        logEvent("click_moregames", p);
    } else if (button == BUTTON_BANNER_IN_GAME) {
        p["id"] = value(0);
        logEvent("click_ingame", p);
    } else if (button == BUTTON_RATE_IN_RATE) {
        // -1 means no level has been started through this object. The level then comes from the
        // game, or is 0 without one, and stays stored for later reports.
        if (_gameLevel == -1) _gameLevel = mGame ? mGame->prLevel() : 0;
        const Value start = getProperty("time_start");
        // NAN marks an unknown start and ends up as the "null" label.
        const double minutes = start.isNumber() ? nowMinutes() - start.asNumber() : NAN;
        p["type"] = Value("rate");
        p["level"] = Value(FORMAT_INT(_gameLevel, 4));
        p["time"] = Value(FIND_INTERVAL_2(minutes));
        logEvent("click_rate", p);
    } else if (button == BUTTON_SKIP_IN_RATE) {
        p["type"] = Value("skip");
        logEvent("click_rate", p);
    } else if (button == BUTTON_CANCEL_IN_RATE) {
        p["type"] = Value("cancel");
        logEvent("click_rate", p);
    }
}

void OStatisticFlurry::showedWindow(const Code& window) {
    if (!isAdWindow(window)) return;
    Value p = Value::object();
    p["type"] = Value(window.name);
    logEvent("ad_showed", p);
}

void OStatisticFlurry::doGameLoaded(int platform, const std::string& language) {
    Value p = Value::object();
    p["platform"] = Value(FORMAT_INT(platform, 2));
    p["language"] = Value(language);
    logEvent("game_loaded", p);
    _currentLanguage = language;
    // Written only while absent, so later loads keep the first start time and click_rate measures
    // from there.
    if (getProperty("time_start").isNullish()) setProperty("time_start", nowMinutes());
}

void OStatisticFlurry::doNameEntered() {
    const Value entered = getProperty("name_entered");
    if (entered.isBool() && entered.asBool()) return;
    logEvent("name_entered");
    setProperty("name_entered", true);
}

void OStatisticFlurry::doLanguageChanged(const std::string& language) {
    // The comparison value is set by doGameLoaded; before that call it is empty, and "from" would
    // be empty too.
    if (language == _currentLanguage) return;
    Value p = Value::object();
    p["from"] = Value(_currentLanguage);
    p["to"] = Value(language);
    logEvent("language_changed", p);
    _currentLanguage = language;
}

void OStatisticFlurry::doStartLevel(int gameLevel, int realLevel, bool hasOpponent) {
    Value p = Value::object();
    p["level"] = Value(FORMAT_INT(gameLevel, 4));
    p["opponent"] = Value(hasOpponent ? 1 : 0);
    logEvent("level_started", p);
    _gameLevel = gameLevel;
    _realLevel = realLevel;
    _hasOpponent = hasOpponent;
    _levelTime = getTimer();
}

void OStatisticFlurry::doEndLevel(bool isWin, bool isHasBonus) {
    // A negative time means no level is open, so an end without a start, or a second end, sends
    // nothing.
    if (_levelTime < 0) return;
    const std::string label = FIND_INTERVAL_1((getTimer() - _levelTime) / 1000.0);
    // A bonus counts only in a level with an opponent. Status is 0 for a win with bonus, 1 for a
    // plain win and 2 for a loss.
    const bool bonus = isHasBonus && _hasOpponent;
    const int status = isWin ? (bonus ? 0 : 1) : 2;
    const std::string real = FORMAT_INT(_realLevel, 3);
    Value p = Value::object();
    p["level"] = Value(FORMAT_INT(_gameLevel, 4));
    p["time"] = Value(label);
    p["status"] = Value(status);
    // Real level 7 won in 45 seconds without a bonus gives "007 - 2: 30-60 sec" here and "007 - 1"
    // below.
    p["level_time"] = Value(real + " - " + label);
    p["level_status"] = Value(real + " - " + std::to_string(status));
    logEvent("level_complete", p);
    _levelTime = -1;
}

void OStatisticFlurry::doCustomEvent(const std::string& name, const Value& parameters, int interval) {
    Value p = parameters;
    if (interval > 0) {
        // Only a dynamic object can take the extra key; anything else is replaced by an empty
        // object and its content is not sent.
        if (!p.isObject() || !p.asObject().traits().dynamic) p = Value::object();
        // The interval is in milliseconds: 600000 is 10 minutes, labelled "02: 05-20 min".
        p["time"] = Value(FIND_INTERVAL_2(interval / 60000.0));
    }
    logEvent(name, p);
}

void OStatisticFlurry::doSetSplitter(const std::string& name) {
    Value p = Value::object();
    p["split_id"] = Value(name);
    doCustomEvent("split_choose", p, 0);
}

}  // namespace engine::core
