#include <gtest/gtest.h>

#include <algorithm>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "platform/RecordingDeviceContext.h"
#include "support/ProbeBlocks.h"

namespace {

using documenttest::CallLog;
using documenttest::ProbeTable;
using documenttest::ProbeText;

// [t0, T1, t2, T3, t4] of probe blocks, 30 pixels high each unless a test says otherwise.
class GeometryTest : public testing::Test {
protected:
    void SetUp() override {
        layout_.Clear();
        for (int i = 0; i < 5; ++i) {
            const std::string name = (i % 2 ? "T" : "t") + std::to_string(i);
            if (i % 2) {
                auto table = std::make_unique<ProbeTable>(&layout_, name, &log_);
                blocks_.push_back(table.get());
                layout_.PushElement(std::move(table));
            } else {
                auto text = std::make_unique<ProbeText>(&layout_, name, &log_);
                blocks_.push_back(text.get());
                layout_.PushElement(std::move(text));
            }
        }
    }
    void SetHeight(int i, int h) {
        if (i % 2) {
            static_cast<ProbeTable*>(blocks_[static_cast<size_t>(i)])->laidOutHeight = h;
        } else {
            static_cast<ProbeText*>(blocks_[static_cast<size_t>(i)])->laidOutHeight = h;
        }
    }
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& call : log_) {
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        }
        return out;
    }

    Editor::Layout layout_{nullptr, nullptr, 0, 0};
    CallLog log_;
    std::vector<Editor::LayoutElement*> blocks_;
    RecordingDeviceContext dc_;
};

TEST(LayoutUnitsTest, UnitsAndPixels) {
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    EXPECT_EQ(layout.UnitsToPixels(1000), 38);
    int units = 0;
    layout.PixelsToUnits(38, &units);
    EXPECT_EQ(units, 988);
}

TEST_F(GeometryTest, WidthScalesTextsAndWithAllTablesToo) {
    layout_.SetWidth(10000, 1);  // every block had 0: all take the width
    blocks_[1]->SetWidth(5000);
    layout_.SetWidth(15000, 0);
    EXPECT_EQ(blocks_[0]->GetWidth(), 15000);
    EXPECT_EQ(blocks_[1]->GetWidth(), 5000);
    layout_.SetWidth(22500, 1);
    EXPECT_EQ(blocks_[1]->GetWidth(), 7500);
}

TEST_F(GeometryTest, PageMetricsThatCouldStallAPageWalkAreRefused) {
    ASSERT_TRUE(layout_.SetPageMetrics(1000, 30, 100, 100));
    const int refused[][4] = {
        {0, 30, 0, 0}, {-20, 30, 0, 0}, {1000, -1, 0, 0}, {1000, 30, -5, 0}, {1000, 30, 500, 500}};
    for (const auto& m : refused) {
        EXPECT_FALSE(layout_.SetPageMetrics(m[0], m[1], m[2], m[3])) << m[0] << " " << m[1];
    }
    int h = 0, gap = 0, top = 0, bottom = 0;
    layout_.GetPageMetrics(&h, &gap, &top, &bottom);
    EXPECT_EQ(h, 1000);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(layout_.PageOfY(1029), 0);
    EXPECT_EQ(layout_.PageOfY(1030), 1);
}

TEST_F(GeometryTest, RecalcStacksTheBlocksAndListsTablesCrossingAPage) {
    layout_.SetPageMetrics(100, 10, 0, 0);
    SetHeight(1, 40);  // T1 from 30 to 70: page 0
    SetHeight(3, 80);  // T3 from 100 to 180: pages 0 and 1
    layout_.Recalc(&dc_, 0, 0, 0);
    EXPECT_EQ(layout_.GetHeight(), 30 + 40 + 30 + 80 + 30);
    EXPECT_EQ(blocks_[3]->GetY(), 100);
    EXPECT_EQ(layout_.GetTables().size(), 2u);
    ASSERT_EQ(layout_.GetPageCrossingTables().size(), 1u);
    EXPECT_EQ(static_cast<Editor::LayoutElement*>(layout_.GetPageCrossingTables()[0]), blocks_[3]);
    EXPECT_EQ(layout_.GetTotalHeight(0), layout_.GetHeight());

    // An edit invalidates the lists; once a table is deleted, the lists handed out no longer
    // name it, with or without a layout pass in between.
    layout_.RunTableCommand(6, nullptr);
    EXPECT_FALSE(layout_.AreTableListsValid());
    EXPECT_EQ(layout_.GetTables().size(), 2u);
    const Editor::LayoutElement* first = blocks_[1];
    layout_.RemoveElement(3);
    ASSERT_EQ(layout_.GetTables().size(), 1u);
    EXPECT_EQ(static_cast<const Editor::LayoutElement*>(layout_.GetTables()[0]), first);
    EXPECT_TRUE(layout_.GetPageCrossingTables().empty());
}

TEST_F(GeometryTest, DrawGivesEachBlockItsSelectionPartAndResumes) {
    layout_.Recalc(&dc_, 0, 0, 0);
    layout_.SetCaretElement(3);
    layout_.SetAnchor(1);
    Editor::Layout::DrawProgress progress;
    EXPECT_EQ(layout_.Draw(&dc_, 0, 0, 1000, 1000, 1, 0, 0, &progress, 0, nullptr), 1);
    EXPECT_EQ(Calls("Draw"), (std::vector<std::string>{"Draw1@t0", "Draw5@T1", "Draw2@t2",
                                                       "Draw4c@T3", "Draw1@t4"}));

    // A block that runs out of budget stops the pass; the next pass resumes at that block.
    log_.clear();
    static_cast<ProbeText*>(blocks_[2])->stopOnce = true;
    progress = {};
    EXPECT_EQ(layout_.Draw(&dc_, 0, 0, 1000, 1000, 0, 0, 1, &progress, 0, nullptr), 0);
    EXPECT_EQ(progress.index, 2);
    EXPECT_NE(progress.state, nullptr);
    EXPECT_EQ(layout_.Draw(&dc_, 0, 60, 1000, 1000, 0, 0, 1, &progress, 0, nullptr), 1);
    EXPECT_EQ(Calls("Draw"), (std::vector<std::string>{"Draw1@t0", "Draw1@T1", "Draw1@t2",
                                                       "Draw1@t2", "Draw1@T3", "Draw1@t4"}));

    // Drawing stops at the limit; blocks above the area are passed over.
    log_.clear();
    progress = {};
    layout_.Draw(&dc_, 0, -50, 1000, 20, 0, 0, 1, &progress, 0, nullptr);
    EXPECT_EQ(Calls("Draw"), (std::vector<std::string>{"Draw1@T1", "Draw1@t2"}));
}

TEST_F(GeometryTest, HitTestFindsTheBlockUnderThePoint) {
    layout_.Recalc(&dc_, 0, 10, 0);
    layout_.HitTest(&dc_, 5, 75, 0, 0, nullptr);
    EXPECT_EQ(layout_.GetCaretElement(), 2);
    EXPECT_EQ(Calls("HitTest").back(), "HitTest5,75@t2");
    EXPECT_TRUE(layout_.IsHitPending());

    layout_.HitTest(&dc_, 5, 999, 0, 0, nullptr);  // below every block: the last one
    EXPECT_EQ(layout_.GetCaretElement(), 4);

    log_.clear();
    layout_.HitTest(&dc_, 5, 3, 0, 0, nullptr);  // above the layout: only the hit is kept
    EXPECT_TRUE(Calls("HitTest").empty());
    EXPECT_EQ(layout_.GetCaretElement(), 4);

    layout_.HitTest(&dc_, 5, 15, 1, 0, nullptr);  // a drag back to the first block
    EXPECT_EQ(layout_.GetCaretElement(), 0);
    EXPECT_EQ(layout_.GetAnchorElement(), 4);
}

TEST_F(GeometryTest, PageMovesHitAtTheCaretOffsetByAPage) {
    layout_.SetPageMetrics(100, 10, 0, 0);
    layout_.Recalc(&dc_, 0, 0, 0);
    layout_.SetCaretElement(2);
    static_cast<ProbeText*>(blocks_[2])->caretY = 70;
    layout_.PageDown(&dc_, 60, 0, 0);
    EXPECT_EQ(Calls("HitTest").back(), "HitTest0,130@t4");
    static_cast<ProbeText*>(blocks_[4])->caretY = 130;
    layout_.PageUp(&dc_, 500, 0, 0);  // not above the layout's top
    EXPECT_EQ(Calls("HitTest").back(), "HitTest0,0@t0");
    layout_.PageDown(&dc_, 5000, 0, 0);  // not below its bottom
    EXPECT_EQ(Calls("HitTest").back(), "HitTest0,150@t4");

    // A page beyond the last one goes to the end of the last line.
    layout_.MoveCaretToPage(&dc_, 7, 0);
    EXPECT_EQ(layout_.GetCaretElement(), 4);
    EXPECT_EQ(Calls("HitTest").back(), "HitTest1,771@t4");
}

TEST_F(GeometryTest, PageBodyTopOfAFollowingPage) {
    layout_.SetPageMetrics(100, 10, 5, 5);
    SetHeight(2, 100);
    layout_.Recalc(&dc_, 0, 0, 0);  // t2 at 60
    // Page 0's body ends at 90; page 1's body top is 90 + 5 + 10 + 5 = 110, page 2's 220.
    EXPECT_EQ(blocks_[2]->GetPageBodyTop(0), 60);
    EXPECT_EQ(blocks_[2]->GetPageBodyTop(1), 110);
    EXPECT_EQ(blocks_[2]->GetPageBodyTop(2), 220);

    // A block far down the document, and one that starts where a page's body ends, which
    // belongs to the next page; the layout's origin scrolled above the view.
    SetHeight(1, 1000 * 110);
    layout_.Recalc(&dc_, 0, -500, 0);  // t2 at 110,030 - 500 on page 1000, whose body ends at
                                       // 110,090 - 500
    EXPECT_EQ(blocks_[2]->GetPageBodyTop(1), 110090 - 500 + 20);
    EXPECT_EQ(blocks_[2]->GetPageBodyTop(3), 110090 - 500 + 20 + 2 * 110);
    SetHeight(1, 1000 * 110 + 60);
    layout_.Recalc(&dc_, 0, -500, 0);  // t2 at 110,090 - 500: on page 1001
    EXPECT_EQ(blocks_[2]->GetPageBodyTop(1), 110090 - 500 + 110 + 20);
}

}  // namespace
