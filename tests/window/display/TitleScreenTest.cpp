// Needs a display: registered to run under a virtual X server (xvfb-run) only.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "BootScene.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"
#include "window/Window.h"

namespace {
// A picture read back from a screenshot, in RGBA.
class Picture {
  public:
    // When the image can't be loaded or converted, surface_ stays null and nothing is reported
    // here, so a caller has to check loaded() before asking for a size or a pixel: those methods
    // dereference surface_ unchecked.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // RGBA32 fixes the byte order in memory as r, g, b, a on either endianness, which At
            // relies on. The conversion makes a new surface, so the loaded one is freed
            // separately.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    // The surface is owned through a raw pointer; a copy would free it twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Color At(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4, so y is scaled by pitch
        // and only x by the pixel size. The point must lie inside the picture.
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The rectangle is clipped to the picture, so it may stick out or miss it altogether: x = -12
    // with w = 30 visits columns 0 to 17, and an empty or outside rectangle counts 0.
    int Count(SDL_Rect r, const std::function<bool(SDL_Color)>& test) const {
        int n = 0;
        for (int y = std::max(0, r.y); y < std::min(height(), r.y + r.h); ++y) {
            for (int x = std::max(0, r.x); x < std::min(width(), r.x + r.w); ++x) n += test(At(x, y)) ? 1 : 0;
        }
        return n;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// Dress colours the title {1, 0.85, 0.1}, about 255, 217, 26 in bytes, which passes. The page's
// pink (242, 115, 153) fails on green and blue, as does the button's colour.
bool Yellow(SDL_Color c) {
    return c.r > 180 && c.g > 160 && c.b < 90;
}

bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class TitleScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here leaves out the test body, but TearDown still runs, with shots empty.
        if (!Window::DisplayPresent()) GTEST_SKIP() << "needs a display: run under xvfb-run";
        Log::SetQuiet(true);
        Engine::Reset();
        RegisterGameContent();
        SceneManager::LoadScene("Boot");
        ASSERT_TRUE(window.Open(1280, 720));
        // The process id keeps test processes running at the same time from deleting each other's
        // pictures.
        shots =
            std::filesystem::path(::testing::TempDir()) / ("gummyslam-title-" + std::to_string(::getpid()));
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        Engine::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(shots, ignored);
    }

    // Events are pumped before the step, so input pushed before this call reaches the first step,
    // and the drawing shows that step's result. Time is simulated: 30 frames are half a second
    // however long they take.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.PumpEvents();
            Engine::Step(1.0f / 60.0f);
            window.Draw();
            window.Present();
        }
    }

    // Runs frames until the title screen is up (the splash and its bumper come first).
    UIPage* BootToTitle() {
        // Gives up after 900 frames, 15 simulated seconds, and returns null, which the tests
        // assert against.
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            UIPage* title = UI::GetPage("sc_titleScreen", false);
            if (title != nullptr && title->isShown() && title->gameObject()->activeInHierarchy()) {
                Frames(30);  // the page's slide in
                return title;
            }
        }
        return nullptr;
    }

    std::string Shoot(const char* name) {
        const std::string path = (shots / name).string();
        // The engine isn't stepped here, so the picture shows the state the last frame left. It is
        // read back after drawing and before presenting.
        window.Draw();
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(window.Screenshot(path));
        window.Present();
        return path;
    }

    // A world point of the interface, where the window shows it.
    Vector2 OnWindow(Vector3 world) const {
        return window.fit().ScreenToWindow(UI::camera()->WorldToScreenPoint(world).xy());
    }

    // The window rectangle of a renderer's box.
    SDL_Rect OnWindow(const Bounds& box) const {
        const Vector2 a = OnWindow(box.min());
        const Vector2 b = OnWindow(box.max());
        // Either corner may come out on top once mapped to the window, hence min and fabs. The
        // casts truncate: 10.6 to 20.4 becomes x = 10, w = 9, so edge pixels can be lost.
        return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                static_cast<int>(std::fabs(b.x - a.x)), static_cast<int>(std::fabs(b.y - a.y))};
    }

    Window window;
    std::filesystem::path shots;
};

// The title page is only its template's stand-in look so far; the test gives it a title and a
// start button, as the real page will have.
struct TitleLook {
    TextMesh* title = nullptr;
    UIButton* start = nullptr;
    bool pressed = false;
};

// The button's callback keeps a reference to look, so look must outlive any press of the button.
void Dress(UIPage* page, TitleLook& look) {
    GameObject* title = GameObject::Create("title");
    title->layer = 5;
    title->transform().SetParent(&page->transform(), false);
    title->transform().SetLocalPosition({0, 250, -1});
    look.title = title->AddComponent<TextMesh>();
    look.title->SetText("GUMMYSLAM");
    look.title->SetCharacterSize(120);
    look.title->SetColor({1, 0.85f, 0.1f, 1});

    GameObject* start = GameObject::Create("bt_start");
    start->layer = 5;
    start->transform().SetParent(&page->transform(), false);
    start->transform().SetLocalPosition({0, -200, -1});
    auto* shape = start->AddComponent<SpriteRenderer>();
    shape->sprite = "bt_start";
    shape->size = {420, 140};
    shape->color = {0.9f, 0.3f, 0.5f, 1};
    start->AddComponent<BoxCollider2D>()->size = {420, 140};
    look.start = start->AddComponent<UIButton>();
    // The page is held by a Handle and looked up at the press, with null skipped, rather than kept
    // as a raw pointer.
    look.start->SetInvoke([&look, page = Handle<UIPage>(page)](UIItem*) {
        look.pressed = true;
        if (UIPage* p = page.Get()) p->Hide();
    });
}

TEST_F(TitleScreenTest, TheTitleIsDrawnWherePagePutsItAndAClickOnItsButtonChangesTheScreen) {
    UIPage* page = BootToTitle();
    ASSERT_NE(page, nullptr) << "the title screen never came up";
    TitleLook look;
    Dress(page, look);
    Frames(2);

    const Picture first(Shoot("title.png"));
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.width(), 1280);
    EXPECT_EQ(first.height(), 720);

    // Not blank: a good part of the screen is something other than its background.
    const SDL_Color background = first.At(5, 5);
    const SDL_Rect all{0, 0, first.width(), first.height()};
    // 20000 is about 2% of the 921600 pixels.
    EXPECT_GT(first.Count(all, [&](SDL_Color c) { return !Same(c, background); }), 20000);
    // The page shows as its look: a screen of its template's colour.
    const SDL_Color pageColour = first.At(40, 40);
    EXPECT_NEAR(pageColour.r, 242, 3);
    EXPECT_NEAR(pageColour.g, 115, 3);
    EXPECT_NEAR(pageColour.b, 153, 3);

    // The title's letters are inside the box the page gives its text, and nowhere else.
    const SDL_Rect box = OnWindow(look.title->bounds());
    const int margin = 12;
    const SDL_Rect around{box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
    EXPECT_GT(first.Count(box, Yellow), 2000);
    // Equal counts mean no yellow pixel lies outside the margin; the check before it rules out a
    // match of 0 with 0.
    EXPECT_EQ(first.Count(around, Yellow), first.Count(all, Yellow));

    // A click in the middle of the button, as the window system would send it.
    const Vector2 at = OnWindow(look.start->transform().position());
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window.handle());
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = static_cast<int>(at.x);
    press.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    // The press gets frames of its own before the release is queued.
    Frames(2);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&release), 1);
    Frames(40);  // the page slides away
    EXPECT_TRUE(look.pressed);

    const Picture second(Shoot("after-click.png"));
    ASSERT_TRUE(second.loaded());
    int changed = 0;
    // The first picture is read at the second's coordinates, so both must have the same size.
    for (int y = 0; y < second.height(); ++y) {
        for (int x = 0; x < second.width(); ++x) changed += Same(first.At(x, y), second.At(x, y)) ? 0 : 1;
    }
    EXPECT_GT(changed, 20000);
    // The box was measured before the click, so this looks at the place where the title used to
    // be.
    EXPECT_EQ(second.Count(box, Yellow), 0);
}

TEST_F(TitleScreenTest, AClickBesideTheButtonDoesNothing) {
    UIPage* page = BootToTitle();
    ASSERT_NE(page, nullptr);
    TitleLook look;
    Dress(page, look);
    Frames(2);
    // The button's shape reaches 210 to each side of its centre, so on an unscaled page 400 to the
    // right is 190 past its edge.
    const Vector2 at = OnWindow(look.start->transform().position() + Vector3{400, 0, 0});
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window.handle());
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<int>(at.x);
    press.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&press);
    Frames(2);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&release);
    Frames(10);
    EXPECT_FALSE(look.pressed);
    EXPECT_TRUE(page->isShown());
}
}  // namespace
