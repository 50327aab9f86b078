# The module's side of bench/readback_bench, run in build/bin/appmgr.
# usage: appmgr readback.tcl read FILE          -> "us=T" (ReadReport)
#        appmgr readback.tcl compare BASE CUR   -> "us=T" (CompareReports)
#        appmgr readback.tcl html OUT FILE...   -> "us=T" (RenderReports, written to OUT)
#        appmgr readback.tcl make-runs DIR N    -> writes N small run reports to DIR
#        appmgr readback.tcl make-big FILE N ?MUL? -> a report of N rows with a tally
proc main {mode args} {
    switch -- $mode {
        read {
            set t0 [clock microseconds]
            ReadReport -path [lindex $args 0]
            set t1 [clock microseconds]
            puts "us=[expr {$t1 - $t0}]"
        }
        compare {
            lassign $args base current
            set t0 [clock microseconds]
            set c [CompareReports -baseline $base -current $current -tolerance {* 5%}]
            set t1 [clock microseconds]
            puts "us=[expr {$t1 - $t0}] rows=[dict size [dict get $c rows]]"
        }
        html {
            set out [lindex $args 0]
            set t0 [clock microseconds]
            set page [RenderReports -paths [lrange $args 2 end] -baseline [lindex $args 1]]
            set f [open $out w]
            fconfigure $f -encoding utf-8
            puts -nonewline $f $page
            close $f
            set t1 [clock microseconds]
            puts "us=[expr {$t1 - $t0}]"
        }
        make-big {
            lassign $args path n mul
            if {$mul eq ""} { set mul 4 }
            CreateReport -report Report
            AddReportSection -report Report -section Section
            AddTableToSection -report Report -section Section -table GeneralInfo
            AddTableToSection -report Report -section Section -table Table
            AddTableToSection -report Report -section Section -table Resources
            set keys {k1 k2 k3 k4 k5}
            for {set i 0} {$i < $n} {incr i} {
                AddRowToTable -report Report -table Table -rowName row -key $keys \
                    -value [list $i name$i 3.14 x$i y]
            }
            for {set e 0} {$e < 50} {incr e} {
                IncrementResourceTally -report Report -table Resources -type Use -entity e$e -resource * -count $mul
                IncrementResourceTally -report Report -table Resources -type Use -entity e$e -resource DFF -count [expr {$e * 10}]
            }
            WriteReport -report Report -path $path
        }
        make-runs {
            lassign $args dir n
            for {set r 0} {$r < $n} {incr r} {
                CreateReport -report run
                AddReportSection -report run -section Summary
                AddTableToSection -report run -section Summary -table GeneralInfo
                AddDataItemsToReportSection -report run -section Summary -key {Clock Seed} -value [list {100 MHz} $r]
                AddTableToSection -report run -section Summary -table Resources
                foreach entity {fir iir mac ctl fft} {
                    IncrementResourceTally -report run -table Resources -type Use -entity $entity -resource * -count [expr {16 + $r % 7}]
                    IncrementResourceTally -report run -table Resources -type Use -entity $entity -resource DFF -count [expr {200 + $r % 13}]
                    IncrementResourceTally -report run -table Resources -type Use -entity $entity -resource + -count 15
                }
                WriteReport -report run -path [file join $dir run$r.xml]
                DeleteReport -report run
            }
        }
    }
}
main {*}$argv
