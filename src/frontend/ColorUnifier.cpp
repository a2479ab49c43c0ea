/*
 * Keeps the colour and writes it to every sprite the child search returns.
 */
#include "frontend/ColorUnifier.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"

void ColorUnifier::SetColor(Color color) {
    color_ = color;
    for (Sprite* sprite : gameObject()->GetComponentsInChildren<Sprite>(true)) sprite->SetColor(color);
}
