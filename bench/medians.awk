#!/usr/bin/awk -f
# Picks the medians out of Google Benchmark's console report: "micro <benchmark><suffix> <time> <unit>".
$1 ~ /_median$/ {
    name = $1
    sub(/\/.*/, "", name)
    sub(/_median$/, "", name)
    print "micro", name suffix, $2, $3
}
