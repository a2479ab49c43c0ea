#pragma once

#include <string>
#include <vector>

// The flash sale: the wall clock decides when a sale may start and when it runs out; this
// picks the offer, keeps the sale history and ends the sale.
class FlashSale {
  public:
    FlashSale() = delete;

    // Offer ids collected by the last pick.
    static inline std::vector<std::string> allSales;
    // The store's all-in-one offer, which is never put on sale (store data).
    static inline std::string allInOneOfferId = "allInOne";

    // Starts a pick: the store page is made ready, and two Update passes later the offer is chosen.
    static void DecideForADiscount();
    static void checkSale();
    // Ends the sale at the start of the next play session.
    static void FinishSale();
    // Ends the sale now.
    static void FinishSaleForReal();
};
