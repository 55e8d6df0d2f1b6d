// The engine's JNI helper: look-ups, threads and strings.
#include <gtest/gtest.h>

#include <thread>

#include "TestVm.h"
#include "engine/jni/JniHelper.h"

namespace {

using eng::JniHelper;
using eng::JniMethodInfo;

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override { env = testvm::env(); }
    JNIEnv* env = nullptr;
};

// A successful look-up hands the caller a local reference to the class, which the caller has to
// delete.
TEST_F(JniHelperTest, LookUpYieldsEnvironmentClassAndMethod) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/tavrin/app/AppActivity", "isIncludeAd", "()Z"));
    EXPECT_EQ(info.env, env);
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    env->DeleteLocalRef(info.classID);
}

// A failed FindClass or GetStaticMethodID leaves a Java exception pending, and with one pending
// most JNI calls are not allowed. The helper has to clear it. It also has to leave classID null,
// even where the class was found and only the method was missing, so that a caller has nothing to
// delete after a failure.
TEST_F(JniHelperTest, AFailedLookUpReturnsFalseAndLeavesNoPendingException) {
    struct Case {
        const char* why;
        const char* className;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"no such class", "no/such/Class", "isIncludeAd", "()Z"},
        {"no such method", "com/tavrin/app/AppActivity", "noSuchMethod", "()V"},
        {"wrong signature", "com/tavrin/app/AppActivity", "isIncludeAd", "()V"},
        {"instance method looked up as static", "java/lang/String", "length", "()I"},
        {"null names", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_EQ(info.methodID, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

// A std::thread is unknown to the VM until it is attached, and a JNIEnv is valid only on its own
// thread. The lambda therefore deletes its reference through its own environment and not the
// fixture's.
TEST_F(JniHelperTest, AThreadWithoutEnvironmentIsAttached) {
    // A failed ASSERT inside the lambda only leaves the lambda, so this flag shows that the thread
    // got past the look-up. It is read after join, when the thread can no longer write it.
    bool called = false;
    std::thread t([&] {
        JNIEnv* own = JniHelper::getEnv();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, env) << "every thread has its own environment";
        EXPECT_EQ(JniHelper::getEnv(), own) << "attached once";
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "com/tavrin/app/AppActivity", "isIncludeAd", "()Z"));
        called = true;
        own->DeleteLocalRef(info.classID);
    });
    t.join();  // the thread detaches itself as it ends
    EXPECT_TRUE(called);
}

TEST_F(JniHelperTest, StringsSurviveTheRoundTripThroughJava) {
    // The literal is split before the "e" because a hex escape would otherwise swallow that letter
    // as another digit. The string with the NUL needs its length, 3 + 1 + 6 = 10, or it would end
    // at the NUL.
    const std::string cases[] = {
        "",
        "plain ascii",
        "Gr\xC3\xBC\xC3\x9F" "e \xE6\x95\x91\xE6\x8A\xA4\xE8\xBD\xA6",   // two- and three-byte forms
        "\xF0\x9F\x9A\x91 ambulance",                                    // beyond the BMP
        std::string("nul\0inside", 10),                                  // U+0000
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        jstring j = JniHelper::newJavaString(env, text);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(JniHelper::jstringToString(env, j), text);
        env->DeleteLocalRef(j);
    }
    // A null reference reads as an empty string, so callers cannot tell the two apart.
    EXPECT_EQ(JniHelper::jstringToString(env, nullptr), "");
}

TEST_F(JniHelperTest, AnEmojiBecomesOneSurrogatePairInJava) {
    jstring j = JniHelper::newJavaString(env, "\xF0\x9F\x9A\x91");
    // U+1F691 less 0x10000 is 0xF691; its upper ten bits give 0xD83D and its lower ten 0xDE91, so
    // Java counts two units.
    EXPECT_EQ(env->GetStringLength(j), 2);
    env->DeleteLocalRef(j);
}

TEST(Utf16Test, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* why;
        std::string in;
        std::u16string out;
    };
    // In these cases every byte that fits no valid sequence gives its own U+FFFD: the cut-off E6
    // 95 gives two, the encoded surrogate ED A0 80 three. Valid neighbours such as "a" and "b" are
    // kept.
    const Case cases[] = {
        {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"truncated sequence", "a\xE6\x95", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(eng::utf8ToUtf16(c.in), c.out);
    }
    // 0xD83D is the first half of a pair with no second half. EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(eng::utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD") << "a lone surrogate";
}

}  // namespace
