// Pop-up ad pacing and the time stamp: no host involved.
#include <gtest/gtest.h>

#include "Platform/QivJni.h"
#include "engine/scene/Director.h"

namespace {

class QivJniLocalTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The bridge goes before the director, because its tick is run by the director's steps;
        // the next test then begins with a new instance and a new counter.
        QivJni::destroyInstance();
        eng::Director::reset();
    }
    QivJni* jni() { return QivJni::instance(); }
    void runSeconds(double seconds) {
        // Steps are half a second long, so runSeconds(1) makes two and runSeconds(59) makes 118.
        // The 1e-9 margin keeps a t that lands a hair below the end from adding one more step.
        for (double t = 0; t < seconds - 1e-9; t += 0.5) eng::Director::getInstance()->step(0.5f);
    }
};

TEST_F(QivJniLocalTest, APopAdMayShowRightAfterStartUp) {
    EXPECT_TRUE(jni()->getPopAdShowStatus());
    EXPECT_TRUE(jni()->CheckPopAdShow());
    EXPECT_EQ(jni()->getPopAdCallCount(), 0);
}

TEST_F(QivJniLocalTest, AfterAResetRequestsAreRefusedAndCountedForSixtySeconds) {
    jni()->ResetPopAdLimit();
    EXPECT_FALSE(jni()->getPopAdShowStatus());
    EXPECT_FALSE(jni()->CheckPopAdShow());
    EXPECT_FALSE(jni()->CheckPopAdShow());
    // Two, not three: getPopAdShowStatus answers without counting, and only a refused
    // CheckPopAdShow adds to the count.
    EXPECT_EQ(jni()->getPopAdCallCount(), 2);

    runSeconds(59);  // the 1 s tick has added 59 s
    EXPECT_FLOAT_EQ(jni()->getPopAdSeconds(), 59.0f);
    EXPECT_FALSE(jni()->CheckPopAdShow());
    EXPECT_EQ(jni()->getPopAdCallCount(), 3);

    // This brings the counter from 59 to exactly 60, so the limit is inclusive: 60 seconds are
    // enough.
    runSeconds(1);
    EXPECT_TRUE(jni()->CheckPopAdShow());
    EXPECT_EQ(jni()->getPopAdCallCount(), 3) << "an allowed request is not counted";
    EXPECT_TRUE(jni()->CheckPopAdShow()) << "the check does not reset the counter";
}

TEST_F(QivJniLocalTest, TheTickRunsOncePerSecondOfGameTime) {
    jni()->ResetPopAdLimit();
    runSeconds(0.5);
    // Half an interval adds nothing; the counter moves in whole ticks, not by each frame's time.
    EXPECT_FLOAT_EQ(jni()->getPopAdSeconds(), 0.0f);
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(jni()->getPopAdSeconds(), 1.0f);
}

TEST_F(QivJniLocalTest, TheSecondsCounterStopsAtTenThousand) {
    jni()->Tick(9999.5f);
    EXPECT_FLOAT_EQ(jni()->getPopAdSeconds(), 10000.0f);
    // The counter already stands at its ceiling, so one more second has to leave it there.
    jni()->Tick(1.0f);
    EXPECT_FLOAT_EQ(jni()->getPopAdSeconds(), 10000.0f);
}

TEST_F(QivJniLocalTest, RecordPopAdCallCounts) {
    jni()->RecordPopAdCall();
    jni()->RecordPopAdCall();
    EXPECT_EQ(jni()->getPopAdCallCount(), 2);
    // The reset clears the count of calls as well as the seconds.
    jni()->ResetPopAdLimit();
    EXPECT_EQ(jni()->getPopAdCallCount(), 0);
}

TEST_F(QivJniLocalTest, DestroyingTheBridgeStopsItsTick) {
    // Called for its side effect: it creates the instance, so that there is a tick to stop.
    jni();
    QivJni::destroyInstance();
    runSeconds(2);  // would call into the deleted object
    SUCCEED();
}

TEST_F(QivJniLocalTest, TimeStampPadsEveryFieldToTwoDigits) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected;
    };
    const Case cases[] = {
        {2024, 1, 2, 9, 5, 3, "20240102090503"},
        {1999, 12, 31, 23, 59, 59, "19991231235959"},
        {2030, 10, 1, 0, 0, 0, "20301001000000"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so January 2024 is stored as 124 and
        // 0, and formatTime has to add both offsets back.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(QivJni::formatTime(t), c.expected);
    }
    const std::string now = jni()->getcurrTime();
    // The current time can't be predicted, so only its shape is checked: four digits of year and
    // five fields of two make 14.
    EXPECT_EQ(now.size(), 14u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos) << now;
}

}  // namespace
