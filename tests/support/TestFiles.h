// Temporary files and folders of the unit tests, gone when the test is.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testhost {

/// The files a test writes into the test binary's temporary folder, each
/// named "<prefix><pid>_<n><suffix>", removed when this object goes.
class CTestFiles {
public:
    CTestFiles(std::string prefix, std::string suffix)
        : m_prefix(std::move(prefix)), m_suffix(std::move(suffix))
    {
    }
    ~CTestFiles()
    {
        for (const std::string& path : m_paths)
            std::remove(path.c_str());
    }
    CTestFiles(const CTestFiles&) = delete;
    CTestFiles& operator=(const CTestFiles&) = delete;

    /// Writes content, byte for byte, to a new file and returns its path;
    /// name, when given, is the file's own name in place of "<n><suffix>".
    std::string Write(const std::string& content, const std::string& name = std::string())
    {
        const std::string path = testing::TempDir() + m_prefix + std::to_string(getpid()) + "_"
                                 + (name.empty() ? std::to_string(m_paths.size()) + m_suffix : name);
        std::ofstream(path, std::ios::binary) << content;
        m_paths.push_back(path);
        return path;
    }

private:
    std::string m_prefix;
    std::string m_suffix;
    std::vector<std::string> m_paths;
};

/// A fresh folder "<base>/<prefix>.XXXXXX", removed with all it holds when
/// this object goes. A folder that cannot be made fails the test.
class CTestFolder {
public:
    explicit CTestFolder(const std::string& prefix, const std::string& base = testing::TempDir())
    {
        std::string pattern = base + "/" + prefix + ".XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr)
            ADD_FAILURE() << "mkdtemp " << pattern << ": " << std::strerror(errno);
        else
            m_path = pattern;
    }
    ~CTestFolder()
    {
        // Only ever what mkdtemp made: an empty path removes nothing.
        if (m_path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace testhost
