# What every script test of the module shares: tcltest, the module, message
# capture, outcomes of calls, fixture files, and child shells. The family
# files (reportutil.tcl, verifyutil.tcl, ondemandutil.tcl) source this one.
# Test files keep non-ASCII text in \u escapes: they are sourced in the
# system encoding, which is not UTF-8 under LANG=C.

package require tcltest 2.5
namespace import -force ::tcltest::*

# The appmgr shell has the module loaded already; a plain tclsh has not.
if {[info commands ::CreateReport] eq ""} {
    package require xmlapp
}

namespace eval ::testutil {
    variable messages {}
    variable childCount 0
    # Put after the message procedure in every child shell; a family adds
    # the stand-ins its children need.
    variable childPreamble {}
}

# The host's own AppMgr::Message writes to stderr, which tcltest counts as a
# failure; keep the messages for the tests to look at instead.
namespace eval ::AppMgr {}
proc ::AppMgr::Message {type text} {
    lappend ::testutil::messages [list $type $text]
}

# messages --
#   The {type text} pairs sent since the last call; clears the list.
proc messages {} {
    set captured $::testutil::messages
    set ::testutil::messages {}
    return $captured
}

# outcome cmd ?arg ...? --
#   Runs the command and gives {ok result} or {errorCode message}, so a table
#   of calls can be checked in one comparison. The error code is the host's
#   part of it: the reason and details a failing plug-in command appends
#   ({APPMGR FAILED 2 DeleteReport NOREPORT r}) are left out, as a trap on
#   the shorter code sees them; failures.test checks every reason
#   (fullOutcome).
proc outcome {args} {
    if {[catch {uplevel 1 $args} result options]} {
        return [list [hostCode [dict get $options -errorcode]] $result]
    }
    return [list ok $result]
}

# fullOutcome cmd ?arg ...? --
#   outcome with the whole error code, the reason included.
proc fullOutcome {args} {
    if {[catch {uplevel 1 $args} result options]} {
        return [list [dict get $options -errorcode] $result]
    }
    return [list ok $result]
}

# hostCode code --
#   The words of an error code the host gives every failure of its kind:
#   {APPMGR FAILED 2 CMD}, {APPMGR BADARGUMENT 4 CMD}, {APPMGR STATUS N CMD},
#   {APPMGR EXCEPTION CMD}, {APPMGR BADVALUE CMD}; any other code as it is.
proc hostCode {code} {
    if {[lindex $code 0] eq "APPMGR"} {
        switch -- [lindex $code 1] {
            FAILED - BADARGUMENT - STATUS {return [lrange $code 0 3]}
            EXCEPTION - BADVALUE {return [lrange $code 0 2]}
        }
    }
    return $code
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

# makeUtf8File name text --
#   Writes text as UTF-8 to name in the temporary directory (makeFile keeps
#   track of it for removeFile) and gives the full path.
proc makeUtf8File {name text} {
    set path [makeFile {} $name]
    writeBytes $path [encoding convertto utf-8 $text]
    return $path
}

# runChild script ?prefix? --
#   Runs script in a fresh appmgr shell and gives its standard output. prefix
#   is put before the shell on the command line (env, sh -c ...). The child
#   shows messages on stdout; anything it writes to stderr makes exec, and so
#   the test, fail.
proc runChild {script {prefix {}}} {
    set preamble {
        namespace eval ::AppMgr {}
        proc ::AppMgr::Message {type text} { puts "message $type $text" }
    }
    append preamble $::testutil::childPreamble
    set file [makeFile $preamble$script child[incr ::testutil::childCount].tcl]
    try {
        return [exec {*}$prefix [info nameofexecutable] $file]
    } finally {
        removeFile $file
    }
}
