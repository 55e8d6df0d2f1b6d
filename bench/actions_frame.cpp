// Cost of one frame of actions and scheduled callbacks on a busy scene:
// many nodes, each with a repeating composite action, a per-node timer and
// tag look-ups as the game's widgets do them.
#include <chrono>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

int main() {
    setLogQuiet(true);
    const int kNodeCounts[] = {100, 500, 2000};
    const int kFrames = 600;
    for (int nodes : kNodeCounts) {
        Director* director = Director::getInstance();
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        long calls = 0;
        for (int i = 0; i < nodes; ++i) {
            Node* n = Node::create();
            scene->addChild(n);
            auto* body = Sequence::create(MoveBy::create(0.2f, Vec2(5, 0)), EaseBackOut::create(ScaleTo::create(0.1f, 1.2f)),
                                          MoveBy::create(0.2f, Vec2(-5, 0)), CallFunc::create([&calls] { ++calls; }));
            n->runAction(RepeatForever::create(body))->setTag(100003);
            n->schedule([](float) {}, 0.2f, "tick");
        }
        director->step(0);
        const auto start = std::chrono::steady_clock::now();
        long found = 0;
        for (int f = 0; f < kFrames; ++f) {
            director->step(1.0f / 60);
            // A few widgets per frame ask whether their tagged action still runs.
            for (Node* n : scene->getChildren()) {
                if (found++ % 50 == 0 && !n->getActionByTag(100003)) return 1;
            }
        }
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("nodes %5d: %8.1f us per frame (%ld calls)\n", nodes, us / kFrames, calls);
        Director::reset();
    }
    return 0;
}
