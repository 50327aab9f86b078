# One data-item call with many distinct keys: run in build/bin/appmgr.
# usage: appmgr keys.tcl N OUT.xml   -> prints "build_us=B write_us=W"
# The key and value lists are made before the clock starts: the time is the
# one AddDataItemsToReportSection call and the write.
proc main {n path} {
    set keys {}
    set values {}
    for {set i 0} {$i < $n} {incr i} {
        lappend keys key$i
        lappend values value$i
    }
    CreateReport -report Report
    AddReportSection -report Report -section Section
    set t0 [clock microseconds]
    AddDataItemsToReportSection -report Report -section Section -key $keys -value $values
    set t1 [clock microseconds]
    WriteReport -report Report -path $path
    set t2 [clock microseconds]
    puts "build_us=[expr {$t1 - $t0}] write_us=[expr {$t2 - $t1}]"
}
main {*}$argv
