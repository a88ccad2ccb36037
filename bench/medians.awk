#!/usr/bin/awk -f
# Picks the medians out of Google Benchmark's console report: "micro <benchmark><suffix> <time> <unit>",
# the benchmark's name with its arguments but without its run settings (BM_DetailRow/1900). A
# benchmark measured by the process's processor time reports that one, the wall clock otherwise.
$1 ~ /_median$/ {
    name = $1
    sub(/_median$/, "", name)
    cpu = name ~ /\/process_time/
    gsub(/\/(manual_time|iterations:[0-9]+|real_time|process_time)/, "", name)
    print "micro", name suffix, cpu ? $4 : $2, cpu ? $5 : $3
}
