/*
 * Checks the defaults of Settings and that its saved text holds just the type tag and the members
 * that differ from them.
 */
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "framework/SaveText.h"

namespace {

TEST(SettingsTest, NewSettingsWantNotificationsAndNoChosenLanguage) {
    const Settings settings;
    EXPECT_EQ(settings.language, -1);
    EXPECT_EQ(settings.quality, 5);
    EXPECT_TRUE(settings.pushNotifications);
    EXPECT_EQ(SaveText::Write(settings), "{\"___i\":\"Settings\"}");
}

TEST(SettingsTest, TextCarriesOnlyTheChangedMembers) {
    Settings settings;
    settings.BGMVol = 0.5f;
    settings.language = 2;
    EXPECT_EQ(SaveText::Write(settings), "{\"___i\":\"Settings\",\"BGMVol\":0.50000000,\"language\":2}");
    // Members are written in a fixed order, not the order of assignment: SFXVol is set last yet
    // comes out before language.
    settings.pushNotifications = false;
    settings.SFXVol = 1.0f;
    EXPECT_EQ(SaveText::Write(settings),
              "{\"___i\":\"Settings\",\"BGMVol\":0.50000000,\"SFXVol\":1.00000000,\"language\":2,"
              "\"pushNotifications\":false}");
}

}  // namespace
