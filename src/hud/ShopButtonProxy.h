#pragma once

// A card of the upgrade grid that mirrors a shop item. So far only the flag the publisher
// button reads: the hidden developer sequence of card selections has been entered in full.
class ShopButtonProxy {
  public:
    // Not saved: every launch starts without it.
    static inline bool cheatUnlocked = false;
};
