# The tDOM peers, run in plain tclsh.
# usage: tclsh tdom_peer.tcl list|script N OUT.xml -> prints "build_us=B write_us=W"
#   list   each row is one appendFromList call on a nested list
#   script each row is built by appendFromScript with createNodeCmd commands
package require tdom

proc buildList {table n} {
    for {set i 0} {$i < $n} {incr i} {
        $table appendFromList [list row {} [list \
            [list k1 {} [list [list #text $i]]] \
            [list k2 {} [list [list #text name$i]]] \
            [list k3 {} {{#text 3.14}}] \
            [list k4 {} [list [list #text x$i]]] \
            [list k5 {} {{#text y}}]]]
    }
}

# Node commands live in their own namespace so they shadow nothing.
namespace eval nc {
    dom createNodeCmd elementNode row
    foreach k {k1 k2 k3 k4 k5} { dom createNodeCmd elementNode $k }
    dom createNodeCmd textNode t
}

proc buildScript {table n} {
    # The script is evaluated in this frame: $i is the loop variable.
    for {set i 0} {$i < $n} {incr i} {
        $table appendFromScript {
            nc::row {
                nc::k1 {nc::t $i}
                nc::k2 {nc::t name$i}
                nc::k3 {nc::t 3.14}
                nc::k4 {nc::t x$i}
                nc::k5 {nc::t y}
            }
        }
    }
}

proc main {mode n path} {
    set t0 [clock microseconds]
    set doc [dom createDocument Report]
    set root [$doc documentElement]
    set section [$doc createElement Section]
    $root appendChild $section
    set table [$doc createElement Table]
    $section appendChild $table
    switch -- $mode {
        list { buildList $table $n }
        script { buildScript $table $n }
        default { error "unknown mode \"$mode\": must be list or script" }
    }
    set t1 [clock microseconds]
    set out [open $path w]
    fconfigure $out -encoding utf-8 -translation lf -buffersize 1048576
    $doc asXML -indent 2 -channel $out
    close $out
    set t2 [clock microseconds]
    puts "build_us=[expr {$t1 - $t0}] write_us=[expr {$t2 - $t1}]"
}
main {*}$argv
