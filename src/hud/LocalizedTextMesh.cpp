/*
 * Swaps a bitmap text for a dynamic-font one when the current language needs it, and back when it
 * doesn't. Each enabling schedules OnLocalize for the end of the frame, which compares the need
 * with wasDynamic and builds or removes the second text. While both exist, Update carries changes
 * from the hidden bitmap text to the visible one. SetTermIfMobile is separate: it replaces a text
 * once, at Start, on mobile devices.
 */
#include "hud/LocalizedTextMesh.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"
#include "ui/TextWidthLimiter.h"
#include "ui/UIItem.h"

namespace {

// Compared by exact name, case included, with what Localization reports as the current language.
constexpr std::array<std::string_view, 5> kDynamicLanguages = {
    "Russian", "Japanese", "Korean", "Chinese (Simplified)", "Chinese (Traditional)"};

std::string AnchorName(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
            return "UpperLeft";
        case TextAnchor::UpperCenter:
            return "UpperCenter";
        case TextAnchor::UpperRight:
            return "UpperRight";
        case TextAnchor::MiddleLeft:
            return "MiddleLeft";
        case TextAnchor::MiddleCenter:
            return "MiddleCenter";
        case TextAnchor::MiddleRight:
            return "MiddleRight";
        case TextAnchor::LowerLeft:
            return "LowerLeft";
        case TextAnchor::LowerCenter:
            return "LowerCenter";
        case TextAnchor::LowerRight:
            return "LowerRight";
    }
    return "";
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Runs a member function after the frame ends. It holds a handle, not a pointer, because the
// component may be gone by then.
Routine AfterEndOfFrame(Handle<LocalizedTextMesh> text, void (LocalizedTextMesh::*step)()) {
    co_await EndOfFrame{};
    if (LocalizedTextMesh* self = text.Get()) (self->*step)();
}

}  // namespace

bool LocalizedTextMesh::needsDynamic(std::string_view currentLanguage) {
    return std::find(kDynamicLanguages.begin(), kDynamicLanguages.end(), currentLanguage) !=
           kDynamicLanguages.end();
}

void LocalizedTextMesh::Awake() {
    // Taken before Fallback adds a second TextMesh to the same object, after which a lookup by
    // type would no longer single out the bitmap text.
    tktm = gameObject()->GetComponent<TextMesh>();
}

void LocalizedTextMesh::OnEnable() {
    Routines::Start(this, AfterEndOfFrame(Handle<LocalizedTextMesh>(this), &LocalizedTextMesh::OnLocalize));
}

void LocalizedTextMesh::OnLocalize() {
    // Acts only on a change of need, so enabling again in the same language neither builds a
    // second dynamic text nor touches the first.
    const bool need = needsDynamic(Localization::CurrentLanguage());
    if (need && !wasDynamic) {
        wasDynamic = true;
        FallbackToDynamicFont();
    } else if (!need && wasDynamic) {
        wasDynamic = false;
        UnFallbackToDynamicFont();
    }
}

void LocalizedTextMesh::FallbackToDynamicFont() {
    Fallback();
}

void LocalizedTextMesh::UnFallbackToDynamicFont() {
    if (!tm) return;
    UnFallback();
}

void LocalizedTextMesh::Fallback() {
    TextMesh* bitmap = tktm.Get();
    // A filled tm means the fallback is already in place.
    if (bitmap == nullptr || tm) return;
    // The bitmap text stops drawing; the dynamic one takes its place with its text and layout.
    bitmap->SetEnabled(false);
    TextMesh* dynamic = gameObject()->AddComponent<TextMesh>();
    dynamic->SetFont(std::string(bFont));
    // The inner cast drops the fraction, so the size is a whole number: a scale of 1.5 gives 25.5
    // and then 25.
    dynamic->SetCharacterSize(static_cast<float>(static_cast<int>(bitmap->scale().x * 17)));
    dynamic->SetAnchor(bitmap->anchor());
    // The alignment is read from the anchor's name: "uppercenter" gives Center, "lowerleft" gives
    // Left, and a name with neither word gives Right.
    const std::string anchor = Lower(AnchorName(bitmap->anchor()));
    dynamic->SetAlignment(anchor.find("center") != std::string::npos ? TextAlignment::Center
                          : anchor.find("left") != std::string::npos ? TextAlignment::Left
                                                                     : TextAlignment::Right);
    dynamic->SetText(bitmap->text());
    lastText = bitmap->text();
    tm = dynamic;
    TextWidthLimiter* limit = gameObject()->AddComponent<TextWidthLimiter>();
    const float wrap = bitmap->wordWrapWidth();
    // No wrapping stays 0, while a real width is raised to at least 170: 120 becomes 170 and 300
    // stays 300.
    limit->myWidth = wrap <= 0 ? 0 : std::max(wrap, 170.0f);
    limiter = limit;
    UpdateColor();
}

void LocalizedTextMesh::UnFallback() {
    TextMesh* dynamic = tm.Get();
    // The text is copied out before its owner is destroyed. Clearing both handles afterwards lets
    // a later Fallback build anew.
    const std::string text = dynamic != nullptr ? dynamic->text() : lastText;
    if (dynamic != nullptr) Object::DestroyImmediate(dynamic);
    if (TextWidthLimiter* limit = limiter.Get()) Object::DestroyImmediate(limit);
    tm.Reset();
    limiter.Reset();
    if (TextMesh* bitmap = tktm.Get()) {
        bitmap->SetEnabled(true);
        bitmap->SetText(text);
    }
}

void LocalizedTextMesh::Update() {
    TextMesh* dynamic = tm.Get();
    TextMesh* bitmap = tktm.Get();
    // lastText holds the last bitmap text copied across, so the dynamic text is set only when the
    // game has written something different.
    if (dynamic == nullptr || bitmap == nullptr || bitmap->text() == lastText) return;
    lastText = bitmap->text();
    dynamic->SetText(lastText);
}

void LocalizedTextMesh::UpdateColor() {
    TextMesh* dynamic = tm.Get();
    TextMesh* bitmap = tktm.Get();
    if (dynamic == nullptr || bitmap == nullptr) return;
    if (auto* custom = gameObject()->GetComponent<CustomColorIfForeign>()) {
        // The dynamic text's own colour is saved first, as the next line overwrites it. A custom
        // colour takes precedence over the bitmap's.
        custom->initialColor = dynamic->color();
        dynamic->SetColor(custom->color);
        return;
    }
    const std::string font = Lower(bitmap->font());
    // Only fonts with one of these words in their name pass their colour on; with others the
    // dynamic text keeps the colour it was created with.
    if (font.find("basic") != std::string::npos || font.find("sauceu") != std::string::npos)
        dynamic->SetColor(bitmap->color());
}

// ---- SetTermIfMobile ----------------------------------------------------------------------

const StructFields& FieldsOf(const SetTermIfMobile*) {
    // Function-local statics are built on the first call, so the tables are ready even when the
    // header's registration asks for them during static initialisation.
    static const std::vector<FieldInfo> rows = {Field("newTerm", &SetTermIfMobile::newTerm)};
    static const StructFields fields = StructFields::Of<SetTermIfMobile>("SetTermIfMobile", rows);
    return fields;
}

void SetTermIfMobile::Start() {
    if (!Device::isMobile()) return;
    if (TextMesh* text = gameObject()->GetComponent<TextMesh>())
        text->SetText(Localization::Translate(newTerm));
}
