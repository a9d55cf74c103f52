#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {
class Sound;
}
namespace engine::animation {
class Juggler;
}

namespace engine::media {

class OSound;
class OMusic;

// Sound effects and background music by id. All static.
class OSoundManager {
public:
    OSoundManager() = delete;

    // The default id of resume and stop: every effect.
    static inline const std::string ALL_SOUNDS = "ALL_SOUNDS";

    // Registers an effect or a music track; an id added again replaces the earlier one.
    static void addSound(const std::string& id, std::shared_ptr<platform::audio::Sound> sound, double volume = 1,
                         bool loop = false, double panning = 0);
    static void addMusic(const std::string& id, std::shared_ptr<platform::audio::Sound> sound, double volume = 1,
                         bool loop = false, double panning = 0);

    // The length of every music fade, in milliseconds.
    static int fadingTime();

    // Effects and music volume, 0..1 (set clamps and re-applies at once).
    static double soundVolume();
    static void setSoundVolume(double volume);
    static double musicVolume();
    static void setMusicVolume(double volume);

    static bool mute();
    static void setMute(bool mute);

    // The effect's length in milliseconds, -1 when unknown.
    static double getSoundLength(const std::string& id);

    // Plays an effect: the instance id used, or -1. A given instance id restarts that instance.
    static int play(const std::string& id, int soundInstanseId = -1);
    static void resume(const std::string& id = ALL_SOUNDS, int soundInstanseId = -1);
    static void stop(const std::string& id = ALL_SOUNDS, int soundInstanseId = -1);

    // The playlist: plays the registered tracks of idList in order, one after another.
    static void musicPlay(const std::vector<std::string>& idList, bool fading = true);
    static void musicResume();
    static void musicStop();
    static bool isMusicPlaying();

    // Engine-internal.
    static void setFadingTime(int milliseconds);
    static void onDeactivate();
    static void onActivate();
    // The juggler that runs music fades (the engine's internal juggler).
    static void setJuggler(std::shared_ptr<animation::Juggler> juggler);
    static std::shared_ptr<animation::Juggler> juggler();
    static std::shared_ptr<OSound> getSound(const std::string& id);
    static std::shared_ptr<OMusic> getMusic(const std::string& id);
    // Back to the start state: everything stopped and forgotten (engine restart, tests).
    static void reset();
};

}  // namespace engine::media
