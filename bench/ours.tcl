# The module's peer: run in build/bin/appmgr.
# usage: appmgr ours.tcl N OUT.xml   -> prints "build_us=B write_us=W"
# Everything runs inside a proc, so variables are compiled locals, as in any
# Tcl code written with speed in mind.
proc main {n path} {
    set t0 [clock microseconds]
    CreateReport -report Report
    AddReportSection -report Report -section Section
    AddTableToSection -report Report -section Section -table Table
    set keys {k1 k2 k3 k4 k5}
    for {set i 0} {$i < $n} {incr i} {
        AddRowToTable -report Report -table Table -rowName row -key $keys \
            -value [list $i name$i 3.14 x$i y]
    }
    set t1 [clock microseconds]
    WriteReport -report Report -path $path
    set t2 [clock microseconds]
    puts "build_us=[expr {$t1 - $t0}] write_us=[expr {$t2 - $t1}]"
}
main {*}$argv
