// The named reports of the module.
#pragma once

#include "host/AppStatus.h"
#include "report/CXMLReport.h"

#include <map>
#include <memory>
#include <string>

class CXMLReportStore {
public:
    CXMLReportStore() = default;
    ~CXMLReportStore() = default;
    CXMLReportStore(const CXMLReportStore&) = delete;
    CXMLReportStore& operator=(const CXMLReportStore&) = delete;

    /// Stores a new, empty report under name, replacing one of that name.
    /// 2, after one message, when the XML name rule refuses the name for a
    /// document element; the store is then unchanged.
    TAppStatus Create(const std::string& name);
    /// Stores report under its name, replacing one of that name, as Create does.
    void Put(std::unique_ptr<CXMLReport> report);
    /// The report stored under exactly this name, or null.
    CXMLReport* Find(const std::string& name) const;
    /// The same report, kept alive for as long as the caller holds it: a
    /// command whose work runs scripts (a time stamp, a message procedure)
    /// holds its report, and a script that deletes or replaces the report
    /// removes it from the store, while the command goes on with the object
    /// it started with, freed when the command lets go of it. For a name not
    /// in the store: null, after one message saying so (the command fails).
    std::shared_ptr<CXMLReport> Hold(const std::string& name) const;
    /// 2, after one message, for a name not in the store.
    TAppStatus Delete(const std::string& name);
    /// Like Delete once Create was first called; before that, 1 and nothing
    /// happens. A missing name gives 2 without a message: cleaning a report
    /// that is not there is no failure for the script.
    TAppStatus Clean(const std::string& name);
    TAppStatus DeleteAll();

    /// Create was called at least once (and Clean therefore looks).
    bool IsStarted() const { return m_started; }
    std::size_t Size() const { return m_reports.size(); }

private:
    static void SendMissing(const std::string& name);

    // Keys compare as byte strings, so the order is ascending byte value.
    std::map<std::string, std::shared_ptr<CXMLReport>> m_reports;
    bool m_started = false;
};
