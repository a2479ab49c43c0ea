// Feeds arbitrary texts to the template loader as template files, and builds what it takes.
// Whatever the text (nested without end, naming itself, half a file), loading ends in a
// refusal or in an instance, never in a crash, a hang or a sanitizer report; and an instance
// that was built comes down again with nothing of it left in the scene.
//
// Every input is cut at its first zero byte into two files, "a" and "b", so one file can name
// the other. The component Spawner instantiates the template its field names as it wakes, as
// a shadow or a model does for its owner, so the inputs reach templates that build each other
// in a loop.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"

namespace {

class Spawner : public Component {
  public:
    std::string spawns;
    std::vector<std::string> more;

  protected:
    void Awake() override {
        if (!spawns.empty()) Templates::Instantiate(spawns);
        for (const std::string& path : more) Templates::Instantiate(path);
    }
};

const StructFields& FieldsOf(const Spawner*) {
    static const std::vector<FieldInfo> rows = {Field("spawns", &Spawner::spawns),
                                                Field("more", &Spawner::more)};
    static const StructFields fields = StructFields::Of<Spawner>("Spawner", rows);
    return fields;
}

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

void WriteFile(const char* name, std::string_view text) {
    std::ofstream(Root() / (std::string(name) + ".json"), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Log::SetQuiet(true);
    char folder[] = "/tmp/gummyslam-template-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    Root() = folder;
    // The folder goes when the fuzzer ends, however it ends short of a crash.
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(Root(), error);
    });
    ComponentTypes::Register<Spawner>(FieldsOf(static_cast<const Spawner*>(nullptr)));
    Engine::Reset();
    TemplateFiles::SetRoot(Root().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\0');
    WriteFile("a", text.substr(0, cut));
    WriteFile("b",
              cut == std::string_view::npos ? std::string_view("{\"name\": \"b\"}") : text.substr(cut + 1));
    Templates::Clear();
    Templates::LoadAhead("");
    for (const char* path : {"a", "b"}) {
        if (GameObject* made = Templates::Instantiate(path)) Object::DestroyImmediate(made);
    }
    // What the spawners made stands at the root of the scene; the reset takes it down and must
    // leave nothing.
    Engine::Reset();
    if (!World::Get().objects().empty()) {
        std::fprintf(stderr, "template loader fault: %zu objects outlive the reset\n",
                     World::Get().objects().size());
        std::abort();
    }
    TemplateFiles::SetRoot(Root().string());
    return 0;
}
