// appmgr-check: checks parameter files, application libraries and signature
// files the way the module's commands read them, for pipelines: no Tcl, many
// files in one process, the findings in the formats CI tools read.
#include "check/CheckFormat.h"
#include "check/FileCheck.h"
#include "xml/CXMLPlatformGuard.h"
#include "xml/CXMLStreamReader.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifndef APPMGR_CHECK_VERSION
#define APPMGR_CHECK_VERSION "0"
#endif

namespace {

const char kUsage[] =
    "Usage: appmgr-check [OPTION]... FILE|DIR...\n"
    "Checks command-parameter files, application libraries and map-function\n"
    "signature files as verify_xml, RegisterOnDemandApp and CheckSignature read\n"
    "them, and prints every finding. Folders are searched for *.xml and *.tsl.\n"
    "\n"
    "  -f, --format FORMAT   gcc (default: FILE:LINE:COLUMN: error: MESSAGE [RULE]),\n"
    "                        json, junit or sarif (SARIF 2.1.0)\n"
    "  -k, --kind KIND       check every file as parameters, library or signature\n"
    "                        (default: told from the document element and extension)\n"
    "      --include GLOB    in folders, check files matching GLOB too (repeatable)\n"
    "  -j, --jobs N          check with N worker threads (default: the cores)\n"
    "  -q, --quiet           print no warnings and no notes\n"
    "      --max-findings N  stop after N errors (0, the default: no limit)\n"
    "  -h, --help            print this help and exit\n"
    "  -V, --version         print the version and exit\n"
    "\n"
    "Exit status: 0 nothing found, 1 findings, 2 a file could not be read or a\n"
    "usage error.\n";

struct COptions {
    TCheckFormat format = TCheckFormat::Gcc;
    TCheckFileKind kind = TCheckFileKind::Unknown;
    std::vector<std::string> includes{"*.xml", "*.tsl"};
    unsigned jobs = 0;
    bool quiet = false;
    std::size_t maxFindings = 0;
    std::vector<std::string> operands;
};

int UsageError(const std::string& message)
{
    std::cerr << "appmgr-check: " << message << "\nTry 'appmgr-check --help' for more.\n";
    return 2;
}

bool ParseCount(const std::string& text, unsigned long long& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

/// Parses the command line into options. Returns -1 to go on, else the
/// exit status (help, version, usage errors).
int ParseOptions(int argc, char** argv, COptions& options)
{
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (endOfOptions || arg.empty() || arg[0] != '-' || arg == "-") {
            options.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        // "--name=value" and "-jN" as well as separate words.
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        const std::size_t equals = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        } else if (arg.size() > 2 && arg[1] != '-') {
            name = arg.substr(0, 2);
            value = arg.substr(2);
            hasValue = true;
        }
        const auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };

        if (name == "-h" || name == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (name == "-V" || name == "--version") {
            std::cout << "appmgr-check " APPMGR_CHECK_VERSION "\n";
            return 0;
        }
        if (name == "-q" || name == "--quiet") {
            if (hasValue && name == "-q")
                return UsageError("unknown option '" + arg + "'");
            options.quiet = true;
            continue;
        }
        if (name == "-f" || name == "--format") {
            if (!takeValue())
                return UsageError("option '" + name + "' needs a format");
            if (!CheckFormatByName(value, options.format))
                return UsageError("unknown format '" + value + "': use gcc, json, junit or sarif");
            continue;
        }
        if (name == "-k" || name == "--kind") {
            if (!takeValue())
                return UsageError("option '" + name + "' needs a kind");
            if (!CheckFileKindByName(value, options.kind))
                return UsageError("unknown kind '" + value
                                  + "': use parameters, library or signature");
            continue;
        }
        if (name == "--include") {
            if (!takeValue())
                return UsageError("option '--include' needs a pattern");
            options.includes.push_back(value);
            continue;
        }
        if (name == "-j" || name == "--jobs") {
            unsigned long long jobs = 0;
            if (!takeValue())
                return UsageError("option '" + name + "' needs a number");
            if (!ParseCount(value, jobs) || jobs == 0 || jobs > 1024)
                return UsageError("invalid number of jobs '" + value + "': use 1 to 1024");
            options.jobs = static_cast<unsigned>(jobs);
            continue;
        }
        if (name == "--max-findings") {
            unsigned long long count = 0;
            if (!takeValue())
                return UsageError("option '--max-findings' needs a number");
            if (!ParseCount(value, count))
                return UsageError("invalid number of findings '" + value + "'");
            options.maxFindings = static_cast<std::size_t>(count);
            continue;
        }
        return UsageError("unknown option '" + arg + "'");
    }
    if (options.operands.empty())
        return UsageError("no file or folder to check");
    return -1;
}

/// Whether name matches one of the patterns, as fnmatch without flags. A
/// pattern of "*" and a plain ending, as both default ones, is an ending
/// compared: a folder of ten thousand files asks twenty thousand times.
bool Matches(const std::vector<std::string>& patterns, std::string_view name)
{
    for (const std::string& pattern : patterns) {
        if (pattern.size() > 1 && pattern[0] == '*'
            && pattern.find_first_of("*?[\\", 1) == std::string::npos) {
            const std::string_view ending = std::string_view(pattern).substr(1);
            if (name.size() >= ending.size()
                && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                return true;
        } else if (fnmatch(pattern.c_str(), std::string(name).c_str(), 0) == 0) {
            return true;
        }
    }
    return false;
}

/// The files below folder that match the patterns, by name in byte order,
/// each folder's files and subfolders in one sorted walk. Folders whose name
/// starts with "." (.git, .svn) are passed over; links to folders are not
/// followed, so a loop cannot hold the walk.
void WalkFolder(const std::string& folder, const std::vector<std::string>& patterns,
                std::vector<std::string>& files)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        files.push_back(folder);  // reported as unreadable when checked
        return;
    }
    // The names are sorted by their place in one buffer: no string moves.
    std::string buffer;
    std::vector<std::pair<std::uint32_t, unsigned char>> names;  // start in buffer, type
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(static_cast<std::uint32_t>(buffer.size()), entry->d_type);
            buffer.append(entry->d_name).push_back('\0');
        }
    }
    closedir(dir);
    const char* const base = buffer.data();
    std::sort(names.begin(), names.end(), [base](const auto& a, const auto& b) {
        return std::strcmp(base + a.first, base + b.first) < 0;
    });
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& [start, type] : names) {
        const std::string_view name(base + start);
        const std::string path = prefix + std::string(name);
        // The folder says what most entries are; only the rest are asked.
        bool folder = type == DT_DIR;
        bool link = type == DT_LNK;
        if (type == DT_UNKNOWN) {
            struct stat info;
            if (lstat(path.c_str(), &info) != 0)
                continue;
            folder = S_ISDIR(info.st_mode);
            link = S_ISLNK(info.st_mode);
        }
        if (folder) {
            if (name[0] != '.')
                WalkFolder(path, patterns, files);
            continue;
        }
        if (!Matches(patterns, name))
            continue;
        struct stat target;
        if (link && (stat(path.c_str(), &target) != 0 || S_ISDIR(target.st_mode)))
            continue;
        files.push_back(path);
    }
}

unsigned DefaultJobs()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

/// The files checked by a pool of workers, handed to the writer in the
/// order given whatever order the workers finish in.
class CCheckRun {
public:
    CCheckRun(const std::vector<std::string>& files, TCheckFileKind kind)
        : m_files(files), m_kind(kind), m_results(files.size()), m_ready(files.size(), 0)
    {
    }

    /// Checks every file with jobs workers; visit(file) is called on this
    /// thread in order and returns false to stop (the workers then take no
    /// further file).
    template <class Visit> void Run(unsigned jobs, Visit&& visit)
    {
        // One job is this thread's: no hand-over per file.
        if (jobs <= 1) {
            CXMLStreamParser parser;
            for (const std::string& path : m_files) {
                CheckedFile file = CheckFile(path, m_kind, &parser);
                if (!visit(file))
                    break;
            }
            return;
        }
        std::vector<std::thread> workers;
        const unsigned count = static_cast<unsigned>(
            std::min<std::size_t>(jobs, std::max<std::size_t>(m_files.size(), 1)));
        // Runs short enough that every worker gets many: the last ones
        // still spread when files differ in size.
        m_run = std::clamp<std::size_t>(m_files.size() / (count * std::size_t{16}), 1, 32);
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back([this] { Work(); });
        for (std::size_t i = 0; i < m_files.size(); ++i) {
            std::unique_lock<std::mutex> lock(m_lock);
            m_waiting = i;
            m_done.wait(lock, [&] { return m_ready[i] != 0; });
            m_waiting = kNone;
            lock.unlock();
            const bool more = visit(m_results[i]);
            m_results[i] = CheckedFile();  // written: its memory goes
            if (!more) {
                m_stop = true;
                break;
            }
        }
        m_stop = true;
        for (std::thread& worker : workers)
            worker.join();
    }

private:
    void Work()
    {
        // Every open and close takes the process's descriptor table lock;
        // fifteen workers opening small files spend a tenth of their time
        // waiting for it. A table of its own per worker (a copy: the files
        // it opens are its own) takes that away; where the system refuses,
        // the shared table still works.
        unshare(CLONE_FILES);
        // Each worker's parser goes from file to file.
        CXMLStreamParser parser;
        std::vector<CheckedFile> results;
        for (;;) {
            // Files go in runs of neighbours, so that the writer, which
            // takes them in order, is woken once a run, not once a file.
            const std::size_t first = m_next.fetch_add(m_run);
            if (first >= m_files.size() || m_stop)
                return;
            const std::size_t end = std::min(first + m_run, m_files.size());
            results.clear();
            for (std::size_t index = first; index < end && !m_stop; ++index)
                results.push_back(CheckFile(m_files[index], m_kind, &parser));
            std::lock_guard<std::mutex> lock(m_lock);
            for (std::size_t i = 0; i < results.size(); ++i) {
                m_results[first + i] = std::move(results[i]);
                m_ready[first + i] = 1;
            }
            if (m_waiting >= first && m_waiting < end)
                m_done.notify_one();
        }
    }

    const std::vector<std::string>& m_files;
    TCheckFileKind m_kind;
    std::vector<CheckedFile> m_results;
    std::vector<char> m_ready;
    std::atomic<std::size_t> m_next{0};
    std::size_t m_run = 1;  // files a worker takes at a time
    std::atomic<bool> m_stop{false};
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::mutex m_lock;
    std::condition_variable m_done;
    std::size_t m_waiting = kNone;  // the file the writer waits for, under m_lock
};

}  // namespace

int main(int argc, char** argv)
{
    COptions options;
    const int status = ParseOptions(argc, argv, options);
    if (status >= 0)
        return status;

    // Started once for every file and worker (the readers' own holds only
    // count), while the folders are walked: a few milliseconds of tables.
    CXMLPlatformGuard platform;
    std::string error;
    bool started = false;
    std::thread starter([&] { started = platform.Acquire(error); });

    std::vector<std::string> files;
    for (const std::string& operand : options.operands) {
        struct stat info;
        if (stat(operand.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            WalkFolder(operand, options.includes, files);
        else
            files.push_back(operand);  // as given: checked, or said unreadable
    }

    starter.join();
    if (!started) {
        std::cerr << "appmgr-check: the XML library would not start: " << error << "\n";
        return 2;
    }

    std::ios::sync_with_stdio(false);
    CheckToolInfo tool;
    tool.version = APPMGR_CHECK_VERSION;
    std::unique_ptr<CCheckWriter> writer =
        CCheckWriter::Make(options.format, std::cout, tool, !options.quiet);
    writer->Begin();
    bool unreadable = false;
    std::size_t errors = 0;
    bool stopped = false;
    CCheckRun run(files, options.kind);
    run.Run(options.jobs > 0 ? options.jobs : DefaultJobs(), [&](CheckedFile& file) {
        unreadable = unreadable || file.unreadable;
        const std::size_t found = file.ErrorCount();
        if (options.maxFindings > 0 && errors + found >= options.maxFindings) {
            // As a compiler's error limit: the findings up to the limit, then stop.
            std::size_t keep = options.maxFindings - errors;
            std::vector<CheckFinding> kept;
            for (CheckFinding& finding : file.findings) {
                const bool isError = finding.rule == nullptr || finding.rule->error;
                if (isError && keep == 0)
                    break;
                if (isError)
                    --keep;
                kept.push_back(std::move(finding));
            }
            file.findings = std::move(kept);
            errors = options.maxFindings;
            writer->File(file);
            stopped = true;
            return false;
        }
        errors += found;
        writer->File(file);
        return true;
    });
    writer->End();
    std::cout.flush();
    if (stopped && !options.quiet)
        std::cerr << "appmgr-check: stopped after " << options.maxFindings
                  << (options.maxFindings == 1 ? " finding" : " findings")
                  << " (--max-findings)\n";
    if (unreadable)
        return 2;
    return errors > 0 ? 1 : 0;
}
