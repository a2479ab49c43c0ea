#pragma once

#include <map>
#include <string>
#include <string_view>

class GameObject;

// What a session holds at one moment, by name: the objects in play by the names of the object
// at the top of their tree and of the one below it ("GameIstantiated/PricklyCash"), the bus's
// active listeners by event and the scheduler's live tasks by tag. What waits parked in the
// pools, and the listeners it keeps, is left out. Two censuses a few hundred runs apart show
// what a long session keeps piling up.
struct Census {
    std::map<std::string, int> objects;
    std::map<std::string, int> listeners;
    std::map<std::string, int> tasks;
    // The objects in play and the active listeners that belong to a UI page (its tree, and the
    // listeners of its tree's components), by the page's name, with " (not shown yet)" after it
    // until the page is first shown. A page is built, or its pieces wake, the first time it is
    // shown, so a page met late in a session adds all of these at once, and for good.
    static constexpr std::string_view kNotShownYet = " (not shown yet)";
    std::map<std::string, int> pageObjects;
    std::map<std::string, int> pageListeners;
    // Parked instances their pool no longer holds, by name: the pool makes a new one each time
    // instead, so these pile up unseen among the parked ones.
    std::map<std::string, int> lostFromPools;

    static Census Take();

    // The object at the top of `object`'s tree when that tree is in play; null when it waits
    // parked in the pools.
    static const GameObject* PlayRoot(const GameObject& object);

    // The total of one of the tallies.
    static int Sum(const std::map<std::string, int>& byName);

    // What rose from `before` to this one, the largest rises first ("objects fireworkAlone
    // +12"), at most `most` of them, comma-separated; empty when nothing rose.
    std::string RisesSince(const Census& before, int most = 8) const;
};
