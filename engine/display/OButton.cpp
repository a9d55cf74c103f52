/*
 * Builds a button from state pictures and an optional label, and answers hit tests from a
 * rectangle. The pictures become textures before the base class is constructed, and the library
 * ids collected on the way are released by dispose or the destructor. Added content enlarges
 * mBaseHitArea, from which setHitMargin derives mHitArea. Text calls go to the label object if
 * there is one, otherwise to the framework's label.
 */
#include "engine/display/OButton.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/ButtonState.h"
#include "engine/display/ITextField.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace engine::display {

using engine::textures::TextureLibrary;
using platform::display::DisplayObject;
using platform::display::Rectangle;
using platform::display::Texture;

namespace {

// An object that is neither kind of text field, such as an image label, reads as an empty string;
// setLabelText ignores it likewise.
std::string labelText(const DisplayObject* object) {
    if (auto* field = dynamic_cast<const ITextField*>(object)) return field->text();
    if (auto* field = dynamic_cast<const platform::display::TextField*>(object)) return field->text();
    return {};
}

void setLabelText(DisplayObject* object, const std::string& value) {
    if (auto* field = dynamic_cast<ITextField*>(object)) field->setText(value);
    else if (auto* field = dynamic_cast<platform::display::TextField*>(object)) field->setText(value);
}

// The label objects that can be copied: text fields and images.
std::shared_ptr<DisplayObject> cloneLabel(const DisplayObject* object) {
    if (auto* field = dynamic_cast<const OTextField*>(object)) return field->clone();
    if (auto* image = dynamic_cast<const OImage*>(object)) return image->clone();
    return nullptr;
}

}  // namespace

// Static, because the base constructor needs its result before the object exists. The slots are 0
// up, 1 down, 2 over and 3 disabled. Only a bitmap gets an id: with a bitmap for up and a texture
// for down, ids[0] is set and ids[1] stays empty, so the borrowed texture is not released later.
OButton::States OButton::prepare(const Picture* pictures[4], const Label& label) {
    States states;
    for (int i = 0; i < 4; ++i) {
        const Picture& p = *pictures[i];
        if (p.bitmap) {
            states.ids[i] = TextureLibrary::addTexture(*p.bitmap);
            auto entry = TextureLibrary::getTexture(states.ids[i]);
            states.textures[i] = entry ? entry->texture() : nullptr;
        } else {
            states.textures[i] = p.texture;
        }
    }
    if (!states.textures[0]) {
        // No object exists yet whose destructor could do this, so ids registered for the other
        // states are given back before the throw.
        for (const auto& id : states.ids)
            if (!id.empty()) TextureLibrary::disposeTexture(id);
        throw std::invalid_argument("OButton: no up state texture");
    }
    if (label.text) states.text = *label.text;
    return states;
}

// The label is passed on as a copy, not moved: the order in which the two arguments are evaluated
// is unspecified, and the lambda still reads it.
OButton::OButton(Picture upState, Label text, Picture downState, Picture overState, Picture disabledState)
    : OButton(
          [&] {
              const Picture* pictures[4] = {&upState, &downState, &overState, &disabledState};
              return prepare(pictures, text);
          }(),
          text) {}

OButton::OButton(States states, Label label)
    : DesignUnitObject(states.textures[0], states.text, states.textures[1], states.textures[2], states.textures[3]),
      mUpTexture(states.textures[0]),
      mDownTexture(states.textures[1]),
      mLabelSource(std::move(label)) {
    for (int i = 0; i < 4; ++i) mTextureIds[i] = std::move(states.ids[i]);
    // prepare has made sure that the up texture is not null.
    mBaseHitArea = Rectangle{0, 0, mUpTexture->width(), mUpTexture->height()};
    mHitArea = mBaseHitArea;
    if (mLabelSource.object) {
        contents()->addChild(mLabelSource.object);
        unionHitArea(*mLabelSource.object, contents().get());
    }
    // While this is false, text and setText use the framework's label; from here on they reach the
    // label object.
    mConstructed = true;
}

OButton::~OButton() { releaseTextures(); }

void OButton::releaseTextures() {
    // Clearing the ids makes a second call harmless, so dispose followed by the destructor
    // releases a registration once.
    for (auto& id : mTextureIds) {
        if (!id.empty()) TextureLibrary::disposeTexture(id);
        id.clear();
    }
}

// The casts select the double overload; with plain ints the call would resolve to this same
// function and recurse without end.
void OButton::setUpOffset(int x, int y) { setUpOffset(double(x), double(y)); }
void OButton::setDownOffset(int x, int y) { setDownOffset(double(x), double(y)); }

void OButton::setUpOffset(double x, double y) {
    Button::setUpOffset(x, y);
    setState(ButtonState::UP);
}

void OButton::setDownOffset(double x, double y) {
    Button::setDownOffset(x, y);
    setState(ButtonState::UP);
}

// Grows from the base area, not from the current hit area, so repeated calls do not add up. With a
// base of 0, 0, 100, 50, a margin of 10 and a scale of 2, m is 20 and the result is -20, -20, 140,
// 90.
void OButton::setHitMargin(int margin) {
    mHitMargin = margin;
    if (!mBaseHitArea) return;
    double m = margin * DisplayHost::scale();
    const Rectangle& b = *mBaseHitArea;
    mHitArea = Rectangle{b.x - m, b.y - m, b.width + 2 * m, b.height + 2 * m};
}

DisplayObject* OButton::hitTest(const platform::display::Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable() || !Button::enabled())) return nullptr;
    if (!mHitArea) return nullptr;
    return mHitArea->contains(localPoint) ? this : nullptr;
}

void OButton::customSize(int width, int height) {
    mCustomSize = std::make_pair(width, height);
    if (mBaseHitArea) {
        // The origin stays: a base of -5, 0, 110, 40 given the size 200 by 60 becomes -5, 0, 200,
        // 60.
        mBaseHitArea->width = width;
        mBaseHitArea->height = height;
        mHitArea = mBaseHitArea;
    }
    if (!contents()) return;
    auto children = contents()->children();
    for (const auto& child : children)
        if (auto* sized = dynamic_cast<ICustomSize*>(child.get())) sized->customSize(width, height);
}

std::string OButton::text() const {
    if (mConstructed && mLabelSource.object) return labelText(mLabelSource.object.get());
    return Button::text();
}

void OButton::setText(const std::string& value) {
    if (mConstructed && mLabelSource.object) setLabelText(mLabelSource.object.get(), value);
    else Button::setText(value);
}

// Objects added through addObject, the offsets and the hit margin are not carried over; the margin
// of the copy starts at 0.
std::shared_ptr<OButton> OButton::clone() const {
    Label label;
    if (mLabelSource.text) label.text = mLabelSource.text;
    else if (mLabelSource.object) label.object = cloneLabel(mLabelSource.object.get());
    // Passing textures leaves the copy without library ids, so it releases nothing; the
    // registrations stay with this button.
    auto copy = std::make_shared<OButton>(Picture(mUpTexture), std::move(label), Picture(mDownTexture));
    if (mCustomSize) copy->customSize(mCustomSize->first, mCustomSize->second);
    return copy;
}

std::shared_ptr<DisplayObject> OButton::addObject(std::shared_ptr<DisplayObject> child) {
    return addObjectAt(std::move(child), -1);
}

std::shared_ptr<DisplayObject> OButton::addObjectAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || !contents()) return nullptr;
    // An index past the end is clamped: with 3 children, 10 inserts at 3.
    if (index >= 0) contents()->addChildAt(child, std::min(index, contents()->numChildren()));
    else contents()->addChild(child);
    // Measured after the child has joined the contents, because its bounds are taken in that
    // coordinate space.
    unionHitArea(*child, contents().get());
    return child;
}

std::shared_ptr<DisplayObject> OButton::getObjectByName(const std::string& name) const {
    return contents() ? contents()->getChildByName(name) : nullptr;
}

void OButton::removeObject(const DisplayObject* child) {
    if (contents()) contents()->removeChild(child);
}

void OButton::unionHitArea(const DisplayObject& target, const DisplayObject* targetSpace) {
    if (!mBaseHitArea) return;
    // A base of 0, 0, 100, 50 united with a child at 90, 10, 30, 20 becomes 0, 0, 120, 50.
    mBaseHitArea = mBaseHitArea->united(target.getBounds(targetSpace));
    setHitMargin(mHitMargin);
}

void OButton::dispose() {
    // Keeps the object alive to the end, as removeFromParent may drop the last other reference.
    auto keep = weak_from_this().lock();
    // The framework part is torn down while its textures are still registered.
    DesignUnitObject::dispose();
    releaseTextures();
    mUpTexture.reset();
    mDownTexture.reset();
    if (mLabelSource.object) mLabelSource.object->dispose();
    mLabelSource = Label{};
    mBaseHitArea.reset();
    mHitArea.reset();
    removeEventListeners();
    removeFromParent();
}

}  // namespace engine::display
