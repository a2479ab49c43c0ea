#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CataloguePaths.h"
#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/TemplateFiles.h"

// A start-up that can walk the whole template catalogue.
class CatalogueFixture : public StartUpFixture {
  public:
    static constexpr int kCatalogueSlices = 8;

  protected:
    // Builds every file of the catalogue, each on a fresh start-up so no instance sees another's
    // leftovers and every missing piece is warned of again, and hands `check` the instance with
    // the log captured since the start-up: check(GameObject*, LogCapture&). A fatal failure in
    // `check` ends the walk, as it would end a loop.
    //
    // Building every file is the slowest walk of the suite (minutes under the sanitizers), so a
    // walk takes one slice of the catalogue: the files whose place in it is `slice` modulo
    // kCatalogueSlices. The slices run as tests of their own, side by side.
    template <class Check>
    void ForEveryTemplateBuiltAfresh(int slice, Check check) {
        const std::vector<std::string> paths = CataloguePaths();
        ASSERT_GE(paths.size(), static_cast<size_t>(kCatalogueSlices))
            << "no template files under " << TemplateFiles::root();
        for (size_t i = static_cast<size_t>(slice); i < paths.size(); i += kCatalogueSlices) {
            const std::string& path = paths[i];
            SCOPED_TRACE(path);
            TearDown();
            SetUp();
            ForgetMissingPieces();
            LogCapture log;
            const Template* t = Templates::Load(path);
            ASSERT_NE(t, nullptr);
            GameObject* instance = t->build();
            ASSERT_NE(instance, nullptr);
            check(instance, log);
            if (::testing::Test::HasFatalFailure()) break;
        }
        ForgetMissingPieces();
    }
};
