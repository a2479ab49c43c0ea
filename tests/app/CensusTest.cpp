#include <gtest/gtest.h>

#include "Census.h"
#include "EngineFixture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Caller.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"
#include "ui/UIPage.h"

namespace {
class Hearer : public Component {
  public:
    void Hear() {}
    void ListenTo(Caller& bus) { listen_ = bus.Listen("tick", Bind<&Hearer::Hear>(this)); }

  private:
    Connection listen_;
};

using CensusTest = EngineFixture;

// A parked instance keeps its listeners, so a pool that grows would read as listeners piling
// up; once the instance is back in play its listeners count again.
TEST_F(CensusTest, ListenersOfParkedObjectsAreLeftOut) {
    Caller bus;
    bus.Listen("tick", [] {});  // a bare callable has no owner and always counts
    GameObject* root = GameObject::Create("door");
    GameObject* child = GameObject::Create("cake");
    child->transform().SetParent(&root->transform());
    child->AddComponent<Hearer>()->ListenTo(bus);
    root->AddComponent<Hearer>()->ListenTo(bus);

    Census census = Census::Take();
    EXPECT_EQ(census.listeners["tick"], 3);
    EXPECT_EQ(census.objects["door"], 1);
    EXPECT_EQ(census.objects["door/cake"], 1);

    root->transform().SetParent(&PoolContainers::pooledGOs()->transform());
    census = Census::Take();
    EXPECT_EQ(census.listeners["tick"], 1);
    EXPECT_EQ(census.objects.count("door"), 0U);
    EXPECT_EQ(census.objects.count("door/cake"), 0U);
    EXPECT_EQ(Caller::ActiveSignals(), 3);  // the bus itself still holds them all

    root->transform().SetParent(&PoolContainers::gameIstantiated()->transform());
    census = Census::Take();
    EXPECT_EQ(census.listeners["tick"], 3);
    EXPECT_EQ(census.objects["GameIstantiated/door"], 2) << "a live instance is named by what it is";
}

// An instance parked by hand, past its pool, is never handed out again: the pool makes a new one
// each time, so it piles up among the parked ones, where nothing else counts it.
TEST_F(CensusTest, AParkedInstanceItsPoolNoLongerHoldsIsNamed) {
    GameObject* kept = GameObject::Create("gummy");
    kept->AddComponent<Puppet>()->Pool();
    GameObject* lost = GameObject::Create("gummy");
    lost->AddComponent<Puppet>();
    lost->transform().SetParent(&PoolContainers::pooledGOs()->transform());

    const Census census = Census::Take();
    EXPECT_EQ(census.lostFromPools.at("gummy"), 1);
    EXPECT_EQ(census.lostFromPools.size(), 1U);
    EXPECT_EQ(census.objects.count("gummy"), 0U) << "both are parked";
}

// A page built at boot and first shown many runs later wakes pieces then (a popup's button starts
// listening): tallied apart until its first showing, that is a page first seen, not a rise.
TEST_F(CensusTest, APageIsTalliedApartUntilItIsFirstShown) {
    Caller bus;
    GameObject* pop = GameObject::Create("pop_tuto");
    auto* page = pop->AddComponent<UIPage>();
    GameObject* button = GameObject::Create("ok");
    button->transform().SetParent(&pop->transform());
    button->AddComponent<Hearer>()->ListenTo(bus);

    Census census = Census::Take();
    EXPECT_EQ(census.pageObjects["pop_tuto (not shown yet)"], 2);
    EXPECT_EQ(census.pageListeners["pop_tuto (not shown yet)"], 2) << "the page's own and its button's";
    EXPECT_EQ(census.pageObjects.count("pop_tuto"), 0U);

    page->Show(true);
    page->Hide(true);
    census = Census::Take();
    EXPECT_EQ(census.pageObjects["pop_tuto"], 2) << "hidden again, it stays a page once shown";
    EXPECT_EQ(census.pageListeners["pop_tuto"], 2);
    EXPECT_EQ(census.pageObjects.count("pop_tuto (not shown yet)"), 0U);
}
}  // namespace
