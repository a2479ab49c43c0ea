/*
 * Scrolls a content object inside a box by dragging, gliding or jumping to a percentage. Enabling
 * measures the box and the content, then starts the glide; a press adds a drag update, and the
 * release ends it and installs the glide again. Drag and glide share delta, so the speed of the
 * last drag carries into the glide. The content's bounds are measured on enabling and afterwards
 * only shifted, so code that moves the content must shift contentBounds by the same amount.
 */
#include "shop/ScrollFullPage.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

// Tags are per scroller, so two pages can glide at once.
std::string ScrollFullPage::Tag(const char* what) const {
    // In slot 7, "MouseUpdate" becomes "MouseUpdate#7".
    return std::string(what) + "#" + std::to_string(id().slot);
}

void ScrollFullPage::CancelUpdate(const char* what) const {
    if (Puppet* puppet = PuppetMaster::GetStaticPuppet(GameState::Generic)) puppet->CancelUpdate(Tag(what));
}

// The order matters: the content returns to its origin before it is measured, and the box is
// measured first because RefreshContent uses it for the end positions.
void ScrollFullPage::OnEnable() {
    UIButton::OnEnable();
    if (GameObject* content = scrollContent.Get()) content->transform().SetLocalPosition({0, 0, 0});
    RefreshScrollRect();
    RefreshContent();
    DetermineOrientation();
    InstallGlide();
}

void ScrollFullPage::OnDisable() {
    // The updates run on a shared puppet, not on this component, so they have to be cancelled by
    // tag here.
    CancelUpdate("MouseUpdate");
    CancelUpdate("selectedScrollUpdate");
    UIButton::OnDisable();
}

void ScrollFullPage::InstallGlide() {
    Handle<ScrollFullPage> self(this);
    PuppetMaster::SetUpdate(
        [self] {
            if (ScrollFullPage* page = self.Get()) page->ResetIfMust();
        },
        Tag("MouseUpdate"), GameState::Generic);
}

void ScrollFullPage::DetermineOrientation() {
    horizontal = false;
    vertical = true;
}

void ScrollFullPage::RefreshScrollRect() {
    const BoxCollider2D* box = gameObject()->GetComponent<BoxCollider2D>();
    if (box == nullptr) return;
    const Vector3 scale = transform().lossyScale();
    scrollRectBounds.center = {box->offset.x, box->offset.y, 0.0f};
    // Extents are half sizes: a box 200 wide at scale 0.5 gives 50. The absolute value keeps a
    // mirrored scale from making them negative.
    scrollRectBounds.extents = {box->size.x * 0.5f * std::abs(scale.x),
                                box->size.y * 0.5f * std::abs(scale.y), 0.0f};
}

Vector3 ScrollFullPage::LocalPositionOfContent() const {
    const GameObject* content = scrollContent.Get();
    return content == nullptr ? Vector3{}
                              : transform().InverseTransformPoint(content->transform().position());
}

void ScrollFullPage::RefreshContent() {
    GameObject* content = scrollContent.Get();
    if (content == nullptr) return;
    // The limits start inverted so that the first renderer replaces all four of them.
    Vector3 low{1000000.0f, 1000000.0f, 0.0f};
    Vector3 high{-1000000.0f, -1000000.0f, 0.0f};
    for (Renderer* r : content->GetComponentsInChildren<Renderer>(true)) {
        const Bounds b = r->bounds();
        low.x = std::min(low.x, b.min().x);
        low.y = std::min(low.y, b.min().y);
        high.x = std::max(high.x, b.max().x);
        high.y = std::max(high.y, b.max().y);
    }
    const Vector3 middle{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, 0.0f};
    contentBounds.center = transform().InverseTransformPoint(middle);
    contentBounds.center.z = 0.0f;
    contentBounds.extents = {(high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, 0.0f};
    const Vector3 p = LocalPositionOfContent();
    const Vector3 c = contentBounds.center;
    const Vector3 e = contentBounds.extents;
    const Vector3 w = scrollRectBounds.center;
    const Vector3 h = scrollRectBounds.extents;
    // Where the content's low edge meets the box's low edge. With p at 0, content from -500 to 100
    // and a box from -100 to 100, this is 0 + 500 - 100 = 400.
    contentMinPosition = p - (c - e) + (w - h);
    contentMaxPosition = p + (c + e) - (w + h);
    // The same for the high edges, used for horizontal jumps: with p at 0, content from 0 to 600
    // and that box, it is 0 - 600 + 100 = -500.
    contentMaxPositionX = p - (c + e) + (w + h);
}

void ScrollFullPage::MoveContent(Vector3 by) {
    GameObject* content = scrollContent.Get();
    if (content == nullptr) return;
    content->transform().Translate(by, Transform::Space::Self);
    // Shifting the stored bounds along with the object saves measuring every renderer on each
    // move.
    contentBounds.center = contentBounds.center + by;
}

void ScrollFullPage::UpdateScrollableAreaWithDelta() {
    // A closed axis is cleared in delta itself, so it cannot build up speed for the glide: with
    // only vertical open, a pointer move of (12, 30) scrolls by (0, 30).
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    MoveContent({delta.x, delta.y, 0.0f});
}

void ScrollFullPage::KeepWithinBounds(float lerp) {
    const Vector3 c = contentBounds.center;
    const Vector3 e = contentBounds.extents;
    const Vector3 w = scrollRectBounds.center;
    const Vector3 h = scrollRectBounds.extents;
    // Gives the distance back to the edge, or 0 when the box is covered, and halves the speed
    // while past an edge. For a box from -100 to 100 and content from -80 to 520 it gives -20, of
    // which a lerp of 0.15 moves -3 in this pass.
    auto overshoot = [](float cc, float ee, float ww, float hh, float& d) {
        if (cc - ee > ww - hh) {
            d *= 0.5f;
            return (ww - hh) - (cc - ee);
        }
        if (cc + ee < ww + hh) {
            d *= 0.5f;
            return (ww + hh) - (cc + ee);
        }
        return 0.0f;
    };
    const float ox = overshoot(c.x, e.x, w.x, h.x, delta.x);
    const float oy = overshoot(c.y, e.y, w.y, h.y, delta.y);
    Vector3 move;
    if (horizontal) {
        move.x = ox * lerp;
    } else {
        delta.x = 0.0f;
    }
    if (vertical) {
        move.y = oy * lerp;
    } else {
        delta.y = 0.0f;
    }
    MoveContent(move);
}

bool ScrollFullPage::Select(bool instant) {
    if (!horizontal && !vertical) return false;
    if (!UIButton::Select(instant)) return false;
    // Set before the drag starts, so the first delta counts from the press and the content does
    // not jump.
    lastMousePosition = Input::mousePosition();
    // The drag: every Update pass while the pointer is held, until its release.
    Handle<ScrollFullPage> self(this);
    PuppetMaster::SetUpdate(
        [self] {
            ScrollFullPage* page = self.Get();
            if (page == nullptr) return;
            // The release is noticed by polling the button on each pass, so it ends the drag
            // wherever the pointer is.
            if (Input::GetMouseButton(0)) {
                page->SelectedUpdate();
            } else {
                page->UnSelectOnMouseUp();
            }
        },
        Tag("selectedScrollUpdate"), GameState::Generic);
    return true;
}

void ScrollFullPage::EnterScrollMode() {
    lastMousePosition = Input::mousePosition();
}

void ScrollFullPage::SelectedUpdate() {
    MouseUpdate();
}

void ScrollFullPage::MouseUpdate() {
    const Vector3 pointer = Input::mousePosition();
    delta = {pointer.x - lastMousePosition.x, pointer.y - lastMousePosition.y};
    UpdateScrollableAreaWithDelta();
    lastMousePosition = pointer;
    // The pull is weaker than the glide's 0.15, so a held pointer can drag the content some way
    // past an edge and the glide then brings it back.
    KeepWithinBounds(0.05f);
}

void ScrollFullPage::UnSelectOnMouseUp() {
    CancelUpdate("selectedScrollUpdate");
    gameObject()->SendMessage("OnUnSelect", false);
    // delta still holds the last drag step, and the glide starts from it.
    InstallGlide();
}

void ScrollFullPage::ResetIfMust() {
    const Vector3 before = contentBounds.center;
    UpdateScrollableAreaWithDelta();
    // Each pass keeps nine tenths of the speed: 10, then 9, then 8.1.
    delta = {delta.x * 0.9f, delta.y * 0.9f};
    KeepWithinBounds(0.15f);
    const Vector3 moved = contentBounds.center - before;
    // Compares the squared length, so the glide ends once a pass moves the content less than one
    // unit, with scrolling and edge pull counted together. Content already at rest ends it on the
    // first pass.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < 1.0f) CancelUpdate("MouseUpdate");
}

void ScrollFullPage::ScrollTo(float percent, bool horizontally) {
    GameObject* content = scrollContent.Get();
    if (content == nullptr) return;
    percent = std::clamp(percent, 0.0f, 1.0f);
    Vector3 at = content->transform().localPosition();
    const Vector3 was = at;
    if (horizontally) {
        at.x = contentMinPosition.x + percent * (contentMaxPositionX.x - contentMinPosition.x);
    } else {
        // The percentage runs from the minimum to the maximum position: with 400 and 0, a percent
        // of 0.25 gives 300.
        at.y = contentMinPosition.y + percent * (contentMaxPosition.y - contentMinPosition.y);
    }
    content->transform().SetLocalPosition(at);
    // SetLocalPosition bypasses MoveContent, so the stored bounds are shifted by hand; otherwise
    // the next edge check would use the old place.
    contentBounds.center = contentBounds.center + (at - was);
}

const StructFields& FieldsOf(const ScrollFullPage*) {
    // Only the content is set from data; the bounds and end positions are worked out on enabling.
    static const std::vector<FieldInfo> rows = {
        Reference("scrollContent", &ScrollFullPage::scrollContent),
    };
    static const StructFields fields = StructFields::Of<ScrollFullPage>("ScrollFullPage", rows);
    return fields;
}
