#!/bin/sh
# appmgr-report: run reports compared, shown and exported from the command
# line, on the commands of package xmlapp. It runs in the appmgr shell that
# stands beside it, in the build's bin/ as in an install.
# Tcl reads the next line as part of this comment, sh runs it: \
exec "$(dirname "$(readlink -f "$0")")/appmgr" "$0" "$@"

package require xmlapp

namespace eval ::report {
    variable usage {usage: appmgr-report COMMAND ARG...

  compare BASE CUR ?--tolerance MUL=5%,DFF=0,*=2%? ?--format text|json|markdown?
        compare two reports; exit 0 when no tally increase exceeds its
        tolerance, 1 when one does, 2 when a file cannot be read
  html FILE... -o OUT ?--baseline FILE?
        write one self-contained HTML page: one report in detail, or a
        table of the runs with their change against the baseline
  csv FILE...
        the resource tally as CSV (with several files, a first column RUN)
  summary FILE... ?--baseline FILE?
        the table of the runs in Markdown, for a CI job summary

  --help     this text        --version  the versions
See appmgr-report(1).}
}

# fail message ?code? --
#   Says what went wrong on stderr and ends with code (2: trouble).
proc ::report::fail {message {code 2}} {
    catch {puts stderr "appmgr-report: $message"}
    exit $code
}

# print text --
#   Writes text to standard output. Output that cannot be written (a full
#   disk, a closed pipe) is trouble, status 2, never the 1 of a compare
#   that found an increase.
proc ::report::print {text} {
    if {[catch {
        puts -nonewline stdout $text
        flush stdout
    } message]} {
        fail "unable to write the output: $message"
    }
}

# options words spec --
#   Splits words into positional arguments and options. spec maps each
#   option (--tolerance, -o) to the name it is stored under. Gives
#   {positional options}; an unknown option or a missing value fails.
proc ::report::options {words spec} {
    set positional {}
    set options {}
    for {set i 0} {$i < [llength $words]} {incr i} {
        set word [lindex $words $i]
        if {$word eq "--"} {
            lappend positional {*}[lrange $words $i+1 end]
            break
        }
        if {[string match -* $word] && $word ne "-"} {
            # --name=value is --name value.
            set value {}
            set hasValue [regexp {^(--[^=]+)=(.*)$} $word -> word value]
            if {![dict exists $spec $word]} {
                fail "unknown option \"$word\"\n$::report::usage"
            }
            if {!$hasValue} {
                if {$i + 1 >= [llength $words]} {
                    fail "option \"$word\" needs a value"
                }
                set value [lindex $words [incr i]]
            }
            dict set options [dict get $spec $word] $value
            continue
        }
        lappend positional $word
    }
    return [list $positional $options]
}

# tolerance text --
#   MUL=5%,DFF=0,*=2% as the dict CompareReports takes.
proc ::report::tolerance {text} {
    set tolerance {}
    foreach part [split $text ,] {
        if {$part eq ""} continue
        if {![regexp {^([^=]+)=(.*)$} $part -> resource amount]} {
            fail "bad tolerance \"$part\": write RESOURCE=AMOUNT, as MUL=5% or DFF=0"
        }
        dict set tolerance $resource $amount
    }
    return $tolerance
}

# run script --
#   Runs a command of the module; its error ends the tool with status 2.
proc ::report::run {script} {
    if {[catch {uplevel 1 $script} result]} {
        fail $result
    }
    return $result
}

proc ::report::write {path text} {
    if {[catch {
        set f [open $path w]
        fconfigure $f -encoding utf-8
        puts -nonewline $f $text
        close $f
    } message]} {
        fail $message
    }
}

proc ::report::compare {words} {
    lassign [options $words {--tolerance tolerance --format format}] files options
    if {[llength $files] != 2} {
        fail "compare takes two report files: BASE CUR"
    }
    set format [expr {[dict exists $options format] ? [dict get $options format] : "text"}]
    if {$format ni {text json markdown}} {
        fail "bad format \"$format\": must be text, json or markdown"
    }
    set tolerance [tolerance [expr {[dict exists $options tolerance] ? [dict get $options tolerance] : ""}]]
    lassign $files base current
    set comparison [run {CompareReports -baseline $base -current $current -tolerance $tolerance}]
    print [run {CompareReports -baseline $base -current $current \
                        -tolerance $tolerance -format $format}]
    exit [expr {[dict size [dict get $comparison exceeded]] > 0 ? 1 : 0}]
}

proc ::report::html {words} {
    lassign [options $words {-o output --output output --baseline baseline}] files options
    if {[llength $files] == 0} {
        fail "html takes one or more report files"
    }
    if {![dict exists $options output]} {
        fail "html needs -o OUT, the page to write"
    }
    set arguments [list -paths $files]
    if {[dict exists $options baseline]} {
        lappend arguments -baseline [dict get $options baseline]
    }
    write [dict get $options output] [run {RenderReports {*}$arguments}]
}

proc ::report::csv {words} {
    lassign [options $words {}] files options
    if {[llength $files] == 0} {
        fail "csv takes one or more report files"
    }
    if {[llength $files] == 1} {
        print [run {ExportTally -path [lindex $files 0]}]
    } else {
        print [run {ExportTally -paths $files}]
    }
}

proc ::report::summary {words} {
    lassign [options $words {--baseline baseline}] files options
    if {[llength $files] == 0} {
        fail "summary takes one or more report files"
    }
    set arguments [list -paths $files -format markdown]
    if {[dict exists $options baseline]} {
        lappend arguments -baseline [dict get $options baseline]
    }
    print [run {RenderReports {*}$arguments}]
}

proc ::report::main {argv} {
    # Reports are UTF-8; the terminal's encoding is for the terminal.
    fconfigure stdout -encoding utf-8
    set command [lindex $argv 0]
    set words [lrange $argv 1 end]
    switch -exact -- $command {
        compare - html - csv - summary { $command $words }
        --help - -h - help { print $::report::usage\n }
        --version {
            print "appmgr-report [package present xmlapp] (xmlapp [package present xmlapp],\
                   Tcl [info patchlevel])\n"
        }
        "" { fail "no command given\n$::report::usage" }
        default { fail "unknown command \"$command\"\n$::report::usage" }
    }
    exit 0
}

::report::main $argv
