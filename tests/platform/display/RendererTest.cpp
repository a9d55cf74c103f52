#include <gtest/gtest.h>

#include <memory>

#include "DisplayFixture.h"
#include "platform/display/Quad.h"
#include "platform/display/Renderer.h"

using namespace platform::display;

namespace {

class RendererTest : public DisplayFixture {};

// One frame of a hundred thousand quads in one batch reserves room for them;
// the next ordinary frame gives it back, and drawing goes on as before.
TEST_F(RendererTest, BatchBuffersGiveBackWhatASpikeReserved) {
    Renderer& renderer = framework->renderer();
    auto frameOf = [&](int quads) {
        renderer.beginFrame();
        for (int i = 0; i < quads; ++i) renderer.addColorQuad({double(i % kWidth), 0, 1, 1}, 0xFF0000, 1);
        renderer.endFrame();
    };
    frameOf(10);
    const std::size_t ordinary = renderer.bufferBytes();
    frameOf(100000);
    EXPECT_GT(renderer.bufferBytes(), 100000u * 4 * sizeof(SDL_Vertex));
    // Frames of the same size keep their room rather than making it again.
    frameOf(100000);
    EXPECT_GT(renderer.bufferBytes(), 100000u * 4 * sizeof(SDL_Vertex));
    frameOf(10);
    EXPECT_EQ(renderer.bufferBytes(), ordinary);

    auto quad = std::make_shared<Quad>(20, 20, 0x00FF00);
    quad->setX(30);
    quad->setY(40);
    stage().addChild(quad);
    framework->render();
    EXPECT_TRUE(near(capture().getPixel(35, 45), 0xFF00FF00));
}

}  // namespace
