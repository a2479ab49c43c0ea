#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "entities/BasicSimpleEntity.h"

// The rocket special's catch counter: a cash bag showing the tomatoes eaten, which pays one bag
// of the walking cash gummy's worth for every five counted, one every 15 ticks, 30 ticks after
// it pops.
class TomatoCounter : public BasicSimpleEntity {
  public:
    void Set(int num);
    int count() const { return count_; }
    // Bags it will pay.
    int bags() const { return count_ / 5; }

    std::string TypeName() const override { return "TomatoCounter"; }

  private:
    void PayOne(int left);
    int count_ = 0;
};

const StructFields& FieldsOf(const TomatoCounter*);
inline const bool kTomatoCounterComponentType =
    ComponentTypes::Register<TomatoCounter>(FieldsOf(static_cast<const TomatoCounter*>(nullptr)));
