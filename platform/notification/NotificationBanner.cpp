/*
 * Draws a notification as a styled panel with a round star badge on the left and two text fields
 * to its right. The fields are made and added as children once, and layout() then sets every size
 * and position from the stage width and the scale. It also stores the scale, which drawContent()
 * uses to place the badge, so the badge and the text stay aligned only when both work from the
 * same constants.
 */
#include "platform/notification/NotificationBanner.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/display/NativeTextField.h"

namespace platform::notification {

namespace {
constexpr double kWidth = 600, kHeight = 132, kTop = 24, kBadge = 84, kPad = 20;

// Only the lengths grow with the scale; the colours and the last value stay the same.
display::NativePanelStyle parchment(double scale) {
    return {0xFBEBC4, 0xF2D49B, 0xC8894B, 4 * scale, 22 * scale, 6 * scale, 0.35};
}

std::shared_ptr<display::NativeTextField> label(const std::string& text, bool bold) {
    auto f = std::make_shared<display::NativeTextField>();
    f->setText(text);
    f->setWordWrap(true);
    f->setMouseEnabled(false);
    display::NativeTextFormat format;
    format.font = "DejaVu Sans";
    format.bold = bold;
    f->setFormat(format);
    return f;
}
}  // namespace

NotificationBanner::NotificationBanner(const std::string& title, const std::string& message)
    : NativePanel(kWidth, kHeight, parchment(1)), mTitle(label(title, true)), mMessage(label(message, false)) {
    addChild(mTitle);
    addChild(mMessage);
    // Gives the banner a usable geometry before the real stage is known: min(600, 600 - 20) makes
    // it 580 wide.
    layout(kWidth, 1);
}

const std::string& NotificationBanner::title() const { return mTitle->text(); }
const std::string& NotificationBanner::message() const { return mMessage->text(); }

void NotificationBanner::layout(double stageWidth, double scale) {
    mScale = scale > 0 ? scale : 1;
    const double s = mScale;
    const double width = std::min(kWidth * s, stageWidth - 20 * s);
    setStyle(parchment(s));
    setSize(width, kHeight * s);
    setX(std::round((stageWidth - width) / 2));
    setY(std::round(kTop * s));
    const double textX = (kPad + kBadge + kPad) * s;
    // At scale 1 and a width of 580 the text starts at 20 + 84 + 20 = 124 and is 580 - 124 - 20 =
    // 436 wide. The minimum of 10 keeps the width positive on a very narrow stage.
    const double textW = std::max(10.0, width - textX - kPad * s);
    // Starts from the field's own format, so the font and weight set in label() survive the new
    // size and colour.
    auto format = mTitle->format();
    format.size = 28 * s;
    format.color = 0x7A4A23;
    mTitle->setFormat(format);
    mTitle->setX(textX);
    mTitle->setY(16 * s);
    mTitle->setWidth(textW);
    mTitle->setHeight(38 * s);
    format = mMessage->format();
    format.size = 23 * s;
    format.color = 0x5A3A1C;
    mMessage->setFormat(format);
    mMessage->setX(textX);
    mMessage->setY(56 * s);
    mMessage->setWidth(textW);
    mMessage->setHeight(68 * s);
}

void NotificationBanner::drawContent(cairo_t* cr) const {
    NativePanel::drawContent(cr);
    // The badge: a gold disc with a white star.
    const double s = mScale, r = kBadge / 2 * s;
    const double cx = (kPad * s) + r, cy = height() / 2;
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0xC8 / 255.0, 0x3D / 255.0);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0xE8 / 255.0, 0x9B / 255.0, 0x0C / 255.0);
    // The shadow, a little lower than the disc, has to be drawn first so that the disc covers most
    // of it.
    cairo_arc(cr, cx, cy + 3 * s, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one from its
    // creation.
    cairo_pattern_destroy(gold);
    const double outer = r * 0.62, inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between the outer and inner radius, make five
        // tips; starting at -90 degrees puts the first tip at the top.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? inner : outer;
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace platform::notification
