# Helpers shared by the report script tests: message capture, outcomes of
# calls, child shells, and reading written reports back with tDOM.
# Test files keep non-ASCII text in \u escapes: they are sourced in the
# system encoding, which is not UTF-8 under LANG=C.

package require tcltest 2.5
namespace import -force ::tcltest::*
package require tdom

if {[info commands ::CreateReport] eq ""} {
    package require xmlapp
}

namespace eval ::reportutil {
    variable messages {}
    variable childCount 0
    # Fixed time stamp, so written files can be compared.
    variable timeStamp "2024-01-02 03:04:05"
}

# The host's own AppMgr::Message writes to stderr, which tcltest counts as a
# failure; keep the messages for the tests to look at instead.
namespace eval ::AppMgr {}
proc ::AppMgr::Message {type text} {
    lappend ::reportutil::messages [list $type $text]
}

namespace eval ::XMLApp {}
proc ::XMLApp::GetCurrentTimeStamp {} {
    return $::reportutil::timeStamp
}

# messages --
#   The {type text} pairs sent since the last call; clears the list.
proc messages {} {
    set captured $::reportutil::messages
    set ::reportutil::messages {}
    return $captured
}

# outcome cmd ?arg ...? --
#   Runs the command and gives {ok result} or {errorCode message}, so a table
#   of calls can be checked in one comparison.
proc outcome {args} {
    if {[catch {uplevel 1 $args} result options]} {
        return [list [dict get $options -errorcode] $result]
    }
    return [list ok $result]
}

# tmpPath name --
#   A path in the test's temporary directory.
proc tmpPath {name} {
    return [file join [temporaryDirectory] $name]
}

proc readBytes {path} {
    set f [open $path rb]
    set data [read $f]
    close $f
    return $data
}

proc writeBytes {path data} {
    set f [open $path wb]
    puts -nonewline $f $data
    close $f
}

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

# runChild script ?prefix? --
#   Runs script in a fresh appmgr shell and gives its standard output. prefix
#   is put before the shell on the command line (env, sh -c ...). The child
#   captures messages on stdout and uses the fixed time stamp; anything it
#   writes to stderr makes exec, and so the test, fail.
proc runChild {script {prefix {}}} {
    set preamble {
        namespace eval ::AppMgr {}
        proc ::AppMgr::Message {type text} { puts "message $type $text" }
        namespace eval ::XMLApp {}
        proc ::XMLApp::GetCurrentTimeStamp {} { return "2024-01-02 03:04:05" }
    }
    set file [makeFile $preamble$script child[incr ::reportutil::childCount].tcl]
    try {
        return [exec {*}$prefix [info nameofexecutable] $file]
    } finally {
        removeFile $file
    }
}
