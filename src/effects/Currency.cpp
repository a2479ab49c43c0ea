#include "effects/Currency.h"

#include "hero/MainChar.h"

void Currency::falseFinish() {
    if (pts > 0.01f) {
        if (MainChar* hero = MainChar::instance.Get()) hero->onCurrencyAtChar(pts);
    }
    pts = 0.0f;
}
