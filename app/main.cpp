#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    long long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoll(argv[++i]);
    }
    Log::Info("gummyslam starting");
    Engine::Run(frames);
    return 0;
}
