/*
 * Looks up pieces by name from a component in a small tree, card(Clone) with face below it and
 * title below that, and counts the warnings. A miss is remembered so that it is reported once,
 * which is why the fixture forgets them before and after each test: a miss in one would otherwise
 * silence the same miss in another.
 */
#include "engine/Pieces.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"

namespace {

class Looker : public Component {};

class PiecesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ForgetMissingPieces();
        top = GameObject::Create("card(Clone)");
        GameObject* face = GameObject::Create("face");
        face->transform().SetParent(&top->transform(), false);
        GameObject* title = GameObject::Create("title");
        title->transform().SetParent(&face->transform(), false);
        title->AddComponent<TextMesh>();
        // The looker sits on face, so the search for "title" starts there and not at the top.
        looker = face->AddComponent<Looker>();
    }
    void TearDown() override {
        ForgetMissingPieces();
        EngineFixture::TearDown();
    }

    static int Misses(const LogCapture& log) {
        int misses = 0;
        for (const LogLine& line : log.Lines())
            if (line.text.starts_with(kMissingPieceWarning)) ++misses;
        return misses;
    }

    GameObject* top = nullptr;
    Looker* looker = nullptr;
};

TEST_F(PiecesTest, APieceThatIsThereIsFoundWithoutAWord) {
    LogCapture log;
    EXPECT_NE(FindPiece(*looker, "title"), nullptr);
    EXPECT_NE(FindPieceComponent<TextMesh>(*looker, "title"), nullptr);
    EXPECT_EQ(Misses(log), 0);
}

TEST_F(PiecesTest, AMissingRequiredPieceIsReportedOnceNamingTheTemplateAndThePiece) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FindPiece(*looker, "price"), nullptr);
    ASSERT_EQ(Misses(log), 1);
    const std::string& line = log.Lines().front().text;
    // The template's name is that of the topmost object without "(Clone)", while the path in the
    // same line keeps the full name.
    EXPECT_NE(line.find("template card:"), std::string::npos) << line;
    EXPECT_NE(line.find("\"price\""), std::string::npos) << line;
    EXPECT_NE(line.find("card(Clone)/face"), std::string::npos) << line;
}

TEST_F(PiecesTest, AMissingComponentOnAPieceIsAMissAndOptionalPiecesAreNot) {
    LogCapture log;
    EXPECT_EQ(FindPiece(*looker, "badge", Piece::Optional), nullptr);
    EXPECT_EQ(FindPieceComponent<TextMesh>(*looker, "", Piece::Optional), nullptr);
    EXPECT_EQ(Misses(log), 0);
    // The optional miss above does not use up the one report: the same lookup, now required, is
    // still logged.
    EXPECT_EQ(FindPieceComponent<TextMesh>(*looker, ""), nullptr);
    EXPECT_EQ(Misses(log), 1);
}

}  // namespace
