#!/usr/bin/awk -f
# Picks the medians out of Google Benchmark's console report: "micro <benchmark><suffix> <time> <unit>",
# the benchmark's name with its arguments but without its run settings (BM_DetailRow/1900).
$1 ~ /_median$/ {
    name = $1
    sub(/_median$/, "", name)
    gsub(/\/(manual_time|iterations:[0-9]+|real_time)/, "", name)
    print "micro", name suffix, $2, $3
}
