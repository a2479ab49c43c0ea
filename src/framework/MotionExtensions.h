#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

class ClippedSprite;
class GlobalClock;
class Sprite;
class TextMesh;

// Tweens of the 2D kit's properties, of a tween's own time scale and of the global clock's
// scale. Each reads its start when the tween starts and writes at every step; the tween is
// linked to its target (it dies with it) and is returned for the caller to configure. A
// missing target gives an inactive tween. Other folders add overloads for their own types.
namespace MotionExtensions {

Tween DOTimeScale(Tween target, float endValue, float duration);
Tween DOTimeScale(GlobalClock* target, float endValue, float duration);

Tween DOSpriteScale(Sprite* target, Vector3 endValue, float duration);
Tween DOScale(TextMesh* target, Vector3 endValue, float duration);

Tween DOSpriteColor(Sprite* target, Color endValue, float duration);
Tween DOSpriteColor(TextMesh* target, Color endValue, float duration);
Tween DOSpriteColor(ClippedSprite* target, Color endValue, float duration);
Tween DOColor(Sprite* target, Color endValue, float duration);

// One edge of the clip rectangle; the other coordinate of that corner is read afresh at
// every step, so another tween may move it meanwhile.
Tween DOClipRight(ClippedSprite* target, float endValue, float duration);
Tween DOClipTop(ClippedSprite* target, float endValue, float duration);
Tween DOClipBottom(ClippedSprite* target, float endValue, float duration);

}  // namespace MotionExtensions
