/*
 * Drives a floating distance figure and a chain of parts that trails a target. The figure's show
 * methods pick a number and hand it to one shared text routine, while the per-tick update bobs the
 * marker near the camera's height and, after the debrief signal, pushes it upward. The chain
 * measures its gaps on waking, then in each late update rebuilds its pose from head to tail out of
 * those gaps, so allParts and allDistances must keep matching indices.
 */
#include "effects/HiDistance.h"

#include <cmath>
#include <string>

#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/CottonExplosionBoulders.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "frontend/CheckedNumbers.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "services/FacebookEntry.h"
#include "ui/UI.h"

namespace {
float AngleDegrees(float dx, float dy) {
    return std::atan2(dy, dx) * Mathf::Rad2Deg;
}

// The normalised linear blend of two rotations.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // Blend along the shorter way round.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation stand for the same rotation, so flipping b when the dot
    // product is negative changes the path of the blend but not its end.
    const float s = dot < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A near-zero sum has no direction to normalise, so b is returned rather than dividing by
    // almost nothing.
    if (length <= 1e-6f) return b;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
}  // namespace

// ---- HiDistance ----------------------------------------------------------------------------

void HiDistance::Awake() {
    auto text = [this](const char* child) -> TextMesh* {
        Transform* t = FindPiece(*this, child);
        return t != nullptr ? t->gameObject()->GetComponent<TextMesh>() : nullptr;
    };
    // Handles that are already set are kept; the lookup by child name only fills the empty ones.
    if (!distance) distance = text("distance");
    if (!distance2) distance2 = text("distance2");
    if (GameObject* record = newRecordgo.Get()) record->SetActive(false);
    debriefListen_ = GameMaster::caller().Listen("beginDebrief", Bind<&HiDistance::OnBeginDebrief>(this));
    phase = 1;
}

// Undoes what the last use left behind: the climb speed, the stopwatch offset, the record sign,
// and the first text, which ShowNewRecord switches off. Other messages go on to the base class.
bool HiDistance::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    newRecording = false;
    vY = 0;
    tao = false;
    phase = 1;
    if (GameObject* record = newRecordgo.Get()) record->SetActive(false);
    for (TextMesh* text : {distance.Get(), distance2.Get()}) {
        if (text == nullptr) continue;
        text->gameObject()->SetActive(true);
        if (!text->text().empty()) text->SetText(std::string());
    }
    return true;
}

void HiDistance::Update() {
    const Cameraman* camera = Cameraman::inst.Get();
    if (camera == nullptr) {
        // No gameplay camera to hover under any more.
        SetEnabled(false);
        return;
    }
    Transform& t = transform();
    // The climb speed grows by 2 per update, so the pushes are 2, 4, 6 and so on, until the marker
    // reaches a height of 10000. The easing below still runs in the same update and takes back
    // part of each push.
    if (newRecording && t.position().y < 10000) {
        vY += 2;
        Vector3 local = t.localPosition();
        local.y += static_cast<float>(vY);
        t.SetLocalPosition(local);
    }
    // The bob swings 50 units either way. At 0.08 per update a full swing takes about 79 updates,
    // and the starting phase of 1 puts the first offset near 42.
    floatDiff = std::sin(phase) * 50;
    phase += 0.08f;
    Vector3 p = t.position();
    // Covers 15% of the remaining gap per update. With the camera at 0, no bob and no stopwatch
    // stop, the target is 50, so a marker at 0 moves to 7.5 first. The stopwatch case aims 100
    // higher.
    p.y += (camera->transform().position().y + 50 + floatDiff + (tao ? 100.0f : 0.0f) - p.y) * 0.15f;
    t.SetPosition(p);
}

void HiDistance::ShowText(std::string_view figure) {
    shown_.assign(figure);
    shown_.append(Localization::TranslateView("debrief distance mesure"));
    if (TextMesh* a = distance.Get()) a->AssignText(shown_);
    if (TextMesh* b = distance2.Get()) b->AssignText(shown_);
}

// Time attack is tested before the rift, so its best wins when both apply; the plain best is used
// when neither does. Without progress data the texts stay as they were.
void HiDistance::ShowRecord() {
    const Progress* progress = GameHelper::prog();
    if (progress == nullptr) return;
    const GameHelper* run = GameHelper::instance.Get();
    float best = progress->bestDistance;
    if (progress->timeAttackOpen) {
        best = progress->bestDistanceTA;
    } else if (run != nullptr && run->riftLevel > 0) {
        best = progress->bestDistanceRift;
    }
    UI::SpacifyBuffer figure;
    // The stored best is a hundred times the figure shown: 12345 becomes 123.45 before the
    // conversion to a whole number. ShowDistance does no such scaling and expects the final
    // figure.
    ShowText(UI::spacifyInto(CheckedNumbers::ToInt64(best * 0.01f), figure));
}

void HiDistance::ShowNewRecord() {
    const MainChar* hero = MainChar::instance.Get();
    tao = hero != nullptr && hero->stoppedByStopwatch;
    if (GameObject* record = newRecordgo.Get()) record->SetActive(true);
    // Only the first text is hidden. ShowRecord still writes both, and distance2 is the one left
    // to carry the figure.
    if (TextMesh* a = distance.Get()) a->gameObject()->SetActive(false);
    ShowRecord();
}

void HiDistance::ShowDistance(int dist) {
    UI::SpacifyBuffer figure;
    ShowText(UI::spacifyInto(dist, figure));
}

void HiDistance::ShowEntry(const std::shared_ptr<FacebookEntry>& entry) {
    if (entry == nullptr) return;
    ShowDistance(entry->scoreInt);
    if (auto* link = gameObject()->GetComponent<FacebookEntryLink>()) link->SetEntry(entry);
    if (GameObject* record = newRecordgo.Get()) record->SetActive(true);
}

// ---- Worm ----------------------------------------------------------------------------------

void Worm::Awake() {
    // A worm built from its template names its parts "part0", "part1", ... head first; its
    // body, the child "body", spans "part1" to "part3".
    if (allParts.empty()) {
        // Stops at the first missing number, so the names must run without a gap: with "part0",
        // "part1" and "part3", only two parts are found.
        for (int k = 0;; ++k) {
            Transform* part = FindPiece(*this, "part" + std::to_string(k), Piece::Optional);
            if (part == nullptr) break;
            allParts.emplace_back(part->gameObject());
        }
    }
    auto child = [this](const char* name) -> GameObject* {
        Transform* t = FindPiece(*this, name);
        return t != nullptr ? t->gameObject() : nullptr;
    };
    if (!toMove) toMove = child("body");
    if (!front) front = child("part1");
    if (!back) back = child("part3");
    allDistances.clear();
    // Entry k is the flat distance between parts k and k + 1; offsets of 30 and 40 give 50. A
    // missing part still adds a 0 so later entries keep their index. Writing k + 1 < size also
    // keeps an empty list from wrapping below zero.
    for (size_t k = 0; k + 1 < allParts.size(); ++k) {
        const GameObject* a = allParts[k].Get();
        const GameObject* b = allParts[k + 1].Get();
        if (a == nullptr || b == nullptr) {
            allDistances.push_back(0);
            continue;
        }
        const Vector3 pa = a->transform().localPosition();
        const Vector3 pb = b->transform().localPosition();
        allDistances.push_back(std::sqrt((pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y)));
    }
    const MainChar* hero = MainChar::instance.Get();
    const char* look = "quesoro_worm";
    if (hero != nullptr) {
        if (hero->isReviz) {
            look = "reviz_worm";
        } else if (hero->isDovadivuv) {
            look = "dovadivuv_worm";
        } else if (hero->isFauvo) {
            look = "fauvo_worm";
        }
    }
    if (GameObject* moved = toMove.Get())
        if (Sprite* s = moved->GetComponent<Sprite>()) s->SetSprite(look);
}

// Returns a unit vector from the positions the parts hold now: an offset of (30, 40) gives (0.6,
// 0.8). Missing parts or two parts on one spot give zero, so callers must expect a vector without
// direction.
Vector2 Worm::mountAngle() const {
    // The special steers from the fifth part to the second; a shorter worm has no such line.
    if (allParts.size() < 5) return {0, 0};
    const GameObject* from = allParts[4].Get();
    const GameObject* to = allParts[1].Get();
    if (from == nullptr || to == nullptr) return {0, 0};
    const Vector3 a = from->transform().position();
    const Vector3 b = to->transform().position();
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 1e-5f) return {0, 0};
    return {dx / length, dy / length};
}

// The order matters: each part is placed against the one ahead, which has already moved in this
// pass. If the target is gone the head stays put, and the others still settle behind it.
void Worm::LateUpdate() {
    for (size_t k = 0; k < allParts.size(); ++k) {
        GameObject* part = allParts[k].Get();
        if (part == nullptr) continue;
        Transform& t = part->transform();
        if (k == 0) {
            const GameObject* target = toFollow.Get();
            if (target == nullptr) continue;
            // The old position has to be read before the move, since the head's tilt comes from
            // the step it just made.
            const Vector3 old = t.position();
            const Vector3 to = target->transform().position();
            t.SetPosition(to);
            // The tilt is half the heading, so a step straight up (90 degrees) aims at 45. The
            // head turns a fifth of the way there per update, which smooths sudden changes of
            // direction.
            const Quaternion aim = Quaternion::Euler({0, 0, AngleDegrees(to.x - old.x, to.y - old.y) * 0.5f});
            t.SetEulerAngles(Nlerp(t.rotation(), aim, 0.2f).ToEuler());
            continue;
        }
        const GameObject* ahead = allParts[k - 1].Get();
        if (ahead == nullptr) continue;
        // Backs the part 30 units along its own axis before the direction is taken. With the lead
        // at 0, an unrotated part at -10 and a gap of 50, it goes to -40 and is then set at -50.
        t.Translate({-30, 0, 0}, Transform::Space::Self);
        const Vector3 lead = ahead->transform().position();
        const Vector3 at = t.position();
        float dx = at.x - lead.x;
        float dy = at.y - lead.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 1e-5f) {
            dx /= length;
            dy /= length;
        } else {
            dx = dy = 0;
        }
        // The gap to the part ahead is stored under that part's index, k - 1.
        const float keep = k - 1 < allDistances.size() ? allDistances[k - 1] : 0;
        t.SetPosition({lead.x + dx * keep, lead.y + dy * keep, at.z});
        t.SetEulerAngles({0, 0, AngleDegrees(-dx, -dy) * 0.5f});
    }
    GameObject* moved = toMove.Get();
    const GameObject* f = front.Get();
    const GameObject* b = back.Get();
    if (moved == nullptr || f == nullptr || b == nullptr) return;
    const Vector3 pf = f->transform().position();
    const Vector3 pb = b->transform().position();
    Transform& t = moved->transform();
    // The body goes midway between front and back and keeps its own depth. This follows the loop
    // because it needs the new positions. The added 180 turns the front-to-back angle round, so a
    // front directly to the right of the back gives 360, which is level.
    t.SetPosition({(pf.x + pb.x) * 0.5f, (pf.y + pb.y) * 0.5f, t.position().z});
    t.SetEulerAngles({0, 0, AngleDegrees(pb.x - pf.x, pb.y - pf.y) + 180});
}

void Worm::Explode() {
    // Leaves one splurt at each part that still exists, tinted with the colour at the same index
    // at 80% of its alpha, or with a default colour when the list is shorter.
    for (size_t k = allParts.size(); k-- > 0;) {
        const GameObject* part = allParts[k].Get();
        if (part == nullptr) continue;
        GameObject* splurt =
            Puppet::instantiate("MainCharEffects/EnemyExplosionSplurt", part->transform().position());
        if (splurt == nullptr) continue;
        if (ParticleSystem* p = splurt->GetComponentInChildren<ParticleSystem>(true)) {
            Color c = k < allColors.size() ? allColors[k] : Color{};
            c.a *= 0.8f;
            p->startColor = c;
        }
        if (EnemySplurt* s = splurt->GetComponentInChildren<EnemySplurt>(true)) s->isImportant = true;
    }
    for (ShadowCaster* shadow : gameObject()->GetComponentsInChildren<ShadowCaster>(true))
        shadow->ReceiveMessage("OnPool", {});
    if (Puppet* puppet = pup()) puppet->Pool();
}
