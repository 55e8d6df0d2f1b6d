// The desktop runner: its command line, and the built `tavrin` executable
// run headless end to end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/platform/RunOptions.h"
#include "engine/render/Image.h"
#include "engine/base/AutoreleasePool.h"

namespace {

TEST(RunOptions, ParsesEveryOptionAndRejectsBadOnes) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* errorMentions;
    };
    // Each refused row breaks one rule: a size with one number, a zero width, text after the size,
    // a negative time, a time that is no number, a missing value, an unknown name. An empty
    // command line is valid.
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--size", "720x1280", "--run-seconds", "2.5", "--screenshot", "s.png", "--user-dir", "/u",
          "--resources", "/r", "--demo"},
         true, ""},
        {{"--size", "720"}, false, "--size"},
        {{"--size", "0x10"}, false, "--size"},
        {{"--size", "10x10x"}, false, "--size"},
        {{"--run-seconds", "-1"}, false, "--run-seconds"},
        {{"--run-seconds", "soon"}, false, "--run-seconds"},
        {{"--screenshot"}, false, "needs a value"},
        {{"--fullscreen"}, false, "unknown option"},
    };
    for (const Case& c : cases) {
        // The parser takes main's argument list, so the program name comes first and is included
        // in the count.
        std::vector<const char*> argv{"tavrin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        eng::RunOptions options;
        std::string error;
        const bool ok = eng::parseRunOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        // args[0] exists only when the row has arguments, hence the test for the empty row.
        EXPECT_EQ(ok, c.ok) << (c.args.empty() ? "(no arguments)" : c.args[0]);
        if (!c.ok) {
            // Only a fragment of the message is compared, so its wording can change as long as it
            // still names the problem.
            EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
        }
    }

    const char* full[] = {"tavrin", "--headless", "--size", "720x1280", "--run-seconds", "2.5", "--screenshot",
                          "s.png", "--user-dir", "/u", "--resources", "/r", "--demo", "--no-java-host"};
    eng::RunOptions o;
    std::string error;
    // The count must match the array above: with 13 the parser would not see --no-java-host, and
    // noJavaHost would stay unset.
    ASSERT_TRUE(eng::parseRunOptions(14, full, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.noJavaHost);
    EXPECT_EQ(o.size, eng::Size(720, 1280));
    EXPECT_DOUBLE_EQ(o.runSeconds, 2.5);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.userDir, "/u");
    EXPECT_EQ(o.resourcesDir, "/r");

    const char* none[] = {"tavrin"};
    // The same object is passed again, still holding the values of the full command line. The
    // checks below therefore also require the parser to put the defaults back, not just to leave
    // the fields alone.
    ASSERT_TRUE(eng::parseRunOptions(1, none, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.size, eng::Size(640, 1136));  // a 9:16 phone
    EXPECT_FALSE(o.resourcesDir.empty());
}

class TavrinExe : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/tavrin_runner_XXXXXX";
        dir_ = mkdtemp(dir) ? dir : "/tmp";
    }
    void TearDown() override {
        std::system(("rm -rf '" + dir_ + "'").c_str());
        eng::AutoreleasePool::current().drain();  // the loaded images
    }

    // The exit code of `tavrin <args>`.
    int run(const std::string& args) {
        // The user directory and the output file lie inside the test's own directory. Standard
        // error follows standard output into out.txt, which keeps the program's messages out of
        // the test log.
        const std::string command = std::string("'") + TAVRIN_EXE + "' " + args + " --user-dir '" + dir_ +
                                    "/user' >'" + dir_ + "/out.txt' 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS takes the 2 out. The -1 for an abnormal end equals none of the
        // codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string dir_;
};

TEST_F(TavrinExe, HeadlessRunWritesAScreenshotOfTheWindowSize) {
    struct Case {
        const char* args;
        int width, height;
        bool showsSomething;  // the game's first screen depends on its assets
    };
    const Case cases[] = {
        {"--headless --size 640x1136 --run-seconds 0.5", 640, 1136, false},
        {"--headless --demo --size 300x200", 300, 200, true},
    };
    for (const Case& c : cases) {
        const std::string shot = dir_ + "/shot.png";
        // The program has to end by itself, even in the second row, which gives no run time;
        // otherwise run() would not return.
        ASSERT_EQ(run(std::string(c.args) + " --screenshot '" + shot + "'"), 0) << c.args;
        eng::Image* image = eng::Image::createWithFile(shot);
        ASSERT_NE(image, nullptr) << c.args;
        EXPECT_EQ(image->getWidth(), c.width) << c.args;
        EXPECT_EQ(image->getHeight(), c.height) << c.args;
        // Both rows use the same file name, so the picture is deleted; a leftover could otherwise
        // be taken for the next row's result.
        unlink(shot.c_str());
        if (!c.showsSomething) continue;
        // Not a blank frame: more than one colour on it.
        const eng::Color4B first = image->getPixel(0, 0);
        bool varied = false;
        // Every seventh pixel in both directions is enough: 43 x 29 = 1247 probes for 300 x 200.
        // Both loop conditions test `varied`, so the first difference ends the search and no later
        // probe overwrites it.
        for (int y = 0; y < image->getHeight() && !varied; y += 7)
            for (int x = 0; x < image->getWidth() && !varied; x += 7) varied = image->getPixel(x, y) != first;
        EXPECT_TRUE(varied) << c.args;
    }
}

TEST_F(TavrinExe, BadArgumentsExitWithTwoAndAScreenshotThatCannotBeWrittenWithOne) {
    // 2 means that the command line was refused; 1 means that it was accepted but the run failed,
    // here because the picture's folder doesn't exist.
    EXPECT_EQ(run("--headless --size banana"), 2);
    EXPECT_EQ(run("--no-such-option"), 2);
    EXPECT_EQ(run("--headless --screenshot '" + dir_ + "/missing-folder/shot.png'"), 1);
}

}  // namespace
