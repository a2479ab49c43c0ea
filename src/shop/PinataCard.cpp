#include "shop/PinataCard.h"

#include <algorithm>
#include <cmath>

#include "data/CharacterStats.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "shop/Loto.h"
#include "shop/LotoDiscount.h"
#include "ui/UI.h"

namespace {
constexpr int kShardDust = 25;

std::string WithCommas(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

GameObject* Child(GameObject* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    Transform* t = root->transform().Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}
void SetChildText(GameObject* root, std::string_view path, const std::string& text) {
    if (GameObject* go = Child(root, path))
        if (TextMesh* mesh = go->GetComponent<TextMesh>()) mesh->SetText(text);
}
void SetChildSprite(GameObject* root, std::string_view path, std::string_view sprite) {
    if (GameObject* go = Child(root, path))
        if (Sprite* s = go->GetComponent<Sprite>()) s->SetSprite(sprite);
}
}  // namespace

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

void PinataCard::Awake2() {
    UIButton::Awake2();
    Caller& bus = PuppetMaster::caller();
    if (isMissionReward)
        rewardReceived_ = bus.Listen("rewardReceived", Bind<&PinataCard::RewardReceived>(this));
    else
        openAll_ = bus.Listen("OpenAllCards", Bind<&PinataCard::OpenAllCards>(this));
    if (Transform* t = transform().Find("core/back/rays")) rays = t->gameObject()->GetComponent<Sprite>();
    if (Transform* t = transform().Find("core/back/glow")) glow = t->gameObject()->GetComponent<Sprite>();
}

void PinataCard::OnDestroy() {
    LeaveEcho();
    openAll_.Clear();
    rewardReceived_.Clear();
    UIButton::OnDestroy();
}

void PinataCard::OnDisable() {
    if (isMissionReward) rewardReceived_.Clear();
}

void PinataCard::JoinEcho() {
    if (waiting_) return;
    waiting_ = true;
    echo_ = PuppetMaster::caller().ListenEcho("pinataCard?", Bind<&PinataCard::WaitsToOpen>(this));
}

void PinataCard::LeaveEcho() {
    waiting_ = false;
    echo_.Clear();
}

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

void PinataCard::ShowGetMoney(int size) {
    ShowFace(cashCore.Get());
    face = Face::cash;
    value = CashOfSize(size);
    if (Progress* progress = SaveObject::Get<Progress>()) progress->golds += value;
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) {
        plex->earn += value;
        plex->earn2 += value;
    }
    SetChildText(cashCore.Get(), "discountSpr/discountText", WithCommas(value));
    if (Sprite* bg = cardBG.Get()) bg->SetSprite("ui_card_large_yellow");
    const Progress* progress = SaveObject::Get<Progress>();
    const size_t level =
        static_cast<size_t>(progress != nullptr ? std::clamp(progress->chestLevel, 0, 10) : 0);
    SetChildSprite(cashCore.Get(), "item",
                   ShopStats::chestGraph[level][static_cast<size_t>(std::clamp(size - 1, 0, 2))]);
    isRare = size == 3;
    Begin();
}

void PinataCard::ShowGetShard() {
    ShowFace(candyShardsCore.Get());
    face = Face::candyShards;
    value = kShardDust;
    if (Progress* progress = SaveObject::Get<Progress>()) {
        progress->candyDustThisGame += kShardDust;
        progress->candyDust += kShardDust;
    }
    SetChildText(candyShardsCore.Get(), "discountSpr/discountText", std::to_string(kShardDust));
    if (Sprite* bg = cardBG.Get()) bg->SetSprite("ui_card_large_full_purple");
    isRare = true;
    isShard = true;
    Begin();
}

void PinataCard::ShowDiscount(const std::string& statName, float code, int64_t saving) {
    ShowFace(discountCore.Get());
    face = Face::discount;
    itemName = statName;
    value = saving;
    isDiscount = true;
    JoinEcho();
    SetChildText(discountCore.Get(), "Rebates/rebateParent/rebatePrice", WithCommas(saving));
    if (TextMesh* text = discountText.Get())
        text->SetText("          -" + std::to_string(static_cast<int>(code * 100.0f)) + "%");
    if (Sprite* bg = cardBG.Get()) bg->SetSprite("ui_card_large_full_red");
    isRare = code > 0.5f;
    Begin();
}

void PinataCard::ShowConsumable(const std::string& name) {
    ShowFace(consumableCore.Get());
    face = Face::consumable;
    itemName = name;
    JoinEcho();
    if (std::optional<LotoDiscount::ItemLook> look = LotoDiscount::FindConsumable(name)) {
        SetChildText(consumableCore.Get(), "description", Localization::Translate(look->description));
        SetChildText(consumableCore.Get(), "title", Localization::Translate(look->title));
        static constexpr std::array<std::pair<std::string_view, std::pair<std::string_view, int>>, 5>
            kSections = {{{"mainShop", {"ui_card_large_full_blue", 0}},
                          {"opponentShop", {"ui_card_large_full_orange", 2}},
                          {"enemyShop", {"ui_card_large_full_pink", 1}},
                          {"consumableShop", {"ui_card_large_full_green", 3}},
                          {"sc_BuyWithMoneySection3", {"ui_card_large_half_green", 3}}}};
        for (const auto& [section, look2] : kSections) {
            if (section != look->section) continue;
            if (Sprite* bg = cardBG.Get()) bg->SetSprite(look2.first);
            if (look2.second < static_cast<int>(colors.size()))
                if (GameObject* title = Child(consumableCore.Get(), "title"))
                    if (TextMesh* mesh = title->GetComponent<TextMesh>())
                        mesh->SetColor(colors[static_cast<size_t>(look2.second)]);
        }
        // The large icon shares the item sprite's last two name parts.
        const size_t last = look->sprite.rfind('_');
        const size_t cut =
            last == std::string::npos || last == 0 ? std::string::npos : look->sprite.rfind('_', last - 1);
        if (cut != std::string::npos)
            SetChildSprite(consumableCore.Get(), "item", "ui_icon_large" + look->sprite.substr(cut));
    } else {
        Log::Error(name + " NOT FOUND MOTHAFOCKA!");
    }
    isRare = name == "twiceMoney";
    Begin();
}

void PinataCard::Begin() {
    if (Loto::isSuper && !isMissionReward) transform().SetLocalScale({0.75f, 0.75f, 1.0f});
    const float tilt =
        (face == Face::cash || face == Face::candyShards) ? static_cast<float>(Random::Range(0, 2)) : 0.0f;
    transform().SetLocalEulerAngles({0.0f, 180.0f, tilt});
    available(false);
    JoinEcho();
    const Vector3 scale = transform().localScale();
    transform().SetLocalScale({0.25f, 0.25f, 1.0f});
    twe1 = TransformTweens::Scale(transform(), scale, 0.5f).SetLink(this);
    twe2 = TransformTweens::LocalRotate(transform(), {0.0f, 180.0f, Random::Range(-3.0f, 3.0f)}, 0.4f)
               .SetLink(this);
    Handle<PinataCard> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataCard* card = self.Get(); card != nullptr && !card->overriden) card->available(true);
        },
        25);
}

void PinataCard::CleanSelect(bool instant) {
    UIButton::CleanSelect(instant);
    Open();
}

void PinataCard::OpenAllCards() {
    if (alreadyOPenedOnAllCards || !gameObject()->activeInHierarchy()) return;
    alreadyOPenedOnAllCards = true;
    Handle<PinataCard> self(this);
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
    alreadyOPenedOnAllCards = true;
    const PlexStats* plex = SaveObject::Get<PlexStats>();
    const int waiting = plex != nullptr ? plex->nP + plex->nSP : 0;
    if (!isMissionReward && (waiting > 2 || Loto::bigBunch)) {
        Loto::bigBunch = true;
        PuppetMaster::caller().Call("OpenAllCards");
    }
    if (isRare) {
        Audio::Play("PercussionStinger_1");
        Handle<PinataCard> self(this);
        // The shake plays backwards, so the card settles straight before it turns.
        TransformTweens::ShakeRotation(transform(), 0.9f, {0.0f, 0.0f, 5.0f}, 20, 90.0f)
            .SetLink(this)
            .OnComplete([self] {
                if (PinataCard* card = self.Get()) card->CardFlip();
            });
    } else {
        CardFlip();
    }
    available(false);
    LeaveEcho();
    if (!PuppetMaster::caller().Echo("pinataCard?")) {
        const bool mission = isMissionReward;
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

void PinataCard::CardFlip() {
    Audio::Play("QM3_SFX_Card_Flips");
    const float d1 = Random::Range(0.1f, 0.15f);
    const float d2 = Random::Range(0.1f, 0.15f);
    Handle<PinataCard> self(this);
    TransformTweens::LocalRotate(transform(), {0.0f, 90.0f, 0.0f}, d1)
        .SetEase(Ease::InQuad)
        .SetLink(this)
        .OnComplete([self, d2] {
            PinataCard* card = self.Get();
            if (card == nullptr) return;
            if (TextMesh* text = card->discountText.Get(); text != nullptr && card->isDiscount)
                if (Transform* parent = text->transform().parent()) parent->gameObject()->SetActive(true);
            if (card->isRare) {
                Audio::Play("QM3_SFX_Card_Flip_Celebration_03");
                Vector3 at = card->transform().position();
                at.z -= 70.0f;
                Templates::Instantiate("ui/cardSparkles", at);
            }
            TransformTweens::LocalRotate(card->transform(), {0.0f, 0.0f, 0.0f}, d2)
                .SetEase(Ease::OutQuad)
                .SetLink(card);
        });
    if (overriden) TransformTweens::Scale(transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetLink(this);
}

void PinataCard::BeginOverride() {
    overriden = true;
    transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    twe1.Kill();
    twe2.Kill();
    TransformTweens::Scale(transform(), 0.75f, 0.3f).SetLink(this);
    available(false);
    Handle<PinataCard> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (PinataCard* card = self.Get()) card->Open();
        },
        3);
    PuppetMaster::WaitToDo(
        [self] {
            PinataCard* card = self.Get();
            if (card == nullptr) return;
            Templates::Instantiate("ui/cardSparkles", card->transform().position());
            Object::Destroy(card->gameObject());
        },
        isRare ? 100 : 55);
}

void PinataCard::RewardReceived() {
    Object::Destroy(gameObject());
}
