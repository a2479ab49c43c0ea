/*
 * Shows one amount as a stack of small gauges and keeps them in step with it.
 * PucksCollection::populate turns total into a number of pucks, and val then spreads a value over
 * them from index 0 up: full ones, one partial, the rest empty. A Puck compares its full state
 * before and after a write and calls showFull or unFull only on a change; StompPuck hangs its
 * colours, sound and bomb on those two hooks. Set total, valPerPuck and numSpecialPucks before
 * populate, and call populate before val, because the pucks are built from those numbers.
 */
#include "hud/PucksCollection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/MissionMaster2.h"
#include "effects/Cameraman.h"
#include "engine/AnimatedSprite.h"
#include "engine/Audio.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/PlanarCamera.h"
#include "engine/Sprite.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"
#include "ui/UI.h"

namespace {

// Colours for a StompPuck's front: showFull ends on a full one, unFull sets an empty one, and
// isFajita picks the special pair.
constexpr Color kFullColor{1.0f, 0.815686f, 0.133333f, 1};
constexpr Color kFullColorSpecial{0.4588235f, 0.745098f, 0.94902f, 1};
constexpr Color kEmptyColor{0.9529412f, 0.16078432f, 0.27450982f, 1};
constexpr Color kEmptyColorSpecial{0.2627451f, 0.41960785f, 0.5294118f, 1};

template <class T>
T* InChildren(GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

// ---- Puck ---------------------------------------------------------------------------------

void Puck::full(bool value) {
    // Only stores the flag. The hooks for entering and leaving the full state run from val(float),
    // which compares the flag before and after.
    full_ = value;
    if (gameObject()->name() == "iTest") Log::Info(std::string(" set full ") + (value ? "True" : "False"));
}

void Puck::val(float value) {
    if (value == val_) return;
    const bool wasFull = full_;
    val_ = std::clamp(value, 0.0f, total);
    // Within a hair of the capacity already counts: the gauge's sums rarely land exactly on it.
    full(val_ + 0.03f >= total);
    const float part = total > 0 ? val_ / total : 0.0f;
    if (AnimatedSprite* book = anim.Get()) {
        // Rounding up makes the smallest charge visible: with 11 frames a part of 0.01 gives
        // ceil(0.1) = frame 1, and frame 0 is left for an empty puck.
        book->SetFrame(static_cast<int>(std::ceil(part * static_cast<float>(totalFrames - 1))));
    } else if (ClippedSprite* fill = clip.Get()) {
        fill->SetClipTopRight({1, part});
    }
    // Runs last, when value, flag and fill already agree, so an override of either hook sees the
    // finished state. A puck that stays full triggers neither.
    if (wasFull && !full_) unFull();
    if (!wasFull && full_) showFull(special);
}

void Puck::setVal(float value, bool instant) {
    // The flag holds just for this write, where val hands it to showFull; the previous setting
    // comes back afterwards.
    const bool was = special;
    special = instant;
    val(value);
    special = was;
}

void Puck::height(float h) {
    Sprite* back = bg.Get();
    if (back == nullptr) return;
    Vector3 s = back->scale();
    // The height is measured at a y scale of 1, so the result does not depend on an earlier call.
    // A sprite 2 units high that must become 0.5 gets the scale 0.25.
    back->SetScale({s.x, 1, s.z});
    const float measured = back->bounds().size().y;
    if (measured <= 0) return;
    const float y = h / measured;
    back->SetScale({s.x, y, s.z});
    // The fill takes the same y scale as the background, which keeps the two aligned.
    if (ClippedSprite* fill = clip.Get()) {
        Vector3 c = fill->scale();
        fill->SetScale({c.x, y, c.z});
    }
}

void Puck::showLine(bool on) {
    if (Renderer* line = gameObject()->GetComponent<Renderer>()) line->SetEnabled(on);
}

void Puck::destroy() {
    Object::Destroy(gameObject());
}

void Puck::init() {
    gameObject()->DontDestroyOnLoad();
    anim = InChildren<AnimatedSprite>(gameObject());
    if (AnimatedSprite* book = anim.Get()) {
        book->SetFrame(0);
        totalFrames = book->frameCount();
        // A flip-book needs neither fill nor background. Both handles stay empty, so height()
        // leaves such a puck as it is.
        return;
    }
    clip = InChildren<ClippedSprite>(gameObject());
    if (Transform* behind = transform().Find("fillBehind")) bg = behind->gameObject()->GetComponent<Sprite>();
    if (ClippedSprite* fill = clip.Get()) fill->SetClipTopRight({1, 0});
}

void Puck::showFull(bool /*instant*/) {}

void Puck::rest() {
    // Writes the fields directly instead of calling val(0), which would run unFull on a full puck
    // and, in a StompPuck, throw its bomb.
    val_ = 0;
    full_ = false;
    special = false;
    if (AnimatedSprite* book = anim.Get()) {
        book->SetFrame(0);
    } else if (ClippedSprite* fill = clip.Get()) {
        fill->SetClipTopRight({1, 0});
    }
}

void Puck::unFull() {}

// ---- StompPuck ----------------------------------------------------------------------------

std::string StompPuck::ColorTag() const {
    // The object's slot goes into the tag, for example "12color" for slot 12, so that cancelling
    // one puck's fade leaves those of its neighbours running.
    return std::to_string(gameObject()->id().slot) + "color";
}

void StompPuck::init() {
    frontSprite = InChildren<ClippedSprite>(gameObject());
    // Taken before anything recolours the front, because rest() must bring back the template's
    // colour.
    if (const ClippedSprite* front = frontSprite.Get()) builtColor_ = front->color();
    Puck::init();
}

void StompPuck::CancelColorFade() {
    // showFull puts the fade on one of two puppets, depending on whether allPlaysPuppet existed at
    // that moment. That may have changed since, so both are asked to cancel.
    if (Puppet* allPlays = GameMaster::allPlaysPuppet.Get()) allPlays->CancelTween(ColorTag());
    PuppetMaster::CancelTween(ColorTag(), GameState::Generic);
}

void StompPuck::rest() {
    // The fade has to end first, or its next step would paint over the restored colour.
    CancelColorFade();
    if (ClippedSprite* front = frontSprite.Get()) front->SetColor(builtColor_);
    isFull = false;
    // Takes the bomb away without an explosion, unlike unFull.
    OnDisappearBomb();
    Puck::rest();
}

void StompPuck::showFull(bool instant) {
    const Color fullColor = isFajita ? kFullColorSpecial : kFullColor;
    ClippedSprite* front = frontSprite.Get();
    if (instant) {
        if (front != nullptr) front->SetColor(fullColor);
    } else {
        // The flash is this jump to white; the tween below then brings the front to its full
        // colour in 0.3 seconds.
        if (front != nullptr) front->SetColor({1, 1, 1, 1});
        Audio::Play("QM3_SFX_Rocket_Meter_Refill");
        MissionMaster2::Call("rocketSlamRefill");
        if (front != nullptr) {
            // The tween's lambdas hold a handle instead of the raw pointer, since the sprite may
            // be destroyed while the fade is running.
            Handle<ClippedSprite> sprite(front);
            Tween toFull = Tween::To([sprite] { return sprite ? sprite->color() : Color{}; },
                                     [sprite](Color c) {
                                         if (ClippedSprite* s = sprite.Get()) s->SetColor(c);
                                     },
                                     fullColor, 0.3f)
                               .SetEase(Ease::InSine)
                               .SetLink(front);
            // On the run's puppet, so the fade stops with the play session; outside one the
            // scheduler's own puppet carries it.
            if (Puppet* allPlays = GameMaster::allPlaysPuppet.Get()) {
                allPlays->Tween(ColorTag(), {toFull});
            } else {
                PuppetMaster::TweenGroup(ColorTag(), GameState::Generic, {toFull});
            }
        }
    }
    isFull = true;
}

void StompPuck::unFull() {
    // Without this, a charge used within the 0.3 seconds of the refill fade would drift back to
    // the full colour.
    CancelColorFade();
    if (ClippedSprite* front = frontSprite.Get())
        front->SetColor(isFajita ? kEmptyColorSpecial : kEmptyColor);
    isFull = false;
    if (GameObject* bomb = myBomb.Get()) {
        // The puck lets go of the bomb before it flies. Otherwise OnDisappearBomb could take it
        // away in mid-flight, and OnAppearBomb would refuse a new one while the old one lasts.
        myBomb.Reset();
        if (auto* cake = bomb->GetComponent<BombForCakesplosion>()) cake->GoExplode();
    }
}

void StompPuck::OnAppearBomb(int wait) {
    // Only a full puck gets a bomb, and at most one, so a repeated "appearBombs" adds nothing.
    if (!isFull || myBomb) return;
    Vector3 at = transform().position();
    if (ClippedSprite* front = frontSprite.Get()) at = front->bounds().center;
    at.z -= 3;
    GameObject* bomb = Puppet::instantiate("MainCharEffects/StompInDoorBomb", at);
    if (bomb == nullptr) return;
    // Parenting comes before appear, which reads the bomb's local x as the place to slide home to.
    bomb->transform().SetParent(&transform(), true);
    myBomb = bomb;
    if (auto* cake = bomb->GetComponent<BombForCakesplosion>()) cake->appear(wait);
}

void StompPuck::OnDisappearBomb() {
    GameObject* bomb = myBomb.Get();
    myBomb.Reset();
    if (bomb != nullptr) Puppet::PoolOrDestroy(*bomb);
}

// ---- BombForCakesplosion ------------------------------------------------------------------

void BombForCakesplosion::Awake() {
    // The bomb's waits and pops run on its own puppet.
    if (gameObject()->GetComponent<Puppet>() == nullptr) gameObject()->AddComponent<Puppet>();
}

void BombForCakesplosion::appear(int wait) {
    transform().SetLocalScale({0, 0, 0});
    // Read before the shift below; afterwards it would be the starting point of the slide, not its
    // end.
    const float homeX = transform().localPosition().x;
    transform().Translate({120, 0, 0}, Transform::Space::Self);
    Puppet* puppet = gameObject()->GetComponent<Puppet>();
    if (puppet == nullptr) return;
    Handle<BombForCakesplosion> self(this);
    puppet->WaitToDo(
        [self, homeX] {
            // The bomb may be gone by the time the wait is over, so it is looked up again through
            // the handle.
            BombForCakesplosion* bomb = self.Get();
            if (bomb == nullptr) return;
            Transform& t = bomb->transform();
            Puppet* p = bomb->gameObject()->GetComponent<Puppet>();
            // The pop starts oversized at 2 and settles at 0.4, while the second tween slides the
            // bomb back to homeX.
            t.SetLocalScale({2, 2, 1});
            p->Tween("popMe", {TransformTweens::Scale(t, 0.4f, 0.6f).SetEase(Ease::OutElastic)});
            p->Tween("popMe2", {TransformTweens::LocalMoveX(t, homeX, 0.4f).SetEase(Ease::OutQuad)});
        },
        wait, std::nullopt, UpdatePhase::Fixed);
}

void BombForCakesplosion::GoExplode() {
    // Where the hero shows on the screen, as a point of the interface's world.
    Vector3 target = transform().position();
    Cameraman* gameplay = Cameraman::inst.Get();
    MainChar* hero = MainChar::instance.Get();
    PlanarCamera* ui = UI::camera();
    if (gameplay != nullptr && gameplay->camera() != nullptr && hero != nullptr && ui != nullptr) {
        // Viewport coordinates link the two cameras: a hero in the middle of the gameplay view
        // gives a target in the middle of the interface view. If a camera or the hero is missing,
        // the target stays the bomb's own position and it goes off where it is.
        Vector3 viewport = gameplay->camera()->WorldToViewportPoint(hero->transform().position());
        target = ui->ViewportToWorldPoint(viewport);
    }
    Handle<BombForCakesplosion> self(this);
    TransformTweens::Move(transform(), target, 0.2f).SetEase(Ease::InBack).OnComplete([self] {
        if (BombForCakesplosion* bomb = self.Get()) bomb->ExplodeMe();
    });
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>())
        puppet->Tween("popMe", {TransformTweens::Scale(transform(), 1.0f, 0.1f).SetEase(Ease::OutBack)});
}

void BombForCakesplosion::ExplodeMe() {
    // The blast is the hero's: the cake around it carves as for a stomp in the door.
    if (MainChar* hero = MainChar::instance.Get()) hero->DoStompInDoorExplode();
    // Comes last, because the object may be destroyed or back in the pool after this call.
    Puppet::PoolOrDestroy(*gameObject());
}

// ---- PucksCollection ----------------------------------------------------------------------

void PucksCollection::Awake() {
    // Subscribes the bomb listeners even while total is still 0; in that case no puck is made and
    // a later populate builds the column.
    populate();
    if (Transform* flash = FindPiece(*this, "whiteFlashMe")) flash->gameObject()->SetActive(false);
}

void PucksCollection::OnEnable() {
    transform().SetLocalPosition({22, 10, 0});
}

Puck* PucksCollection::MakePuck(int index) {
    // Special pucks take the highest indices: with 5 pucks and 2 special ones, 5 - 2 = 3, so
    // indices 3 and 4 qualify. This reads numPucks, which populate must therefore set before it
    // calls here.
    const bool isSpecial = static_cast<float>(numPucks) - numSpecialPucks <= static_cast<float>(index);
    // A parked puck of the same template is taken up again, the last parked first, so a meter
    // taken down and back up keeps each puck in its place.
    for (size_t i = spares_.size(); i-- > 0;) {
        Puck* spare = spares_[i].Get();
        if (spare == nullptr) {
            // Erasing while counting down moves only entries that were already visited, so none is
            // skipped.
            spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (spare->builtSpecial != isSpecial) continue;
        spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
        spare->gameObject()->SetActive(true);
        // valPerPuck may have changed while the puck was parked, so its capacity is set anew.
        spare->total = valPerPuck;
        return spare;
    }
    const std::string& path = isSpecial ? puckPrefab2 : puckPrefab;
    if (!Templates::Exists(path)) {
        Log::Warning("Cannot find asset " + path);
        return nullptr;
    }
    GameObject* object = Templates::Instantiate(path);
    Puck* puck = object != nullptr ? object->GetComponent<Puck>() : nullptr;
    if (puck == nullptr) return nullptr;
    puck->total = valPerPuck;
    puck->builtSpecial = isSpecial;
    puck->init();
    return puck;
}

void PucksCollection::populate() {
    // The listeners follow the current run's bus and are never doubled.
    appearListen_.Cancel();
    throughDoorListen_.Cancel();
    appearListen_ = GameMaster::caller().Listen("appearBombs", Bind<&PucksCollection::OnAppearBomb>(this));
    throughDoorListen_ =
        GameMaster::caller().Listen("ThroughDoor", Bind<&PucksCollection::OnDisappearBomb>(this));

    // A valPerPuck of zero or less yields 0.5, which the whole-number test below rejects, so there
    // is no division by zero. With 2 points per puck a total of 6 gives 3 pucks, while 7 gives 3.5
    // and is refused, leaving the present pucks alone.
    const float a = valPerPuck > 0 ? total / valPerPuck : 0.5f;
    if (!std::isfinite(a) || a < 0 || a != std::floor(a) || a > 1000) {
        Log::Warning("total must be dividable by number value per puck");
        return;
    }
    const int count = static_cast<int>(a);
    if (count == numPucks) return;
    const int old = static_cast<int>(pucks.size());
    numPucks = count;
    if (count < old) {
        // Parks from the top down. Going from 3 pucks to 1 parks index 2, then 1; growing again
        // asks for index 1 first, and MakePuck hands out the last one parked.
        for (int i = old - 1; i >= count; --i) {
            Puck* puck = pucks[static_cast<size_t>(i)].Get();
            if (puck == nullptr) continue;
            puck->rest();
            puck->transform().SetParent(&transform(), false);
            puck->gameObject()->SetActive(false);
            spares_.emplace_back(puck);
        }
        pucks.resize(static_cast<size_t>(count));
    } else {
        pucks.resize(static_cast<size_t>(count));
        // An entry stays empty when its template cannot be built, which is why the loops over
        // pucks check each handle.
        for (int i = old; i < count; ++i) pucks[static_cast<size_t>(i)] = MakePuck(i);
        // Room to park every puck there is: a meter taken down later grows nothing.
        if (const size_t all = pucks.size() + spares_.size(); spares_.capacity() < all) spares_.reserve(all);
    }
    if (pucks.empty()) return;
    Layout();
}

void PucksCollection::Layout() {
    const int n = static_cast<int>(pucks.size());
    if (align == "centeredVerticalUpDown") {
        GameObject* top = highest.Get();
        GameObject* bottom = lowest.Get();
        if (top == nullptr || bottom == nullptr) return;
        const Vector3 high = top->transform().localPosition();
        // For 5 pucks between y 10 and y 0 the step is 2, and they land at 10, 8, 6, 4 and 2 from
        // the top index down. n is at least 1, as populate returns early when there are no pucks.
        const float step = (high.y - bottom->transform().localPosition().y) / static_cast<float>(n);
        float y = high.y;
        for (int i = n - 1; i >= 0; --i, y -= step) {
            Puck* puck = pucks[static_cast<size_t>(i)].Get();
            if (puck == nullptr) continue;
            puck->transform().SetParent(&transform(), false);
            puck->transform().SetLocalPosition({high.x, y, high.z});
            puck->height(step);
            puck->showLine(i != n - 1);
        }
    } else if (align == "centeredHorizontal") {
        Puck* first = pucks.front().Get();
        Renderer* look = first != nullptr ? first->gameObject()->GetComponent<Renderer>() : nullptr;
        const float w = (look != nullptr ? look->bounds().size().x : 0.0f) + padding;
        // Centres the row on x = 0: three pucks with w = 1 stand at 1, 0 and -1.
        float x = w * static_cast<float>(n - 1) / 2;
        for (int i = n - 1; i >= 0; --i, x -= w) {
            Puck* puck = pucks[static_cast<size_t>(i)].Get();
            if (puck == nullptr) continue;
            puck->transform().SetParent(&transform(), false);
            puck->transform().SetLocalPosition({x, 0, 0});
        }
    }
}

void PucksCollection::val(float value) {
    if (locked) return;
    const float v = std::clamp(value, 0.0f, total);
    const int count = static_cast<int>(pucks.size());
    if (count == 0 || valPerPuck <= 0) {
        val_ = v;
        return;
    }
    // The number of full pucks is also the index of the partly filled one. With 5 pucks of 2
    // points, a value of 5 gives a = 2: pucks 0 and 1 are full and puck 2 holds fmod(5, 2) = 1.
    const int a = std::min(static_cast<int>(v / valPerPuck), count);
    Puck* partial = pucks[static_cast<size_t>(std::min(a, count - 1))].Get();
    // Skipped at v == total, where fmod gives 0 for a whole number of pucks and would empty the
    // top one; the loop below fills it instead.
    if (v < total && partial != nullptr) partial->setVal(std::fmod(v, valPerPuck), special);
    if (a != lastLastPuck) {
        for (int i = a - 1; i >= 0; --i) {
            if (Puck* puck = pucks[static_cast<size_t>(i)].Get()) puck->setVal(puck->total, special);
        }
        if (a < lastLastPuck) {
            // Empties what the value has dropped past. Going from 9 to 3 with 2 points per puck
            // moves a from 4 to 1, so pucks 2 to 4 are set to 0. The test against count covers a
            // lastLastPuck left over from a taller column.
            for (int i = a + 1; i <= lastLastPuck && i < count; ++i) {
                if (Puck* puck = pucks[static_cast<size_t>(i)].Get()) puck->setVal(0, special);
            }
        }
    }
    val_ = v;
    lastLastPuck = std::min(a, count - 1);
}

void PucksCollection::setValSpecial(float value) {
    special = true;
    val(value);
    special = false;
}

void PucksCollection::AwesomeFeedback() {
    TransformTweens::PunchPosition(transform(), {-30, 0, 0}, 0.3f, 10, 1.0f);
    Transform* flash = FindPiece(*this, "whiteFlashMe");
    if (flash == nullptr) return;
    GameObject* object = flash->gameObject();
    // Shown at full white on each call, then faded to transparent in 0.25 seconds and hidden again
    // by OnComplete.
    object->SetActive(true);
    Sprite* sprite = object->GetComponent<Sprite>();
    if (sprite == nullptr) return;
    sprite->SetColor({1, 1, 1, 1});
    Handle<GameObject> shown(object);
    Handle<Sprite> look(sprite);
    Tween::To([look] { return look ? look->color() : Color{}; },
              [look](Color c) {
                  if (Sprite* s = look.Get()) s->SetColor(c);
              },
              Color{1, 1, 1, 0}, 0.25f)
        .SetLink(sprite)
        .OnComplete([shown] {
            if (GameObject* o = shown.Get()) o->SetActive(false);
        });
}

void PucksCollection::OnAppearBomb() {
    // The bottom puck's bomb comes first, each next one two ticks later.
    for (size_t i = pucks.size(); i-- > 0;) {
        // The cast gives null both for an empty handle and for a puck of another type, so one test
        // covers the two.
        if (auto* puck = dynamic_cast<StompPuck*>(pucks[i].Get()))
            puck->OnAppearBomb(2 * static_cast<int>(i));
    }
}

void PucksCollection::OnDisappearBomb() {
    for (size_t i = pucks.size(); i-- > 0;) {
        if (auto* puck = dynamic_cast<StompPuck*>(pucks[i].Get())) puck->OnDisappearBomb();
    }
}

const StructFields& FieldsOf(const PucksCollection*) {
    using P = PucksCollection;
    // Built on the first call and shared afterwards. The unnamed pointer parameter is not read;
    // its type selects the overload, so callers can pass null.
    static const std::vector<FieldInfo> rows = {
        Field("valPerPuck", &P::valPerPuck),   Field("align", &P::align),
        Field("padding", &P::padding),         Field("puckPrefab", &P::puckPrefab),
        Field("puckPrefab2", &P::puckPrefab2), Reference("highest", &P::highest),
        Reference("lowest", &P::lowest),
    };
    static const StructFields fields = StructFields::Of<P>("PucksCollection", rows);
    return fields;
}

const StructFields& FieldsOf(const StompPuck*) {
    static const std::vector<FieldInfo> rows = {Field("isFajita", &StompPuck::isFajita)};
    static const StructFields fields = StructFields::Of<StompPuck>("StompPuck", rows);
    return fields;
}
