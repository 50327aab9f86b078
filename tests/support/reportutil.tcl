# Helpers of the report script tests, on top of testutil.tcl: a fixed time
# stamp, and reading written reports back with tDOM.

source [file join [file dirname [info script]] testutil.tcl]
package require tdom

namespace eval ::reportutil {
    # Fixed time stamp, so written files can be compared.
    variable timeStamp "2024-01-02 03:04:05"
}

namespace eval ::XMLApp {}
proc ::XMLApp::GetCurrentTimeStamp {} {
    return $::reportutil::timeStamp
}
# Child shells write with the same time stamp.
append ::testutil::childPreamble "namespace eval ::XMLApp {}\n" \
    [list proc ::XMLApp::GetCurrentTimeStamp {} [list return $::reportutil::timeStamp]] \n

# parseFile path --
#   The written file as a tDOM document (the caller deletes it). The bytes are
#   decoded as UTF-8 here, whatever the system encoding.
proc parseFile {path args} {
    return [dom parse {*}$args [encoding convertfrom utf-8 [readBytes $path]]]
}

# nodeTree node --
#   An element as {name {attr value ...} {child ...}}, a text node as
#   {text value}; attributes in the order the parser gives them.
proc nodeTree {node} {
    if {[$node nodeType] ne "ELEMENT_NODE"} {
        return [list text [$node nodeValue]]
    }
    set attributes {}
    foreach name [$node attributes] {
        lappend attributes $name [$node getAttribute $name]
    }
    return [list [$node nodeName] $attributes [lmap child [$node childNodes] {nodeTree $child}]]
}

# fileTree path --
#   The document element of a written file as nodeTree gives it.
#   Whitespace-only text from the indentation is dropped by the parser.
proc fileTree {path} {
    set doc [parseFile $path]
    set tree [nodeTree [$doc documentElement]]
    $doc delete
    return $tree
}

# writeTree report ?file? --
#   Writes the report to a temporary file and gives it back as fileTree does.
proc writeTree {report {file tree.xml}} {
    set path [tmpPath $file]
    WriteReport -report $report -path $path
    set tree [fileTree $path]
    file delete $path
    return $tree
}

# fileRows path table --
#   The rows of every element named table in the file, in document order,
#   each as {rowName {key value ...}}. Whitespace-only values are kept; the
#   indentation between elements is skipped.
proc fileRows {path table} {
    set doc [parseFile $path -keepEmpties]
    set rows {}
    foreach element [$doc getElementsByTagName $table] {
        foreach row [$element selectNodes *] {
            set items {}
            foreach item [$row selectNodes *] {
                lappend items [$item nodeName] [$item text]
            }
            lappend rows [list [$row nodeName] $items]
        }
    }
    $doc delete
    return $rows
}

# writeRows report table --
#   Writes the report to a temporary file and gives the rows of table.
proc writeRows {report table {file rows.xml}} {
    set path [tmpPath $file]
    WriteReport -report $report -path $path
    set rows [fileRows $path $table]
    file delete $path
    return $rows
}

# removeWrittenFiles --
#   Removes what the tests left in the temporary directory since this file
#   was sourced, before cleanupTests looks for files left behind.
proc removeWrittenFiles {} {
    foreach path [glob -nocomplain -directory [temporaryDirectory] * .*] {
        if {[file tail $path] ni {. ..} && $path ni $::reportutil::existing} {
            file delete -force $path
        }
    }
}
set ::reportutil::existing [glob -nocomplain -directory [temporaryDirectory] * .*]
