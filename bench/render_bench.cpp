// Renders a busy frame at 640x1136 headless and prints how long a frame
// takes and how many draw calls and quads it needs, with the renderer's
// batching on and off.
//
//   render_bench [sprites] [particles] [frames]     (defaults 1000 4000 120)
//
// The scene: `sprites` sprites spread over four textures (grouped by
// texture in the tree, as a sheet-based screen would be) plus a particle-
// like load of `particles` small additive quads on one texture.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Color.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Makes a square texture of one colour whose alpha falls from the centre to the rim. It comes back
// with an extra reference that the caller has to release.
eng::Texture2D* makeTexture(int size, eng::Color4B color) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // A soft disc so blending has work to do.
            const float dx = x - size / 2.0f, dy = y - size / 2.0f;
            // Distance from the centre in radii: alpha is 255 in the middle, 191 at d = 0.5 and 0
            // from the rim outwards, which leaves the corners clear.
            const float d = std::sqrt(dx * dx + dy * dy) / (size / 2.0f);
            const uint8_t a = static_cast<uint8_t>(d >= 1 ? 0 : 255 * (1 - d * d));
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = color.r; p[1] = color.g; p[2] = color.b; p[3] = a;
        }
    eng::Texture2D* t = eng::Texture2D::createWithImage(eng::Image::createWithRGBA(size, size, rgba, true));
    t->retain();
    return t;
}

// The fixed start value repeats the same sequence on each run, so figures from two runs can be
// compared. The generator relies on unsigned overflow wrapping round.
unsigned seed = 12345;
float randomUnit() {
    seed = seed * 1103515245u + 12345u;
    // Bits 8 to 23 of the state become a value from 0 to 1, both ends included.
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
}

// Sprites are also appended to moving as plain pointers, which stay valid only while the scene
// keeps its children.
eng::Scene* buildScene(int sprites, int particles, std::vector<eng::Sprite*>& moving) {
    eng::Scene* scene = eng::Scene::create();
    const eng::Color4B colors[4] = {{230, 60, 60, 255}, {60, 200, 90, 255}, {70, 110, 230, 255}, {240, 210, 60, 255}};
    eng::Texture2D* textures[4];
    for (int i = 0; i < 4; ++i) textures[i] = makeTexture(64, colors[i]);
    eng::Texture2D* spark = makeTexture(8, {255, 255, 255, 255});
    for (int t = 0; t < 4; ++t) {
        eng::Node* group = eng::Node::create();
        scene->addChild(group);
        // Deals the sprites out in turn: with 10 of them, group 0 takes 0, 4 and 8 and group 3
        // takes 3 and 7.
        for (int i = t; i < sprites; i += 4) {
            eng::Sprite* s = eng::Sprite::createWithTexture(textures[t]);
            s->setPosition(randomUnit() * 640, randomUnit() * 1136);
            s->setRotation(randomUnit() * 360);
            s->setScale(0.5f + randomUnit());
            group->addChild(s);
            moving.push_back(s);
        }
    }
    eng::Node* particleLayer = eng::Node::create();
    scene->addChild(particleLayer, 1);
    for (int i = 0; i < particles; ++i) {
        eng::Sprite* p = eng::Sprite::createWithTexture(spark);
        p->setBlendFunc(eng::BlendFunc::additive());
        p->setPosition(randomUnit() * 640, randomUnit() * 1136);
        // At most 80 + 175 = 255, so the value fits the byte.
        p->setOpacity(static_cast<uint8_t>(80 + randomUnit() * 175));
        particleLayer->addChild(p);
        moving.push_back(p);
    }
    for (int i = 0; i < 4; ++i) textures[i]->release();
    spark->release();
    return scene;
}

void measure(const char* label, bool batching, int frames, std::vector<eng::Sprite*>& moving) {
    eng::Director* director = eng::Director::getInstance();
    eng::Renderer* renderer = director->getRenderer();
    renderer->setBatchingEnabled(batching);
    director->step(1.0f / 60);  // warm up: uploads, shader builds
    const auto start = std::chrono::steady_clock::now();
    // Each frame turns one sprite in seven, starting one further along than the frame before: with
    // 5000 sprites that is 714 or 715 a frame.
    for (int f = 0; f < frames; ++f) {
        // Everything moves a little, as it would in a game.
        for (size_t i = f % 7; i < moving.size(); i += 7) moving[i]->setRotation(moving[i]->getRotation() + 3);
        director->step(1.0f / 60);
    }
    // GL may still have work queued when step returns; waiting for it here puts that work inside
    // the measured time.
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    // The time is an average over the frames, but these counts are those of the last frame alone.
    const eng::Renderer::Stats& stats = renderer->getLastFrameStats();
    std::printf("%-10s %8.2f ms/frame %8u draw calls %8u quads\n", label, ms, stats.drawCalls, stats.quads);
}

}  // namespace

int main(int argc, char** argv) {
    const int sprites = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int particles = argc > 2 ? std::atoi(argv[2]) : 4000;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 120;
    // atoi yields 0 for text that is no number, so a bad frame count is refused here, before
    // measure divides by it, while a bad sprite count just means none.
    if (sprites < 0 || particles < 0 || frames <= 0) {
        std::fprintf(stderr, "usage: render_bench [sprites] [particles] [frames]\n");
        return 2;
    }
    eng::HeadlessGLView* view = eng::HeadlessGLView::create(640, 1136);
    if (!view) {
        std::fprintf(stderr, "render_bench: no headless GL context\n");
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(view);
    std::vector<eng::Sprite*> moving;
    director->runWithScene(buildScene(sprites, particles, moving));
    std::printf("render_bench: 640x1136, %d sprites on 4 textures + %d particle quads, %d frames, %s\n", sprites,
                particles, frames, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    measure("batched", true, frames, moving);
    // Uses the same scene as the first pass and carries on from the rotations it left.
    measure("unbatched", false, frames, moving);
    eng::Director::reset();
    return 0;
}
