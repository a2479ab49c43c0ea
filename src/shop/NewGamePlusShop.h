#pragma once

// The time-travel shop. So far it holds the count the candy gauge keeps in step with it.
class NewGamePlusShop {
  public:
    // Candies still to fly into the page at the start of a visit.
    static inline int numFreeCandies = 0;
};
