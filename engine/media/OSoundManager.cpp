/*
 * Keeps the registered effects and music tracks in one shared state and passes calls on to them by
 * id. Effects are independent of each other, while music runs as a playlist with one current
 * track. Each playlist track carries a completion listener that moves the index on and starts the
 * next one. lastCommand remembers the latest music call, so that repeated stops or resumes do
 * nothing and a track ending after a stop starts no other. Volume setters reach the registered
 * objects, which multiply the shared volume into their own.
 */
#include "engine/media/OSoundManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/animation/Juggler.h"
#include "engine/events/Listener.h"
#include "engine/media/OMusic.h"
#include "engine/media/OSound.h"
#include "platform/audio/Audio.h"

namespace engine::media {

namespace {

enum class MusicCommand { None, Play, Resume, Stop };

// Everything the manager remembers. The defaults here are also what reset returns to.
struct State {
    std::map<std::string, std::shared_ptr<OSound>> sounds;
    std::map<std::string, std::shared_ptr<OMusic>> music;
    double soundVolume = 1;
    double musicVolume = 0.3;
    bool mute = false;
    int fadingTime = 2000;
    std::vector<std::shared_ptr<OMusic>> playlist;
    std::size_t index = 0;
    // The fading choice of the last musicPlay, used again by musicResume and musicStop.
    bool playlistFading = false;
    MusicCommand lastCommand = MusicCommand::None;
    // True only when onDeactivate itself stopped the music, so that music stopped by a caller
    // stays stopped on activation.
    bool resumeOnActivate = false;
    std::shared_ptr<animation::Juggler> juggler;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& state() {
    static State s;
    return s;
}

const std::string PLAYLIST_KEY = "OSoundManager.playlist";

// NaN needs its own case: it compares false with both bounds, so clamp would let it through.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

std::shared_ptr<OMusic> currentTrack() {
    auto& s = state();
    if (s.index >= s.playlist.size()) return nullptr;
    return s.playlist[s.index];
}

void onTrackComplete() {
    auto& s = state();
    if (s.playlist.empty()) return;
    // Wraps at the end: with three tracks, index 2 goes to 0. The index moves even after a stop,
    // so a later resume takes up the next track.
    s.index = s.index + 1 >= s.playlist.size() ? 0 : s.index + 1;
    if (s.lastCommand == MusicCommand::Stop) return;
    s.playlist[s.index]->play(false);
}

// Built anew for adding and for removing, always from the same key, so that both calls name the
// same listener.
events::Listener playlistListener() { return events::Listener(&PLAYLIST_KEY, PLAYLIST_KEY, [] { onTrackComplete(); }); }

}  // namespace

void OSoundManager::addSound(const std::string& id, std::shared_ptr<platform::audio::Sound> sound, double volume,
                             bool loop, double panning) {
    state().sounds[id] = std::make_shared<OSound>(id, std::move(sound), volume, loop, panning);
}

void OSoundManager::addMusic(const std::string& id, std::shared_ptr<platform::audio::Sound> sound, double volume,
                             bool loop, double panning) {
    // A playlist that already holds a replaced track keeps it, because it stores the track itself
    // and not its id.
    state().music[id] = std::make_shared<OMusic>(id, std::move(sound), volume, loop, panning);
}

int OSoundManager::fadingTime() { return state().fadingTime; }
void OSoundManager::setFadingTime(int milliseconds) { state().fadingTime = milliseconds; }

double OSoundManager::soundVolume() { return state().soundVolume; }

void OSoundManager::setSoundVolume(double volume) {
    auto& s = state();
    s.soundVolume = clamp01(volume);
    for (auto& [id, sound] : s.sounds) sound->updateVolume();
}

double OSoundManager::musicVolume() { return state().musicVolume; }

void OSoundManager::setMusicVolume(double volume) {
    auto& s = state();
    s.musicVolume = clamp01(volume);
    for (auto& [id, track] : s.music) track->updateVolume();
}

bool OSoundManager::mute() { return state().mute; }

void OSoundManager::setMute(bool mute) {
    state().mute = mute;
    // Acts on the backend's master volume, so the effects and music volumes keep their values
    // through a mute.
    platform::audio::Audio::backend()->setMasterVolume(mute ? 0 : 1);
}

double OSoundManager::getSoundLength(const std::string& id) {
    auto sound = getSound(id);
    return sound ? sound->length() : -1;
}

int OSoundManager::play(const std::string& id, int soundInstanseId) {
    auto sound = getSound(id);
    return sound ? sound->play(soundInstanseId, false) : -1;
}

void OSoundManager::resume(const std::string& id, int soundInstanseId) {
    auto& s = state();
    if (id == ALL_SOUNDS) {
        // With ALL_SOUNDS the instance id is ignored and every instance of every effect is
        // resumed.
        for (auto& [key, sound] : s.sounds) sound->resume();
    } else if (auto sound = getSound(id)) {
        sound->resume(soundInstanseId);
    }
}

void OSoundManager::stop(const std::string& id, int soundInstanseId) {
    auto& s = state();
    if (id == ALL_SOUNDS) {
        for (auto& [key, sound] : s.sounds) sound->stop();
    } else if (auto sound = getSound(id)) {
        sound->stop(soundInstanseId);
    }
}

void OSoundManager::musicPlay(const std::vector<std::string>& idList, bool fading) {
    // An empty list leaves the current playlist running.
    if (idList.empty()) return;
    auto& s = state();
    s.lastCommand = MusicCommand::Play;
    auto old = std::move(s.playlist);
    s.playlist.clear();
    // The old tracks lose their listener before the new ones get it, since one track may be in
    // both lists.
    for (auto& track : old) {
        track->stop(fading);
        track->removeEventListener(events::OEvent::COMPLETE, playlistListener());
    }
    for (const auto& id : idList) {
        auto track = getMusic(id);
        // Unknown ids are skipped; if none is known, the old music has still been stopped and the
        // playlist stays empty.
        if (!track) continue;
        // Cuts off any sound left from before, including a fade-out begun just above.
        track->stop(false);
        track->addEventListener(events::OEvent::COMPLETE, playlistListener());
        s.playlist.push_back(track);
    }
    s.index = 0;
    s.playlistFading = fading;
    if (!s.playlist.empty()) s.playlist.front()->play(fading);
}

void OSoundManager::musicResume() {
    auto& s = state();
    // A second resume in a row would restart the track from its old stop position.
    if (s.lastCommand == MusicCommand::Resume) return;
    s.lastCommand = MusicCommand::Resume;
    if (auto track = currentTrack()) track->resume(s.playlistFading);
}

void OSoundManager::musicStop() {
    auto& s = state();
    if (s.lastCommand == MusicCommand::Stop) return;
    s.lastCommand = MusicCommand::Stop;
    s.resumeOnActivate = false;
    if (auto track = currentTrack()) track->stop(s.playlistFading);
}

bool OSoundManager::isMusicPlaying() {
    auto track = currentTrack();
    return track && track->isPlaying();
}

void OSoundManager::onDeactivate() {
    auto& s = state();
    if (isMusicPlaying()) {
        musicStop();
        // Must follow musicStop, which clears the flag.
        s.resumeOnActivate = true;
    }
    platform::audio::Audio::backend()->stopAll();
}

void OSoundManager::onActivate() {
    auto& s = state();
    if (!s.resumeOnActivate) return;
    s.resumeOnActivate = false;
    // Gets past the repeat check because musicStop left Stop as the last command.
    musicResume();
}

void OSoundManager::setJuggler(std::shared_ptr<animation::Juggler> juggler) { state().juggler = std::move(juggler); }

std::shared_ptr<animation::Juggler> OSoundManager::juggler() { return state().juggler; }

std::shared_ptr<OSound> OSoundManager::getSound(const std::string& id) {
    auto& sounds = state().sounds;
    auto it = sounds.find(id);
    return it != sounds.end() ? it->second : nullptr;
}

std::shared_ptr<OMusic> OSoundManager::getMusic(const std::string& id) {
    auto& music = state().music;
    auto it = music.find(id);
    return it != music.end() ? it->second : nullptr;
}

void OSoundManager::reset() {
    auto& s = state();
    for (auto& track : s.playlist) track->removeEventListener(events::OEvent::COMPLETE, playlistListener());
    auto juggler = s.juggler;
    for (auto& [id, track] : s.music) {
        // Taken off the juggler first, so that no fade goes on advancing a forgotten track.
        if (juggler) juggler->remove(track);
        track->stop(false);
    }
    for (auto& [id, sound] : s.sounds) sound->stop();
    // Read before the state is replaced. The new state says unmuted, so the backend's master
    // volume has to be raised to match.
    bool wasMuted = s.mute;
    // This drops the juggler too; until setJuggler is called again, fades jump straight to their
    // end.
    s = State{};
    if (wasMuted) platform::audio::Audio::backend()->setMasterVolume(1);
}

}  // namespace engine::media
