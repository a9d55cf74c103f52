/*
 * Keeps the board art in static resource fields and hands it out as clones. The fields belong to
 * the class and not to an object, so the getters need no OLField instance and all callers share
 * the same bindings. A getter passes its field to copy(), which clones the bound object or returns
 * null; the lookups by code first choose the field. The art has to be bound before a getter can
 * give a picture, and a caller that needs the same picture twice asks twice.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/gui/Resourse.h"
#include "game/libraries/OLibrary.h"

namespace game::libraries {

// The art of both game boards, bound to static fields that are valid while a
// game screen is open. Every getter gives a new copy.
class OLField : public OLibrary {
    O_CLASS(game::libraries, OLField)
public:
    // Both arguments go on to OLibrary unchanged; this class reads nothing from params itself.
    explicit OLField(std::string window = {}, Args params = {});
    // makeLibrary() reads args[0] as the window name and args[1] as nested Args, and keeps the
    // empty default for one that is absent or of another type.
    static std::shared_ptr<OLField> make(const Args& args) { return makeLibrary<OLField>(args); }

    // The picture of a cell type code: a frame animation, an image or none.
    static std::shared_ptr<platform::display::DisplayObject> getBlock(int code);
    // For the gem codes 11 to 16; none otherwise.
    static std::shared_ptr<engine::display::OImage> getDiamond(int code, bool forBar = false);
    // Takes the same codes as getDiamond(): 11 gives megaBombBlue, 16 gives megaBombLightBlue, and
    // a code outside that range gives null.
    static std::shared_ptr<engine::display::OImage> getMegaBomb(int code);

    // This getter and those below return null while their field has nothing bound, so a caller has
    // to test the result before using it.
    static std::shared_ptr<engine::display::OFrameAnimation> getBlick() { return copy(blick); }
    static std::shared_ptr<engine::display::OImage> getSelectRamka() { return copy(ramka); }
    static std::shared_ptr<engine::display::OFrameAnimation> getFreeze() { return copy(freeze); }
    static std::shared_ptr<engine::display::OFrameAnimation> getXBomb() { return copy(XBomb); }
    static std::shared_ptr<engine::display::OFrameAnimation> getColorBomb() { return copy(colorBomb); }
    static std::shared_ptr<engine::display::OImage> getColorBombBG() { return copy(colorBombBG); }
    // The art is removeBlockBlick, which the getter's name does not show; removeBlockMain comes
    // from getRemoveMain().
    static std::shared_ptr<engine::display::OFrameAnimation> getExplosionStrike() { return copy(removeBlockBlick); }
    static std::shared_ptr<engine::display::OFrameAnimation> getExplosionDinamite() { return copy(explosionDinamite); }
    static std::shared_ptr<engine::display::OFrameAnimation> getRemoveMain() { return copy(removeBlockMain); }
    static std::shared_ptr<engine::display::OFrameAnimation> getTrain() { return copy(train); }
    static std::shared_ptr<engine::display::OFrameAnimation> getTeleportInput() { return copy(teleportIn); }
    static std::shared_ptr<engine::display::OFrameAnimation> getTeleportOutput() { return copy(teleportOut); }
    static std::shared_ptr<engine::display::OTextField> getHelpText() { return copy(helpTxt); }
    static std::shared_ptr<engine::display::OImage> getHelpStrelka() { return copy(strelka); }
    static std::shared_ptr<engine::display::OImage> getHelpWrong() { return copy(wrong); }
    static std::shared_ptr<engine::display::OImage> getArrowHint() { return copy(arrowHint); }
    static std::shared_ptr<engine::display::OFrameAnimation> getLightBoost() { return copy(lightBoost); }
    // Getter and field are spelled differently here and in getMinetsImage(), which reads minuts,
    // so search for both names before changing either.
    static std::shared_ptr<engine::display::OFrameAnimation> getLightStricks() { return copy(lightStrikes); }
    static std::shared_ptr<engine::display::OImage> getHourImage() { return copy(hour); }
    static std::shared_ptr<engine::display::OImage> getMinetsImage() { return copy(minuts); }
    // Gives timeBg; the other background, colorBombBG, has its own getter.
    static std::shared_ptr<engine::display::OImage> getBGImage() { return copy(timeBg); }
    static std::shared_ptr<engine::display::OImage> getTimeLight() { return copy(timeLight); }

    // The alias has to stand above the fields and copy(), whose declarations name it. The getter
    // bodies above can use members declared later, because in-class bodies are compiled as if the
    // class were already complete.
    template <class T>
    using Res = engine::gui::Resourse<T>;
    using StaticOf = engine::gui::ResourseField::StaticOf;
    // Being static inline, these fields are defined here once for the whole program and need no
    // definition in the .cpp. The class and member names are passed as plain strings, which do not
    // follow a rename of the class or the field. In getBlock(), liftH is code 3 and liftV is code
    // 4.
    static inline Res<engine::display::OFrameAnimation> liftH{StaticOf{"game::libraries::OLField"}, "liftH", "liftH"};
    static inline Res<engine::display::OFrameAnimation> liftV{StaticOf{"game::libraries::OLField"}, "liftV", "liftV"};
    // No cell code leads to the two teleport animations; they are reached through
    // getTeleportInput() and getTeleportOutput().
    static inline Res<engine::display::OFrameAnimation> teleportIn{StaticOf{"game::libraries::OLField"}, "teleportIn", "teleportIn"};
    static inline Res<engine::display::OFrameAnimation> teleportOut{StaticOf{"game::libraries::OLField"}, "teleportOut", "teleportOut"};
    // Cell code 10 in getBlock().
    static inline Res<engine::display::OFrameAnimation> coin1{StaticOf{"game::libraries::OLField"}, "coin1", "coin1"};
    // Cell code 8, with dynamiteV as 9. Code 7, the bomb, has no field in this class.
    static inline Res<engine::display::OFrameAnimation> dynamiteH{StaticOf{"game::libraries::OLField"}, "dynamiteH", "dynamiteH"};
    static inline Res<engine::display::OFrameAnimation> dynamiteV{StaticOf{"game::libraries::OLField"}, "dynamiteV", "dynamiteV"};
    static inline Res<engine::display::OFrameAnimation> freeze{StaticOf{"game::libraries::OLField"}, "freeze", "freeze"};
    static inline Res<engine::display::OFrameAnimation> colorBomb{StaticOf{"game::libraries::OLField"}, "colorBomb", "colorBomb"};
    static inline Res<engine::display::OFrameAnimation> XBomb{StaticOf{"game::libraries::OLField"}, "XBomb", "XBomb"};
    static inline Res<engine::display::OFrameAnimation> explosionDinamite{StaticOf{"game::libraries::OLField"}, "explosionDinamite", "explosionDinamite"};
    static inline Res<engine::display::OFrameAnimation> removeBlockBlick{StaticOf{"game::libraries::OLField"}, "removeBlockBlick", "removeBlockBlick"};
    static inline Res<engine::display::OFrameAnimation> removeBlockMain{StaticOf{"game::libraries::OLField"}, "removeBlockMain", "removeBlockMain"};
    static inline Res<engine::display::OFrameAnimation> train{StaticOf{"game::libraries::OLField"}, "train", "train"};
    static inline Res<engine::display::OFrameAnimation> blick{StaticOf{"game::libraries::OLField"}, "blick", "blick"};
    static inline Res<engine::display::OFrameAnimation> lightStrikes{StaticOf{"game::libraries::OLField"}, "lightStrikes", "lightStrikes"};
    static inline Res<engine::display::OFrameAnimation> lightBoost{StaticOf{"game::libraries::OLField"}, "lightBoost", "lightBoost"};
    // Cell code 1, with block2 as 2. These are images, while codes 3, 4, 8, 9 and 10 are frame
    // animations, which is why getBlock() returns their common base, DisplayObject.
    static inline Res<engine::display::OImage> block{StaticOf{"game::libraries::OLField"}, "block", "block"};
    static inline Res<engine::display::OImage> block2{StaticOf{"game::libraries::OLField"}, "block2", "block2"};
    // The six colours stand for codes 11 to 16 in this order. getBlock() names each one in its own
    // case, so code 14 gives yellow.
    static inline Res<engine::display::OImage> blue{StaticOf{"game::libraries::OLField"}, "blue", "blue"};
    static inline Res<engine::display::OImage> green{StaticOf{"game::libraries::OLField"}, "green", "green"};
    static inline Res<engine::display::OImage> red{StaticOf{"game::libraries::OLField"}, "red", "red"};
    static inline Res<engine::display::OImage> yellow{StaticOf{"game::libraries::OLField"}, "yellow", "yellow"};
    static inline Res<engine::display::OImage> purple{StaticOf{"game::libraries::OLField"}, "purple", "purple"};
    static inline Res<engine::display::OImage> lightBlue{StaticOf{"game::libraries::OLField"}, "lightBlue", "lightBlue"};
    // getDiamond() finds these six through a table indexed by code - 11: code 12 is index 1,
    // greenD. Moving a declaration here does not change the lookup, as the order that counts is
    // the one in the table. A new colour would need a table entry, a wider range check and a case
    // in getBlock().
    static inline Res<engine::display::OImage> blueD{StaticOf{"game::libraries::OLField"}, "blueD", "blueD"};
    static inline Res<engine::display::OImage> greenD{StaticOf{"game::libraries::OLField"}, "greenD", "greenD"};
    static inline Res<engine::display::OImage> redD{StaticOf{"game::libraries::OLField"}, "redD", "redD"};
    static inline Res<engine::display::OImage> yellowD{StaticOf{"game::libraries::OLField"}, "yellowD", "yellowD"};
    static inline Res<engine::display::OImage> purpleD{StaticOf{"game::libraries::OLField"}, "purpleD", "purpleD"};
    static inline Res<engine::display::OImage> lightBlueD{StaticOf{"game::libraries::OLField"}, "lightBlueD", "lightBlueD"};
    // Chosen in place of the plain six when forBar is true: code 15 is index 4, purpleDBar. One
    // index serves both tables, so they have to keep the same colour order and length.
    static inline Res<engine::display::OImage> blueDBar{StaticOf{"game::libraries::OLField"}, "blueDBar", "blueDBar"};
    static inline Res<engine::display::OImage> greenDBar{StaticOf{"game::libraries::OLField"}, "greenDBar", "greenDBar"};
    static inline Res<engine::display::OImage> redDBar{StaticOf{"game::libraries::OLField"}, "redDBar", "redDBar"};
    static inline Res<engine::display::OImage> yellowDBar{StaticOf{"game::libraries::OLField"}, "yellowDBar", "yellowDBar"};
    static inline Res<engine::display::OImage> purpleDBar{StaticOf{"game::libraries::OLField"}, "purpleDBar", "purpleDBar"};
    static inline Res<engine::display::OImage> lightBlueDBar{StaticOf{"game::libraries::OLField"}, "lightBlueDBar", "lightBlueDBar"};
    // The table in getMegaBomb() follows the same colour order, so code 14 is index 3,
    // megaBombYellow.
    static inline Res<engine::display::OImage> megaBombBlue{StaticOf{"game::libraries::OLField"}, "megaBombBlue", "megaBombBlue"};
    static inline Res<engine::display::OImage> megaBombGreen{StaticOf{"game::libraries::OLField"}, "megaBombGreen", "megaBombGreen"};
    static inline Res<engine::display::OImage> megaBombRed{StaticOf{"game::libraries::OLField"}, "megaBombRed", "megaBombRed"};
    static inline Res<engine::display::OImage> megaBombYellow{StaticOf{"game::libraries::OLField"}, "megaBombYellow", "megaBombYellow"};
    static inline Res<engine::display::OImage> megaBombPurple{StaticOf{"game::libraries::OLField"}, "megaBombPurple", "megaBombPurple"};
    static inline Res<engine::display::OImage> megaBombLightBlue{StaticOf{"game::libraries::OLField"}, "megaBombLightBlue", "megaBombLightBlue"};
    // A still image, while colorBomb is a frame animation; a caller that wants both asks
    // getColorBombBG() and getColorBomb() separately.
    static inline Res<engine::display::OImage> colorBombBG{StaticOf{"game::libraries::OLField"}, "colorBombBG", "colorBombBG"};
    static inline Res<engine::display::OImage> hour{StaticOf{"game::libraries::OLField"}, "hour", "hour"};
    static inline Res<engine::display::OImage> minuts{StaticOf{"game::libraries::OLField"}, "minuts", "minuts"};
    static inline Res<engine::display::OImage> timeBg{StaticOf{"game::libraries::OLField"}, "timeBg", "timeBg"};
    static inline Res<engine::display::OImage> timeLight{StaticOf{"game::libraries::OLField"}, "timeLight", "timeLight"};
    static inline Res<engine::display::OImage> ramka{StaticOf{"game::libraries::OLField"}, "ramka", "ramka"};
    static inline Res<engine::display::OImage> strelka{StaticOf{"game::libraries::OLField"}, "strelka", "strelka"};
    static inline Res<engine::display::OImage> wrong{StaticOf{"game::libraries::OLField"}, "wrong", "wrong"};
    static inline Res<engine::display::OImage> arrowHint{StaticOf{"game::libraries::OLField"}, "arrowHint", "arrowHint"};
    // Has no getter, like the part_ fields below. Code that reads such a field directly has to do
    // the null test and the clone of copy() itself, or it works on the shared object.
    static inline Res<engine::display::OImage> particleStar{StaticOf{"game::libraries::OLField"}, "particleStar", "particleStar"};
    // In the six part_ fields the two strings differ: the first repeats the C++ name, the second
    // has a dash, which a C++ name cannot contain.
    static inline Res<engine::display::OImage> part_blue{StaticOf{"game::libraries::OLField"}, "part_blue", "part-blue"};
    static inline Res<engine::display::OImage> part_green{StaticOf{"game::libraries::OLField"}, "part_green", "part-green"};
    static inline Res<engine::display::OImage> part_red{StaticOf{"game::libraries::OLField"}, "part_red", "part-red"};
    static inline Res<engine::display::OImage> part_yellow{StaticOf{"game::libraries::OLField"}, "part_yellow", "part-yellow"};
    static inline Res<engine::display::OImage> part_purple{StaticOf{"game::libraries::OLField"}, "part_purple", "part-purple"};
    static inline Res<engine::display::OImage> part_lightBlue{StaticOf{"game::libraries::OLField"}, "part_lightBlue", "part-lightBlue"};
    // The one text field among the art, and the one declared without a second name string.
    static inline Res<engine::display::OTextField> helpTxt{StaticOf{"game::libraries::OLField"}, "helpTxt"};

private:
    template <class T>
    static std::shared_ptr<T> copy(const Res<T>& field) {
        // The test comes first, so an unbound field gives null and is not dereferenced. Cloning
        // keeps the bound object out of the callers' hands; otherwise one caller's changes to it
        // would show up for the next.
        return field ? field->clone() : nullptr;
    }
};

}  // namespace game::libraries
