// Feeds arbitrary bytes to the particle emitter parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::ParticleConfig config;
    std::vector<std::string> problems;
    if (eng::parseParticleConfig(text, config, problems)) {
        // The cap itself is allowed. A trap kills the process, which makes the fuzzer keep the
        // input that broke the rule.
        if (config.maxParticles < 0 || config.maxParticles > eng::ParticleConfig::kMaxParticlesCap) __builtin_trap();
        // Checked only on accepted input; a life of exactly zero passes.
        if (config.life < 0) __builtin_trap();
    }
    return 0;
}
