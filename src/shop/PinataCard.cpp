/*
 * Deals a prize card face down, fills in its prize, and turns it over when it is tapped or when
 * the cards are told to open together. A Show method picks a face through ShowFace, sets its text
 * and art and ends in Begin, which plays the arrival and lets touches in 25 ticks later; Open then
 * leads through CardFlip, HalfTurn and FlipGlow to AfterGlow. Gold and shards are credited while
 * the face is filled, before the card is turned. Cards still to be opened answer the "pinataCard?"
 * echo, and the one that hears no answer brings up the continue button. Mission reward cards are
 * reused: RecordLooks notes the pieces, Keep collects the deal's tweens, and TakeBack kills those
 * and restores the notes.
 */
#include "shop/PinataCard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/CharacterStats.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/Audio.h"
#include "engine/Collider2D.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "shop/Loto.h"
#include "shop/LotoDiscount.h"
#include "ui/UI.h"

namespace {
constexpr int kShardDust = 25;

// Groups the digits from the right: 1234567 has seven, so commas go in at index 4 and then 1,
// giving 1,234,567. Going right to left keeps the lower indexes valid after each insert. The sign
// is left out until the end so that it is not counted as a digit.
std::string WithCommas(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

// A piece under one of the card's faces. The faces are the card's own, and each piece a face
// shows is one it fills, so a miss is logged naming the card's template.
GameObject* Child(const Component& owner, GameObject* root, std::string_view path) {
    // A null root gives null without a log entry; only a path that fails under an existing root is
    // reported.
    if (root == nullptr) return nullptr;
    Transform* t = root->transform().Find(path);
    if (t == nullptr) ReportMissingPiece(owner, root->name() + "/" + std::string(path));
    return t != nullptr ? t->gameObject() : nullptr;
}
// Child has already reported a piece that is absent, so only a piece that exists without the
// component is logged here. Either way the caller gets null and the rest of the face can still be
// filled.
template <class T>
T* ChildComponent(const Component& owner, GameObject* root, std::string_view path) {
    GameObject* go = Child(owner, root, path);
    T* found = go != nullptr ? go->GetComponent<T>() : nullptr;
    if (go != nullptr && found == nullptr)
        ReportMissingPiece(owner, root->name() + "/" + std::string(path) + ", with the component it reads");
    return found;
}
void SetChildText(const Component& owner, GameObject* root, std::string_view path, std::string_view text) {
    if (TextMesh* mesh = ChildComponent<TextMesh>(owner, root, path)) mesh->AssignText(text);
}
void SetChildSprite(const Component& owner, GameObject* root, std::string_view path,
                    std::string_view sprite) {
    if (Sprite* s = ChildComponent<Sprite>(owner, root, path)) s->SetSprite(sprite);
}

// The getter and setter hold a handle, not the raw pointer, so a step taken after the sprite is
// gone reads 0 and writes nothing.
Tween FadeTo(Sprite* sprite, float alpha, float duration) {
    Handle<Sprite> held(sprite);
    return Tween::To([held] { return held ? held->alpha() : 0.0f; },
                     [held](float a) {
                         if (Sprite* s = held.Get()) s->SetAlpha(a);
                     },
                     alpha, duration)
        .SetLink(sprite);
}

// The faces that sit shrunk while the card is face down.
constexpr std::array<std::string_view, 3> kShrunkFaces = {"core/discount", "core/condumable", "core/cash"};
}  // namespace

void PinataCard::SetCollider(bool on) {
    if (auto* collider = gameObject()->GetComponent<Collider2D>()) collider->SetEnabled(on);
}

// Begin shrinks these faces to 0.1 and CardFlip brings them back to 1 as the card turns. The candy
// shard face is not in the list and keeps its size.
void PinataCard::ScaleFaces(float scale, float duration) {
    for (std::string_view path : kShrunkFaces)
        if (Transform* t = FindPiece(*this, path))
            Keep(TransformTweens::Scale(*t, scale, duration).SetLink(t->gameObject()));
}

// Sizes count from 1 and the table's columns from 0, so size 3 reads column 2. A size outside the
// row takes the nearest column, and without saved progress both the chest level and the multiplier
// level are 0.
int64_t PinataCard::CashOfSize(int size) {
    const Progress* progress = SaveObject::Get<Progress>();
    const int level = progress != nullptr ? std::clamp(progress->chestLevel, 0, 10) : 0;
    const auto& row = ShopStats::chestCash[static_cast<size_t>(level)];
    const size_t index = static_cast<size_t>(std::clamp(size - 1, 0, static_cast<int>(row.size()) - 1));
    // Only the whole part of the time-travel multiplier counts: x1.5 pays like x1.
    const int level2 = progress != nullptr ? progress->cashMultFromNewGameLevel : 0;
    const int64_t multiplier = static_cast<int64_t>(CharacterStats::cashMultiplier(level2));
    return row[index] * multiplier;
}

// A card listens either for the reward being received or for the open-all message, not both. A
// card marked as a reward after this point is switched over by MarkAsMissionReward.
void PinataCard::Awake2() {
    UIButton::Awake2();
    Caller& bus = PuppetMaster::caller();
    if (isMissionReward)
        rewardReceived_ = bus.Listen("rewardReceived", Bind<&PinataCard::RewardReceived>(this));
    else
        openAll_ = bus.Listen("OpenAllCards", Bind<&PinataCard::OpenAllCards>(this));
    rays = FindPieceComponent<Sprite>(*this, "core/back/rays");
    glow = FindPieceComponent<Sprite>(*this, "core/back/glow");
}

// Must run while the card still looks as it should at the start of a deal, because the looks noted
// on the first call are what TakeBack restores. Later calls keep those first notes. The old
// subscription is cancelled before listening again, so marking a card twice leaves it with one.
void PinataCard::MarkAsMissionReward() {
    RecordLooks();
    isMissionReward = true;
    openAll_.Cancel();
    rewardReceived_.Cancel();
    rewardReceived_ =
        PuppetMaster::caller().Listen("rewardReceived", Bind<&PinataCard::RewardReceived>(this));
}

void PinataCard::OnDestroy() {
    UIButton::OnDestroy();
}

// OnEnable resumes the pulse but does not restore the reward subscription; that comes back when
// the card is marked again.
void PinataCard::OnDisable() {
    glowPulse.Pause();
    if (isMissionReward) rewardReceived_.Cancel();
}

// Calling this again while waiting changes nothing, which lets ShowDiscount and ShowConsumable
// join early and Begin join again for every kind of card.
void PinataCard::JoinEcho() {
    if (waiting_) return;
    waiting_ = true;
    echo_ = PuppetMaster::caller().ListenEcho("pinataCard?", Bind<&PinataCard::WaitsToOpen>(this));
}

void PinataCard::LeaveEcho() {
    waiting_ = false;
    echo_.Cancel();
}

// Runs first in each Show method, since it clears the flags they then set. It also resets the
// scale, which Begin reads as the size to grow to. A null core hides all four faces.
void PinataCard::ShowFace(GameObject* core) {
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    for (GameObject* each : {discountCore.Get(), consumableCore.Get(), cashCore.Get(), candyShardsCore.Get()})
        if (each != nullptr) each->SetActive(each == core);
    currentCore = core;
    alreadyOPenedOnAllCards = false;
    isRare = false;
    isDiscount = false;
    isShard = false;
}

// The gold is banked here, at the deal, so turning the card pays nothing more and a second call
// would pay again. Size 3 is the rare one.
void PinataCard::ShowGetMoney(int size) {
    ShowFace(cashCore.Get());
    face = Face::cash;
    value = CashOfSize(size);
    // Banked as every gold sum is: saturating, and counted in the earnings.
    Debrief::BankGold(value);
    SetChildText(*this, cashCore.Get(), "discountSpr/discountText", WithCommas(value));
    if (Sprite* bg = cardBG.Get()) bg->SetSprite("ui_card_large_yellow");
    const Progress* progress = SaveObject::Get<Progress>();
    const size_t level =
        static_cast<size_t>(progress != nullptr ? std::clamp(progress->chestLevel, 0, 10) : 0);
    SetChildSprite(*this, cashCore.Get(), "item",
                   ShopStats::chestGraph[level][static_cast<size_t>(std::clamp(size - 1, 0, 2))]);
    isRare = size == 3;
    Begin();
}

void PinataCard::ShowGetShard() {
    ShowFace(candyShardsCore.Get());
    face = Face::candyShards;
    value = kShardDust;
    // Shards are this game's dust like any other: credited at the token multiplier and
    // turned into candies as soon as they reach the next candy's need.
    FPI::addDustThisGame(kShardDust);
    SetChildText(*this, candyShardsCore.Get(), "discountSpr/discountText", std::to_string(kShardDust));
    if (Sprite* bg = cardBG.Get()) bg->SetSprite("ui_card_large_full_purple");
    isRare = true;
    isShard = true;
    Begin();
}

// The code is a fraction: 0.25 is shown as -25%, and only a value above 0.5 makes the card rare,
// so exactly half does not. The saving is stored and displayed, with nothing credited here.
void PinataCard::ShowDiscount(const std::string& statName, float code, int64_t saving) {
    ShowFace(discountCore.Get());
    face = Face::discount;
    itemName = statName;
    value = saving;
    isDiscount = true;
    JoinEcho();
    SetChildText(*this, discountCore.Get(), "Rebates/rebateParent/rebatePrice", WithCommas(saving));
    if (TextMesh* text = discountText.Get())
        text->SetText("          -" + std::to_string(static_cast<int>(code * 100.0f)) + "%");
    if (Sprite* bg = cardBG.Get()) bg->SetSprite("ui_card_large_full_red");
    isRare = code > 0.5f;
    Begin();
}

// A name that is not found is logged, yet the card is still dealt, with the title, text and art
// its face already had.
void PinataCard::ShowConsumable(const std::string& name) {
    ShowFace(consumableCore.Get());
    face = Face::consumable;
    itemName = name;
    JoinEcho();
    if (std::optional<LotoDiscount::ItemLook> look = LotoDiscount::FindConsumable(name, consumableItems_)) {
        SetChildText(*this, consumableCore.Get(), "description",
                     Localization::TranslateView(look->description));
        SetChildText(*this, consumableCore.Get(), "title", Localization::TranslateView(look->title));
        static constexpr std::array<std::pair<std::string_view, std::pair<std::string_view, int>>, 5>
            kSections = {{{"mainShop", {"ui_card_large_full_blue", 0}},
                          {"opponentShop", {"ui_card_large_full_orange", 2}},
                          {"enemyShop", {"ui_card_large_full_pink", 1}},
                          {"consumableShop", {"ui_card_large_full_green", 3}},
                          {"sc_BuyWithMoneySection3", {"ui_card_large_half_green", 3}}}};
        // The section chooses the background and an index into colors for the title. A section
        // that is not listed leaves both as they were, and an index past the end of colors leaves
        // only the title's colour unchanged.
        for (const auto& [section, look2] : kSections) {
            if (section != look->section) continue;
            if (Sprite* bg = cardBG.Get()) bg->SetSprite(look2.first);
            if (look2.second < static_cast<int>(colors.size()))
                if (TextMesh* mesh = ChildComponent<TextMesh>(*this, consumableCore.Get(), "title"))
                    mesh->SetColor(colors[static_cast<size_t>(look2.second)]);
        }
        // The large icon shares the item sprite's last two name parts.
        const size_t last = look->sprite.rfind('_');
        // For a sprite named a_b_c_d, last is 5 and cut is 3, so "_c_d" is appended to give
        // ui_icon_large_c_d. With fewer than two underscores cut is npos and the icon is left
        // alone. The test for 0 keeps last - 1 from wrapping round to the largest index.
        const size_t cut =
            last == std::string::npos || last == 0 ? std::string::npos : look->sprite.rfind('_', last - 1);
        if (cut != std::string::npos) {
            iconName_.assign("ui_icon_large");
            iconName_.append(look->sprite.substr(cut));
            SetChildSprite(*this, consumableCore.Get(), "item", iconName_);
        }
    } else {
        Log::Error(name + " NOT FOUND MOTHAFOCKA!");
    }
    isRare = name == "twiceMoney";
    Begin();
}

// The arrival shared by every kind of card. The face must be set beforehand, because the starting
// tilt depends on it.
void PinataCard::Begin() {
    if (Loto::isSuper && !isMissionReward) transform().SetLocalScale({0.75f, 0.75f, 1.0f});
    const float tilt =
        (face == Face::cash || face == Face::candyShards) ? static_cast<float>(Random::Range(0, 2)) : 0.0f;
    // Half a turn about y is the face-down pose; CardFlip later brings this angle back to 0.
    transform().SetLocalEulerAngles({0.0f, 180.0f, tilt});
    SetCollider(false);
    available(false);
    JoinEcho();
    // The target size has to be read before the card is shrunk to 0.25, or the tween would end
    // where it starts. It is 1, or 0.75 for a super deal that is not a mission reward.
    const Vector3 scale = transform().localScale();
    transform().SetLocalScale({0.25f, 0.25f, 1.0f});
    twe1 = Keep(TransformTweens::Scale(transform(), scale, 0.5f).SetLink(this));
    // The glow starts at full strength, holds for 0.55 seconds while the card grows in 0.5, then
    // fades over one second.
    if (Sprite* g = glow.Get()) {
        g->SetEnabled(true);
        g->SetAlpha(1.0f);
        Keep(FadeTo(g, 0.0f, 1.0f).SetDelay(0.55f).SetEase(Ease::OutQuad));
    }
    twe2 = Keep(TransformTweens::LocalRotate(transform(), {0.0f, 180.0f, Random::Range(-3.0f, 3.0f)}, 0.4f)
                    .SetLink(this));
    ScaleFaces(0.1f, 0.01f);
    ThisDeal self(*this);
    // The wait is tied to this deal, so one left over from a deal already taken back cannot open
    // the next deal to touches. An overridden card is passed over and stays closed.
    PuppetMaster::WaitToDo(
        [self] {
            PinataCard* card = self.Get();
            if (card == nullptr || card->overriden) return;
            card->available(true);
            card->SetCollider(true);
        },
        25);
}

void PinataCard::CleanSelect(bool instant) {
    UIButton::CleanSelect(instant);
    Open();
}

// While the random wait runs, the flag makes Open ignore a tap and makes a repeated message do
// nothing. It has to be cleared just before the card's own Open, which would otherwise return at
// once. The random length staggers the cards.
void PinataCard::OpenAllCards() {
    if (alreadyOPenedOnAllCards || !gameObject()->activeInHierarchy()) return;
    alreadyOPenedOnAllCards = true;
    ThisDeal self(*this);
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataCard* card = self.Get()) {
                card->alreadyOPenedOnAllCards = false;
                card->Open();
            }
        },
        Random::Range(5, 20));
}

void PinataCard::Open() {
    if (alreadyOPenedOnAllCards) return;
    // The flag is already set here, so when this card sends the open-all message below, its own
    // handler ignores it.
    alreadyOPenedOnAllCards = true;
    const PlexStats* plex = SaveObject::Get<PlexStats>();
    const int waiting = plex != nullptr ? plex->nP + plex->nSP : 0;
    // Once the sum passes 2, bigBunch is set, and from then on the flag alone makes the next card
    // opened call the others, even if the sum has dropped. Mission rewards never start this.
    if (!isMissionReward && (waiting > 2 || Loto::bigBunch)) {
        Loto::bigBunch = true;
        PuppetMaster::caller().Call("OpenAllCards");
    }
    if (isRare) {
        Audio::Play("PercussionStinger_1");
        Handle<PinataCard> self(this);
        // The shakes play backwards from their end: the card shakes harder and harder, then
        // stands straight and turns.
        Tween turn = Keep(TransformTweens::ShakeRotation(transform(), 0.9f, {0.0f, 0.0f, 5.0f}, 20, 90.0f)
                              .SetAutoKill(false)
                              .SetLink(this));
        // The tween is sent to its end and played backwards, so its finish is a rewind and not a
        // completion. Auto-kill is off so that it survives standing at its end, which is why it is
        // killed by hand here before the flip starts.
        turn.OnRewind([self, turn]() mutable {
            turn.Kill();
            if (PinataCard* card = self.Get()) card->CardFlip();
        });
        turn.Goto(turn.Duration());
        turn.PlayBackwards();
        if (!overriden) {
            Tween shake =
                Keep(TransformTweens::ShakePosition(transform(), 1.0f, {30.0f, 30.0f, 0.0f}, 20, 90.0f)
                         .SetAutoKill(false)
                         .SetLink(this));
            shake.OnRewind([shake]() mutable { shake.Kill(); });
            shake.Goto(shake.Duration());
            shake.PlayBackwards();
        }
        // The glow builds up over the same 0.9 seconds as the rotation shake, reaching full
        // strength as the card turns.
        if (Sprite* g = glow.Get()) {
            g->SetEnabled(true);
            Keep(FadeTo(g, 1.0f, 0.9f));
        }
    } else {
        CardFlip();
    }
    SetCollider(false);
    available(false);
    // The card must leave before asking, or it would answer its own question and the continue
    // button would not come up.
    LeaveEcho();
    if (!PuppetMaster::caller().Echo("pinataCard?")) {
        const bool mission = isMissionReward;
        // Only the mission flag is captured, not the card, so the button still appears if the card
        // is destroyed or taken back within the 30 ticks.
        PuppetMaster::WaitToDo(
            [mission] {
                if (mission) {
                    if (UIItem* item = UI::Get("missionContinue", false)) item->gameObject()->SetActive(true);
                } else if (UIButton* resume = UI::GetButton("pinataContinue", false)) {
                    resume->gameObject()->SetActive(true);
                }
            },
            30);
    }
}

// The turn has two halves of random length: to 90 degrees in d1, then on to 0 in d2, delayed by
// d1. HalfTurn runs between them, when the card is edge-on and the swap of sides cannot be seen.
// The core rises 30 and drops back on the same timing.
void PinataCard::CardFlip() {
    Audio::Play("QM3_SFX_Card_Flips");
    const float d1 = Random::Range(0.1f, 0.15f);
    const float d2 = Random::Range(0.1f, 0.15f);
    ScaleFaces(1.0f, 0.05f);
    Handle<PinataCard> self(this);
    Keep(TransformTweens::LocalRotate(transform(), {0.0f, 90.0f, 0.0f}, d1)
             .SetEase(Ease::InQuad)
             .SetLink(this)
             .OnComplete([self] {
                 if (PinataCard* card = self.Get()) card->HalfTurn();
             }));
    Keep(TransformTweens::LocalRotate(transform(), {0.0f, 0.0f, 0.0f}, d2)
             .SetDelay(d1)
             .SetEase(Ease::OutQuad)
             .SetLink(this));
    if (Transform* core = FindPiece(*this, "core")) {
        Keep(TransformTweens::LocalMoveY(*core, 30.0f, d1).SetLink(core->gameObject()));
        Keep(TransformTweens::LocalMoveY(*core, 0.0f, d2).SetDelay(d1).SetLink(core->gameObject()));
    }
    // BeginOverride shows the card at a reduced size, so it grows to full size while turning.
    if (overriden) TransformTweens::Scale(transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetLink(this);
}

// Changes what is visible while the card is edge-on: the discount text's parent is switched on and
// the back is moved to depth 10, keeping its x and y. A rare card also gets its sound and sparkles
// here.
void PinataCard::HalfTurn() {
    if (TextMesh* text = discountText.Get(); text != nullptr && isDiscount)
        if (Transform* parent = text->transform().parent()) parent->gameObject()->SetActive(true);
    if (Transform* back = FindPiece(*this, "core/back")) {
        const Vector3 at = back->localPosition();
        back->SetLocalPosition({at.x, at.y, 10.0f});
    }
    if (Transform* core = FindPiece(*this, "core")) {
        const Vector3 e = core->localEulerAngles();
        core->SetLocalEulerAngles({e.x, e.y, Random::Range(-2.0f, 2.0f)});
    }
    FlipGlow();
    isShard = false;
    if (isRare) {
        Audio::Play("QM3_SFX_Card_Flip_Celebration_03");
        Vector3 at = transform().position();
        at.z -= 70.0f;
        Puppet::instantiate("ui/cardSparkles", at);
    }
}

void PinataCard::FlipGlow() {
    Sprite* r = rays.Get();
    Sprite* g = glow.Get();
    if (r != nullptr) {
        r->SetEnabled(true);
        Transform& rt = r->transform();
        rt.SetLocalScale({0.0f, 0.0f, 0.0f});
        rt.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        Keep(TransformTweens::LocalRotate(rt, {0.0f, 0.0f, 120.0f}, 1.1f, RotateMode::FastBeyond360)
                 .SetDelay(0.1f)
                 .SetLink(r));
        Keep(TransformTweens::Scale(rt, 1.0f, 0.55f).SetEase(Ease::OutQuart).SetLink(r));
        Keep(TransformTweens::Scale(rt, 0.0f, 0.55f).SetEase(Ease::InQuart).SetDelay(0.55f).SetLink(r));
    }
    if (g == nullptr) return;
    g->SetEnabled(true);
    Keep(FadeTo(g, 1.0f, 0.2f));
    Handle<PinataCard> self(this);
    Keep(FadeTo(g, isRare ? 0.33f : 0.0f, 0.75f).SetDelay(0.75f).OnComplete([self] {
        if (PinataCard* card = self.Get()) card->AfterGlow();
    }));
}

void PinataCard::AfterGlow() {
    Sprite* r = rays.Get();
    Sprite* g = glow.Get();
    if (r != nullptr) r->SetEnabled(false);
    if (g == nullptr) return;
    if (!isRare) {
        g->SetEnabled(false);
        return;
    }
    // A rare card keeps a slow pulse for as long as it is shown.
    glowPulse.Kill();
    // The pulse climbs to 0.75 and sinks to 0.25, taking over from the 0.33 that FlipGlow left. It
    // does not go through Keep, so TakeBack kills it separately.
    glowPulse = Sequence::Create().Append(FadeTo(g, 0.75f, 0.75f)).Append(FadeTo(g, 0.25f, 1.0f));
    glowPulse.SetLoops(-1).SetLink(this);
    // If the card was hidden before the pulse existed, OnDisable had nothing to pause, so it is
    // paused here and OnEnable starts it later.
    if (!gameObject()->activeInHierarchy()) glowPulse.Pause();
}

void PinataCard::OnEnable() {
    UIButton::OnEnable();
    glowPulse.Play();
}

// Plays the whole card without a touch: it opens after 3 ticks, then bursts into sparkles, shrinks
// away and destroys its object. It has to follow a Show method, since it kills the arrival tweens
// Begin made and reads isRare to choose the final wait.
void PinataCard::BeginOverride() {
    overriden = true;
    SetCollider(false);
    transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The arrival is still growing the card to its dealt size, and left running it would fight the
    // tween to 0.75 started below.
    twe1.Kill();
    twe2.Kill();
    TransformTweens::Scale(transform(), 0.75f, 0.3f).SetLink(this);
    available(false);
    Handle<PinataCard> self(this);
    // The arrival's own wait would make the card available again; it stays closed to touches.
    for (int ticks : {25, 26}) {
        PuppetMaster::WaitToDo(
            [self] {
                if (PinataCard* card = self.Get()) card->available(false);
            },
            ticks);
    }
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataCard* card = self.Get()) card->Open();
        },
        3);
    // A rare card waits 100 ticks and not 55, which leaves room for the shake that comes before
    // its turn.
    PuppetMaster::WaitToDo(
        [self] {
            PinataCard* card = self.Get();
            if (card == nullptr) return;
            Puppet::instantiate("ui/cardSparkles", card->transform().position());
            TransformTweens::Scale(card->transform(), 0.0f, 0.2f)
                .SetEase(Ease::InBack)
                .SetLink(card)
                .OnComplete([self] {
                    if (PinataCard* gone = self.Get()) Object::Destroy(gone->gameObject());
                });
        },
        isRare ? 100 : 55);
}

void PinataCard::RewardReceived() {
    // The card goes back once this frame's tweens have stepped, as a destroyed card plays out
    // the frame it was destroyed in: an arrival, a shake or a glow ending in this very frame
    // still ends, as it would on the card built at each deal.
    ThisDeal self(*this);
    // A card taken back before this wait ends is not handed back a second time, because the deal
    // it was tied to is over.
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataCard* card = self.Get()) FPI::TakeBackRewardCard(*card);
        },
        0, std::nullopt, GameState::Generic, 0, UpdatePhase::Late);
}

// Only reward cards keep a list, since they are reused and TakeBack must stop whatever the deal
// left running. The tween is returned in either case, so calls can be wrapped in place.
Tween PinataCard::Keep(Tween tween) {
    if (!isMissionReward) return tween;
    // Finished tweens give their places up first, so the list holds a deal's live ones only.
    if (dealTweens_.size() == dealTweens_.capacity())
        std::erase_if(dealTweens_, [](const Tween& t) { return !t.IsActive(); });
    dealTweens_.push_back(tween);
    return tween;
}

// The notes are taken once per card; a list that is not empty means they exist, and a later call
// must not replace them with the look of a card in mid-deal.
void PinataCard::RecordLooks() {
    if (!looks_.empty()) return;
    // Room for the most tweens one deal has running at once (a rare card's arrival, shakes,
    // flip and glow), made with the notes rather than during a deal.
    constexpr size_t kDealTweens = 24;
    dealTweens_.reserve(kDealTweens);
    RecordLooks(transform());
}

// Walks the tree with each parent noted before its children, so the card itself is the first
// entry.
void PinataCard::RecordLooks(const Transform& piece) {
    GameObject* object = piece.gameObject();
    PieceLook& look = looks_.emplace_back();
    look.piece = object;
    look.active = object->activeSelf();
    look.position = piece.localPosition();
    look.angles = piece.localEulerAngles();
    look.scale = piece.localScale();
    if (const auto* sprite = object->GetComponent<Sprite>()) {
        look.sprite = sprite->spriteId();
        look.spriteOn = sprite->enabled();
        look.spriteColor = sprite->color();
        look.spriteScale = sprite->scale();
    }
    if (const auto* text = object->GetComponent<TextMesh>()) {
        look.text = text->text();
        look.textOn = text->enabled();
        look.textColor = text->color();
    }
    if (const auto* collider = object->GetComponent<Collider2D>()) look.hit = collider->enabled();
    // This must stay the last step: the recursion adds to looks_, which may move its storage and
    // leave the look reference dangling.
    for (const Transform* child : piece.children()) RecordLooks(*child);
}

// Pieces destroyed since the notes were taken are skipped. Sprites and texts are assigned only
// where they differ from the notes, while the other values are written every time.
void PinataCard::RestoreLooks() {
    for (const PieceLook& look : looks_) {
        GameObject* object = look.piece.Get();
        if (object == nullptr) continue;
        Transform& piece = object->transform();
        // The card itself stands wherever it is parked or dealt.
        if (object != gameObject()) piece.SetLocalPosition(look.position);
        piece.SetLocalEulerAngles(look.angles);
        piece.SetLocalScale(look.scale);
        if (auto* sprite = object->GetComponent<Sprite>()) {
            if (sprite->spriteId() != look.sprite) sprite->SetSprite(look.sprite);
            sprite->SetEnabled(look.spriteOn);
            sprite->SetColor(look.spriteColor);
            sprite->SetScale(look.spriteScale);
        }
        if (auto* text = object->GetComponent<TextMesh>()) {
            if (text->text() != look.text) text->AssignText(look.text);
            text->SetEnabled(look.textOn);
            text->SetColor(look.textColor);
        }
        if (auto* collider = object->GetComponent<Collider2D>()) collider->SetEnabled(look.hit);
        // The card's own active state is left alone, like its position, so restoring neither shows
        // nor hides the card as a whole.
        if (object != gameObject() && object->activeSelf() != look.active) object->SetActive(look.active);
    }
}

void PinataCard::TakeBack() {
    // Waits the deal started find the card gone; its tweens die where they stand, without
    // their completions.
    ++deal_;
    // The tweens have to be dead before RestoreLooks runs, or their next step would write over the
    // restored values.
    for (Tween& tween : dealTweens_) tween.Kill();
    dealTweens_.clear();
    glowPulse.Kill();
    LeaveEcho();
    openAll_.Cancel();
    rewardReceived_.Cancel();
    RestoreLooks();
    available(true);
    // It is dealt again only as a mission reward, so it does not listen for the pinata's
    // open-all again as a card just built does.
    face = Face::none;
    value = 0;
    itemName.clear();
    isDiscount = false;
    isRare = false;
    alreadyOPenedOnAllCards = false;
    // With the flag cleared, Keep stops collecting tweens and the card no longer hears the reward
    // message, so it must go through MarkAsMissionReward before each new deal.
    isMissionReward = false;
    isShard = false;
    // ShowFace does not reset this flag, so if it stayed set the next deal would never open to
    // touches.
    overriden = false;
}
