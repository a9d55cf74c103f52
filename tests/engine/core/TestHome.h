#pragma once
#include "support/LogLines.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/develop/Developer.h"

// A fresh per-user data folder for one test (KESTRUNE_HOME), removed
// afterwards; the folder set before comes back.
class TestHome {
public:
    TestHome() {
        if (const char* before = std::getenv("KESTRUNE_HOME")) mBefore = before;
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrune-test-XXXXXX").string();
        mPath = ::mkdtemp(tmpl.data());
        ::setenv("KESTRUNE_HOME", mPath.c_str(), 1);
    }
    ~TestHome() {
        if (mBefore.empty())
            ::unsetenv("KESTRUNE_HOME");
        else
            ::setenv("KESTRUNE_HOME", mBefore.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::filesystem::path& path() const { return mPath; }

    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        write(file, std::string(bytes.begin(), bytes.end()));
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path mPath;
    std::string mBefore;
};

using LogCapture = kestrune::test::LogLines;
