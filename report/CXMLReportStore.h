// The named reports of the module and the XML library state they need.
#pragma once

#include "host/AppStatus.h"
#include "report/CXMLReport.h"
#include "xml/CXMLPlatformGuard.h"

#include <map>
#include <memory>
#include <string>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMImplementation;
XERCES_CPP_NAMESPACE_END

class CXMLReportStore {
public:
    CXMLReportStore() = default;
    /// Deletes every report, then gives back the XML library if it was started.
    ~CXMLReportStore() = default;
    CXMLReportStore(const CXMLReportStore&) = delete;
    CXMLReportStore& operator=(const CXMLReportStore&) = delete;

    /// Stores a new, empty report under name, replacing one of that name.
    /// Starts the XML library the first time. 2, after one message, when the
    /// library is not available or the DOM refuses the name; the store is
    /// then unchanged.
    TAppStatus Create(const std::string& name);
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
    /// Like Delete once the XML library was started; before that, 1 and
    /// nothing happens. A missing name gives 2 without a message: cleaning
    /// a report that is not there is no failure for the script.
    TAppStatus Clean(const std::string& name);
    TAppStatus DeleteAll();

    bool IsXMLStarted() const { return m_xmlStarted; }
    std::size_t Size() const { return m_reports.size(); }

private:
    void StartXML();
    static void SendMissing(const std::string& name);

    // First, so that it goes last: after every report and its document.
    CXMLPlatformGuard m_platform;
    // Keys compare as byte strings, so the order is ascending byte value.
    std::map<std::string, std::shared_ptr<CXMLReport>> m_reports;
    bool m_xmlStarted = false;
    xercesc::DOMImplementation* m_domImplementation = nullptr;
};
