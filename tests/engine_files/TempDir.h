/*
 * Gives a test its own place on disk: the constructor makes the directory, write() fills it and
 * the destructor deletes the tree. Paths built with operator/ are valid only while the object
 * lives.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with everything in it.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

struct TempDir {
    std::string path;

    TempDir() {
        // A writable array, because mkdtemp() replaces the X's in place.
        char pattern[] = "/tmp/tavrin-files-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made ? made : "/tmp";
    }
    ~TempDir() {
        const std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << path;
    }
    // A copy would delete the same directory a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Writes a file (and its folders) below the directory; returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        const std::string full = *this / name;
        const std::string command = "mkdir -p \"$(dirname '" + full + "')\"";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "mkdir failed for " << full;
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

    // A missing file also reads as ""; use exists() to tell it from an empty one.
    static std::string read(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool exists(const std::string& full) { return std::ifstream(full).good(); }
};
