#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BootScene.h"
#include "FreshGame.h"
#include "Pilot.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// The engine's reset promises that what follows starts as a fresh process would. This holds it
// to that byte for byte: before any test ran, every writable static of the game library is
// copied; after a real session and a reset each must hold those bytes again. The statics are
// found in the symbol tables of the program and of the layers' libraries when those are shared
// (the layers' own files say which names are the game's), so a new static is covered the day it
// is written.

namespace {
struct StaticObject {
    std::string name;
    uintptr_t address = 0;
    size_t size = 0;
    std::vector<unsigned char> bytes;
};

// Statics that may differ from a fresh process after a reset, each with why. A name stands for
// every name it begins (a guard variable goes with its object).
const std::vector<std::string_view> kAllowed = {
    // Tables made on first use and constant once made: the save's field descriptors and their
    // defaults, the component type queries, the mission catalogues, the specials' timeline
    // (sorted in place on its first read) and empty answers handed out by reference.
    "TypeOf<",
    "FieldsOf(",
    "Component::As<",
    "FPMCatalogue::",
    "(anonymous namespace)::Writer::Default(",
    "Level1::allSpecialEvents()::events",
    "FPI::OntimeUpdate()::k",
    "BasicSimpleEntity::OnFakeTriggerEnter2D(FakeCollider*)::kNone",
    "(anonymous namespace)::ButtonsOf(InputPhase)::none",
    "(anonymous namespace)::AxesOf(InputPhase)::none",
    "(anonymous namespace)::Blast(Component const&, char const*)::none",
    // Identity: the record stores every bus, puppet, hero state and input binding shares, and
    // the serial counters. Their generations and serials must never repeat after a reset, or an
    // old handle would reach a new record; a reset empties the records, not the counters.
    "Caller::Signals()::signals",
    "Caller::Lists()::lists",
    "(anonymous namespace)::ActionStore()::store",
    "(anonymous namespace)::DelayStore()::store",
    "(anonymous namespace)::LimitedStore()::store",
    "(anonymous namespace)::TagsOf(TaskKind)::tags",
    "(anonymous namespace)::LiveStates()::states",
    "(anonymous namespace)::TheHub()::hub",
    "TweenPausedCouple::Get(",
    "detail::NextActionKey()::counter",
    // The UI registry's count of changes: a reader that kept what it looked up must not take a
    // registry after a reset for the one it read.
    "(anonymous namespace)::uiRegistryChanges",
    // Room kept so steady play does not allocate: scratch lists filled and emptied within one
    // call or one walk, and recycled blocks that hold nothing until they are handed out again.
    "MainCharState::Recycler<",
    "TweenPausedCouple::cache()::records",
    "(anonymous namespace)::PayoutWalk::Buffer(",
    "(anonymous namespace)::SuffixedName::buffers_",
    "(anonymous namespace)::walkPlaces",
    "Inputs::RegisterControl(",
    "MainChar::UnderBlast(",
    "(anonymous namespace)::PayFlyingCoins()::coins",
    "GameHelper::PreloadPools()::alive",
    "SaveText::Write[abi:cxx11](",
    "(anonymous namespace)::SharedWriterRoom()::room",
    "(anonymous namespace)::SavedLevelRoom()::room",
};

bool Allowed(std::string_view name) {
    constexpr std::string_view guard = "guard variable for ";
    if (name.starts_with(guard)) name.remove_prefix(guard.size());
    for (std::string_view allowed : kAllowed) {
        if (name.starts_with(allowed)) return true;
    }
    return false;
}

bool Writable(char type) {
    return type == 'b' || type == 'B' || type == 'd' || type == 'D' || type == 'u' || type == 'V' ||
           type == 'v';
}

std::string Output(const std::string& command) {
    std::string text;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        text.append(buffer.data(), read);
    return text;
}

struct Symbol {
    uintptr_t value = 0;
    size_t size = 0;
    char type = 0;
    std::string name;
};

// `nm -C --defined-only -S` lines: value, size (when known), type, name.
std::vector<Symbol> Symbols(const std::string& file) {
    std::vector<Symbol> symbols;
    std::istringstream lines(Output("nm -C --defined-only -S '" + file + "' 2>/dev/null"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string value, second, third;
        if (!(fields >> value >> second >> third)) continue;
        Symbol symbol;
        symbol.value = std::stoull(value, nullptr, 16);
        if (second.size() == 1) {
            // No size: the name follows the type.
            symbol.type = second[0];
            symbol.name = third;
        } else {
            symbol.size = std::stoull(second, nullptr, 16);
            if (third.size() != 1) continue;
            symbol.type = third[0];
        }
        std::string rest;
        std::getline(fields, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (symbol.name.empty()) {
            symbol.name = rest;
        } else if (!rest.empty()) {
            symbol.name += " " + rest;
        }
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}

// A file loaded into this process, and how far from its link-time addresses it was loaded.
struct Module {
    std::string file;
    uintptr_t bias = 0;
};

// The program's own file (by its process number: "self" would be nm's) and, where the layers are
// shared libraries, each of theirs. A static the program and a library both hold (one made in a
// header) is read in both places; the copy no code reaches just keeps its bytes.
std::vector<Module> GameModules(const std::vector<std::string>& libraries) {
    std::vector<Module> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            static_cast<std::vector<Module>*>(data)->push_back(
                {info->dlpi_name != nullptr ? info->dlpi_name : "", info->dlpi_addr});
            return 0;
        },
        &loaded);
    std::vector<Module> game;
    for (Module& module : loaded) {
        if (module.file.empty()) {
            module.file = "/proc/" + std::to_string(getpid()) + "/exe";
            game.push_back(std::move(module));
            continue;
        }
        for (const std::string& library : libraries) {
            std::error_code error;
            if (std::filesystem::equivalent(module.file, library, error)) {
                game.push_back(module);
                break;
            }
        }
    }
    return game;
}

// The game library's writable statics in this process, with the bytes they hold now.
std::vector<StaticObject> GameStatics() {
    // The game is built as a library per layer.
    const std::vector<std::string> layers = {GUMMYSLAM_FRAMEWORK_LIBRARY, GUMMYSLAM_UI_LIBRARY,
                                             GUMMYSLAM_DATA_LIBRARY, GUMMYSLAM_GAME_LIBRARY};
    std::set<std::string, std::less<>> gameNames;
    for (const std::string& layer : layers) {
        for (const Symbol& symbol : Symbols(layer)) {
            if (Writable(symbol.type)) gameNames.insert(symbol.name);
        }
    }
    // The engine's own statics (its inline ones are emitted in every game file that uses them)
    // answer to the engine's reset, not the game's.
    for (const Symbol& symbol : Symbols(GUMMYSLAM_ENGINE_LIBRARY)) gameNames.erase(symbol.name);
    std::vector<StaticObject> statics;
    for (const Module& module : GameModules(layers)) {
        for (const Symbol& symbol : Symbols(module.file)) {
            if (!Writable(symbol.type) || symbol.size == 0 || !gameNames.contains(symbol.name)) continue;
            StaticObject object{symbol.name, module.bias + symbol.value, symbol.size, {}};
            object.bytes.resize(object.size);
            std::memcpy(object.bytes.data(), reinterpret_cast<const void*>(object.address), object.size);
            statics.push_back(std::move(object));
        }
    }
    return statics;
}

std::vector<StaticObject>& Fresh() {
    static std::vector<StaticObject> fresh;
    return fresh;
}

// Copies the statics before the first test, whatever order the tests run in.
class FreshSnapshot : public ::testing::Environment {
  public:
    void SetUp() override { Fresh() = GameStatics(); }
};
[[maybe_unused]] ::testing::Environment* const kSnapshot =
    ::testing::AddGlobalTestEnvironment(new FreshSnapshot);

std::string Play(int runs, uint32_t seed, std::string hero = "") {
    PilotOptions options;
    options.runs = runs;
    options.seed = seed;
    if (!hero.empty()) options.hero = std::move(hero);
    options.frameCapPerRun = 4000;
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(Pilot::PlaySession(options, out), 0);
    std::rewind(out);
    std::string text;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), out) != nullptr) text += buffer.data();
    std::fclose(out);
    return text;
}

// The names of the statics, allowed ones aside, that hold other bytes than before the first test.
std::string Survivors() {
    std::string named;
    for (const StaticObject& object : Fresh()) {
        if (Allowed(object.name)) continue;
        if (std::memcmp(object.bytes.data(), reinterpret_cast<const void*>(object.address), object.size) != 0)
            named += "\n  " + object.name;
    }
    return named;
}

using FreshProcessTest = FreshGameTest;

TEST_F(FreshProcessTest, AResetAfterASessionLeavesEveryGameStaticAsAFreshProcessHeldIt) {
    ASSERT_GT(Fresh().size(), 50u) << "the symbol table named too few of the game's statics";
    // Sessions of every hero, so each hero's own statics are written too.
    Play(3, 3);
    for (const char* hero : {"reviz", "dovadivuv", "fauvo"}) {
        Engine::Reset();
        RegisterGameContent();
        Play(1, 5, hero);
    }
    Engine::Reset();
    EXPECT_EQ(Survivors(), "") << "statics kept what the session left";
}

// What a byte compare cannot see (the engine's own services, the order things are made in) shows
// in what a session prints: a seed played after a long session of every hero, past the tutorials
// and into the shop, prints what it prints as the first session of its program.
TEST_F(FreshProcessTest, ASeedAfterALongSessionOfEveryHeroPrintsWhatItPrintsAlone) {
    const std::string alone = Play(4, 3);
    ASSERT_NE(alone.find("run 4: hero "), std::string::npos) << alone;
    Engine::Reset();
    RegisterGameContent();
    const std::string longSession = Play(25, 9);
    ASSERT_NE(longSession.find("run 25: hero "), std::string::npos) << longSession;
    for (const char* hero : {"reviz", "dovadivuv", "fauvo"}) {
        Engine::Reset();
        RegisterGameContent();
        Play(2, 5, hero);
    }
    Engine::Reset();
    // A longer session writes more of the game's statics than the short ones above.
    EXPECT_EQ(Survivors(), "") << "statics kept what the long session left";
    RegisterGameContent();
    EXPECT_EQ(Play(4, 3), alone);
}
}  // namespace
