// Screen points by alignment on a window wider than 2:3.
#include <gtest/gtest.h>

#include "Core/GTools.h"
#include "Core/QivLayout.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 3:4 window: design size 720 x 960, scales 9/8 and 1.
        eng::NullGLView* view = eng::NullGLView::create(720, 960);
        // Design size and window size are equal, so the view itself adds no scaling and the
        // expected points can be written in window units.
        view->setDesignResolutionSize(720, 960, eng::ResolutionPolicy::EXACT_FIT);
        eng::Director::getInstance()->setOpenGLView(view);
        // Zero marks the scales as not yet computed. They are globals, so without this reset the
        // first getter would return values left by an earlier test.
        QIV_SCALE_X = QIV_SCALE_Y = 0;
    }
    void TearDown() override {
        QIV_SCALE_X = QIV_SCALE_Y = 0;
        eng::Director::reset();
    }
};

TEST_F(LayoutTest, ScalesAreComputedOnFirstUse) {
    // The reference size is 640 x 960, so x gives 720 / 640 = 9/8 and y gives 960 / 960 = 1.
    EXPECT_FLOAT_EQ(QivLayout::QivGetScaleX(), 9.0f / 8.0f);
    EXPECT_FLOAT_EQ(QivLayout::QivGetScaleY(), 1.0f);
}

// The alignment picks an anchor of 0, 360 or 720 across and 0, 480 or 960 up, and the scaled
// offset is added to it. ALIGN_CENTER gives x = 360 + 11.25 = 371.25 and y = 480 + 20 = 500. On
// the right and at the top the offset is added too, not subtracted.
TEST_F(LayoutTest, ScreenPointPerAlignment) {
    struct Case {
        int alignment;
        float x, y;
    };
    const float sx = 10 * 9.0f / 8.0f, sy = 20;
    const Case cases[] = {
        {ALIGN_BOTTOM_LEFT, sx, sy},         {ALIGN_BOTTOM_CENTER, 360 + sx, sy}, {ALIGN_BOTTOM_RIGHT, 720 + sx, sy},
        {ALIGN_CENTER_LEFT, sx, 480 + sy},   {ALIGN_CENTER, 360 + sx, 480 + sy},  {ALIGN_CENTER_RIGHT, 720 + sx, 480 + sy},
        {ALIGN_TOP_LEFT, sx, 960 + sy},      {ALIGN_TOP_CENTER, 360 + sx, 960 + sy}, {ALIGN_TOP_RIGHT, 720 + sx, 960 + sy},
        {9, sx, 480 + sy},                   // above the table: centred vertically, as 9 mod 3 = 0 on the left
    };
    for (const Case& c : cases) {
        const eng::Vec2 p = QivLayout::QivGetScreenPoint(10, 20, QivAlignment(c.alignment));
        EXPECT_FLOAT_EQ(p.x, c.x) << c.alignment;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.alignment;
    }
}

TEST_F(LayoutTest, RelativePositionSetsTheScaleAsTheModeSays) {
    eng::Node* node = eng::Node::create();
    // A starting scale other than 1 tells setting from multiplying: multiplying would give 3.375
    // on x. It also shows that ESCALE_X leaves y alone.
    node->setScale(3);
    QivLayout::setRelativePos(node, 0, 0, ALIGN_CENTER, ESCALE_X);
    EXPECT_EQ(node->getPosition(), eng::Vec2(360, 480));
    EXPECT_FLOAT_EQ(node->getScaleX(), 9.0f / 8.0f);  // set, not multiplied
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
}

TEST_F(LayoutTest, EdgeLayoutKeepsTheDistanceToTheReferenceEdges) {
    eng::Node* node = eng::Node::create();
    node->setPosition(600, 900);  // 40 from the right and 60 from the top of 640 x 960
    // The gap of 640 - 600 = 40 is kept on the wider screen, so x becomes 720 - 40 = 680. The
    // height equals the reference height, so y stays 900.
    GTools::getInstance()->autoLayoutNode(node, 1, 4, 0);
    EXPECT_EQ(node->getPosition(), eng::Vec2(680, 900));
    // Code 5 centres on both axes, so the result does not depend on where the previous call left
    // the node.
    GTools::getInstance()->autoLayoutNode(node, 99, 5, 0);  // unknown codes are skipped
    EXPECT_EQ(node->getPosition(), eng::Vec2(360, 480));
}

TEST(LayoutDayTest, SameDay) {
    // This moment is 22:13:20 UTC, so 60 seconds later is still the same day there. Two whole days
    // apart differ in every time zone.
    const long noon = 1700000000;
    EXPECT_TRUE(QivLayout::isSameDay(noon, noon + 60));
    EXPECT_FALSE(QivLayout::isSameDay(noon, noon + 2 * 86400));
    // Two equal times would otherwise share a day, so this result shows that zero is handled as a
    // case of its own.
    EXPECT_FALSE(QivLayout::isSameDay(0, 0));  // no first time yet
}

}  // namespace
