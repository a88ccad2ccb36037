#!/usr/bin/awk -f
# Turns the raw results of scripts/bench into the table of figures (Markdown): median, floor,
# ratio, goal and whether the goal is met.
#   micro <benchmark> <median> <unit>
#   memory <key> <value> ...
#   startup <platform> <program> startup_us <median> rss_kb <median> runs <n>
#   pacing <run> delay_ms <ms> median_ms <ms> mean_ms <ms> frames <n> floor_ms <ms> cpu_ms <ms>
#   parts <details|no_details> <part> median_us <µs> frames <n>   (median <count> for store_*)
#   lab <figure> <key> <value> ...
#   lab_pacing <run> delay_ms <ms> open_ms <ms> closed_ms <ms> ratio <r> redraws_per_s <n> frames <n> refresh_hz <hz>
#   labstep <key> <value> ...
#   configure instructions <n> calls <n>
#   soak <key> <value> ...

function us(value, unit) {
    if (unit == "ns") return value / 1000
    if (unit == "ms") return value * 1000
    if (unit == "s") return value * 1000000
    return value
}
function met(ok) { return ok ? "yes" : "**no**" }
function row(figure, median, floor, ratio, goal, ok) {
    printf "| %s | %s | %s | %s | %s | %s |\n", figure, median, floor, ratio, goal, ok
}

$1 == "micro" { micro[$2] = us($3, $4) }
$1 == "memory" { for (i = 2; i < NF; i += 2) memory[$i] = $(i + 1) }
$1 == "startup" { start[$2 "," $3] = $5; rss[$2 "," $3] = $7 }
$1 == "configure" { counted["configure"] = $3 }
$1 == "lab" { for (i = 3; i < NF; i += 2) lab[$2 "," $i] = $(i + 1) }
$1 == "soak" { for (i = 2; i < NF; i += 2) soak[$i] = $(i + 1) }
$1 == "labstep" { for (i = 2; i < NF; i += 2) labstep[$i] = $(i + 1) }
$1 == "parts" { part[$2 "," $3] = $5 }
$1 == "lab_pacing" { labRuns[++labRunCount] = $2; labDelay[$2] = $4; labOpen[$2] = $6; labClosed[$2] = $8
    labRate[$2] = $12; labRefresh[$2] = $16 }
$1 == "pacing" { delay[$2] = $4; pace[$2] = $6; sleepFloor[$2] = $12; cpu[$2] = $14 }

END {
    print "| Figure | Median | Floor | Ratio | Goal | Met |"
    print "|---|---|---|---|---|---|"

    step = micro["BM_UndrawnStep"]; empty = micro["BM_EmptyProcessMessages"]
    row("1. Undrawn step with its message handling", sprintf("%.2f µs", step), sprintf("%.2f µs (empty ProcessMessages)", empty),
        sprintf("%.2f", step / empty), "ratio ≤ 1.3", met(step / empty <= 1.3))

    frame = micro["BM_DrawnFrame"]; canvas = micro["BM_RasterCanvas"]; painter = micro["BM_RasterQPainter"]
    row("2. Drawn frame: EraseSpring + DrawSpring, default figure", sprintf("%.1f µs", frame),
        sprintf("%.1f µs (QPainter drawing and erasing the same on a QImage)", painter), sprintf("%.2f", frame / painter),
        "ratio ≤ 1", met(frame <= painter))
    row("2. Raster part alone (polyline and weight, drawn and erased)", sprintf("%.1f µs", canvas),
        sprintf("%.1f µs (QPainter on QImage)", painter), sprintf("%.1f× faster", painter / canvas), "≥ 3× faster",
        met(painter / canvas >= 3))

    show = micro["BM_ShowFrame"]; plainShow = micro["BM_ShowFramePlainQt"]
    row("3. Showing a frame, offscreen (spring panel only)", sprintf("%.1f µs", show),
        sprintf("%.1f µs (plain Qt showing a changed image of the same size)", plainShow), sprintf("%.2f", show / plainShow),
        "ratio ≤ 2", met(show <= 2 * plainShow))
    if ("BM_ShowFrame_xvfb" in micro)
        row("3. Showing a frame, Xvfb (for the record)", sprintf("%.1f µs", micro["BM_ShowFrame_xvfb"]), "", "", "", "")

    defaults = micro["BM_ConfigureDefaults"]
    if ("configure" in counted)
        row("4. Configure, default values (callgrind)", sprintf("%d instructions, %.1f µs", counted["configure"], defaults), "", "",
            "≤ 131 000 instructions", met(counted["configure"] <= 131000))
    else
        row("4. Configure, default values", sprintf("%.1f µs", defaults), "", "", "report", "")
    row("4. Configure, Mass / SpringK = 10^9, Damping 0", sprintf("%.0f ms", micro["BM_ConfigureMassOverSpring1e9"] / 1000),
        "", "", "report", "")
    soft = micro["BM_ConfigureMassOverSpring3e10"] / 1000
    row("4. Configure, Mass / SpringK = 3 × 10^10, Damping 0", sprintf("%.0f ms", soft), "", "", "report", "")
    plain = micro["BM_DryRunPlain3e10"]; fused = micro["BM_DryRunFused3e10"]
    if (fused > 0)
        row("4. Its dry run (22 918 700 passes), fused multiply-add build against the plain build",
            sprintf("%.0f ms, %.1f ns a pass", fused / 1000, fused * 1000 / 22918700),
            sprintf("%.0f ms, %.1f ns a pass (plain)", plain / 1000, plain * 1000 / 22918700),
            sprintf("%.2f", plain / fused), "plain / fused ≥ 1.2", met(plain / fused >= 1.2))

    split("offscreen xvfb", platforms, " ")
    for (p = 1; p <= 2; p++) {
        platform = platforms[p]
        ours = start[platform ",wobblix"]; floor = start[platform ",floor"]
        if (floor == "") continue
        row(sprintf("5. Start-up to the first frame, %s", platform), sprintf("%.1f ms", ours / 1000),
            sprintf("%.1f ms (plain Qt)", floor / 1000), sprintf("%.3f", ours / floor), "ratio ≤ 1.15",
            met(ours / floor <= 1.15))
        ours = rss[platform ",wobblix"]; floor = rss[platform ",floor"]
        row(sprintf("5. Resident memory after start-up, %s", platform), sprintf("%.1f MB", ours / 1024),
            sprintf("%.1f MB (plain Qt)", floor / 1024), sprintf("%.3f", ours / floor), "ratio ≤ 1.10",
            met(ours / floor <= 1.10))
    }

    growth = memory["delta_kb"]
    row(sprintf("6. Resident memory, second undamped run of %d steps against the first", memory["steps"]),
        sprintf("%+d KB", growth), sprintf("%.1f MB after the first", memory["rss_first_run_kb"] / 1024), "",
        "within 1 MB", met(growth <= 1024 && growth >= -1024))
    row("6. Results memo after the runs", memory["memo_lines"] " lines", "", "", "≤ 2001 lines", met(memory["memo_lines"] <= 2001))

    n = split("real_time_details 2x_details 4x_details 8x_details real_time_no_details 2x_no_details 4x_no_details 8x_no_details", runs, " ")
    for (d = 1; d <= 2; d++) {
        increment = d == 1 ? "0.1" : "1.0"
        for (i = 1; i <= n; i++) {
            run = runs[i] "_dt" increment
            if (!(run in pace)) continue
            # The frame's wall time against a loop that only sleeps the same delay, in % of the
            # delay: paced by due times, a run also makes up the sleep's own overshoot, so it
            # may come out below that floor; the goal is that it keep within 3 % of it.
            off = (pace[run] - sleepFloor[run]) / delay[run] * 100
            over = (pace[run] - delay[run]) / delay[run] * 100
            if (off > -0.05 && off < 0.05) off = 0 # no "-0.0"
            if (over > -0.05 && over < 0.05) over = 0
            label = runs[i]; sub(/_details$/, ", detail rows", label); sub(/_no, detail rows$/, ", no detail rows", label)
            sub(/^real_time/, "Real time", label)
            row(sprintf("7. Wall time per drawn frame, Xvfb, time inc. %s, %s (delay %d ms)", increment, label, delay[run]),
                sprintf("%.2f ms (CPU %.2f ms, %.1f %%)", pace[run], cpu[run], cpu[run] / delay[run] * 100),
                sprintf("%.2f ms (only sleeping)", sleepFloor[run]), sprintf("%+.1f %% of the delay (%+.1f %% over the delay itself)", off, over),
                "within ±3 %", met(off <= 3 && off >= -3))
        }
    }
    for (d = 1; d <= 2; d++) {
        increment = d == 1 ? "0.1" : "1.0"
        for (i = 4; i <= n; i += 4) {
            run = runs[i] "_dt" increment
            if (!(run in pace)) continue
            label = runs[i]; sub(/^8x_details$/, "detail rows", label); sub(/^8x_no_details$/, "no detail rows", label)
            share = cpu[run] / delay[run] * 100
            row(sprintf("7. CPU time per drawn frame, Xvfb, time inc. %s, 8x, %s (delay %d ms)", increment, label, delay[run]),
                sprintf("%.2f ms", cpu[run]), "", sprintf("%.1f %% of the delay", share), "≤ 5 % of the delay",
                met(share <= 5))
        }
    }

    n = split("detail_row erase_draw sleep_overshoot paint_memo paint_spring paint_other message_handling_rest frame_work frame_cpu", parts, " ")
    split("the detail row appended to the memo (100 rows before),erasing and drawing the spring,the sleep beyond its delay,painting the memo,painting the spring's image,other paints,the rest of the message handling (showing it under X),the frame's work in all (wall time beyond the delay),the frame's CPU time", partNames, ",")
    for (i = 1; i <= n; i++)
        if (("details," parts[i]) in part)
            row(sprintf("7. Part of a drawn frame at 8x, Xvfb: %s", partNames[i]),
                sprintf("%.0f µs / %.0f µs", part["details," parts[i]], part["no_details," parts[i]]),
                "", "", "report (detail rows / none)", "")
    n = split("store_paints store_flushes store_painted_pixels store_flushed_pixels", parts, " ")
    split("the backing store's paints,its flushes to the window system,the pixels painted,the pixels flushed", partNames, ",")
    for (i = 1; i <= n; i++)
        if (("details," parts[i]) in part)
            row(sprintf("7. A drawn frame at 8x, Xvfb: %s", partNames[i]),
                sprintf("%.0f / %.0f", part["details," parts[i]], part["no_details," parts[i]]),
                "", "", "report (detail rows / none)", "")

    n = split("BM_DetailRow/100 BM_DetailRow/1900", rows, " ")
    for (i = 1; i <= n; i++) {
        lines = rows[i]; sub(/.*\//, "", lines)
        if (rows[i] in micro)
            row(sprintf("7. Detail row appended to a memo of %d lines and shown, offscreen", lines),
                sprintf("%.0f µs", micro[rows[i]]), "", "", "report", "")
        if ((rows[i] "_xvfb") in micro)
            row(sprintf("7. Detail row appended to a memo of %d lines and shown, Xvfb", lines),
                sprintf("%.0f µs", micro[rows[i] "_xvfb"]), "", "", "report", "")
    }

    if ("step_instructions" in labstep) {
        # The follows, counted apart under callgrind, spread over the undrawn steps of 100 ms at
        # the pace measured above.
        stepsPer100ms = 100000 / micro["BM_UndrawnStep"]
        ours = labstep["step_instructions"] + labstep["per_follow"] / stepsPer100ms
        empty = labstep["empty_instructions"]
        row("8. Undrawn step with the run's record filling and the graph window following (callgrind)",
            sprintf("%d instructions (%d, and a follow of %.1f M every 100 ms, over %.0f steps)", ours,
                    labstep["step_instructions"], labstep["per_follow"] / 1e6, stepsPer100ms),
            sprintf("%d instructions (empty ProcessMessages)", empty), sprintf("%.2f", ours / empty), "ratio ≤ 1.3",
            met(ours / empty <= 1.3))
    }
    if (("graph_update,update_ms") in lab) {
        update = lab["graph_update,update_ms"]; floor = lab["graph_update,floor_ms"]
        row(sprintf("8. Graph window's update per drawn frame, %d points in view, offscreen (plot %s)",
                    lab["graph_update,points"], lab["graph_update,plot"]),
            sprintf("%.2f ms (%.0f %% of a 16.7 ms frame)", update, update / 16.7 * 100),
            sprintf("%.2f ms (QPainter polyline of as many points)", floor), sprintf("%.2f", update / floor),
            "ratio ≤ 1", met(update <= floor))
        redraw = lab["graph_full,redraw_ms"]; floor = lab["graph_full,floor_ms"]
        row(sprintf("8. Full redraw of %d recorded points (%d in the traces)", lab["graph_full,points"],
                    lab["graph_full,trace_points"]),
            sprintf("%.1f ms", redraw), sprintf("%.1f ms (QPainter polyline of %d points)", floor, lab["graph_full,points"]),
            sprintf("%.2f", redraw / floor), "ratio ≤ 1", met(redraw <= floor))
    }
    if (("runs_memory,growth_kb") in lab) {
        one = lab["runs_memory,rss_one_run_kb"]; growth = lab["runs_memory,growth_kb"]
        row(sprintf("8. Resident memory with 8 runs of %d steps, graph window open (plot data included)", lab["runs_memory,steps"]),
            sprintf("%.1f MB (+%.1f MB)", lab["runs_memory,rss_eight_runs_kb"] / 1024, growth / 1024),
            sprintf("%.1f MB with one run", one / 1024), "", "≤ one run + 80 MB", met(growth <= 80 * 1024))
        redraw = lab["runs_redraw,redraw_ms"]; floor = lab["runs_redraw,floor_ms"]
        row(sprintf("8. Full redraw of the time plot with %d runs of %d recorded steps (plot %s, %d points in the traces)",
                    lab["runs_redraw,runs"], lab["runs_redraw,steps"], lab["runs_redraw,plot"], lab["runs_redraw,trace_points"]),
            sprintf("%.1f ms", redraw),
            sprintf("%.1f ms (QPainter polyline through each trace's minimum and maximum per pixel column, same pens)", floor),
            sprintf("%.2f", redraw / floor), "ratio ≤ 2", met(redraw <= 2 * floor))
    }
    if (("graph_2p18_update,update_ms") in lab) {
        update = lab["graph_2p18_update,update_ms"]
        row(sprintf("12. A follow with %d points per trace, offscreen (plot %s, %d points in the traces)",
                    lab["graph_2p18_update,points"], lab["graph_2p18_update,plot"], lab["graph_2p18_update,trace_points"]),
            sprintf("%.2f ms", update), "", "", "≤ 3 ms", met(update <= 3))
    }
    if (("readout,readout_ms") in lab) {
        readout = lab["readout,readout_ms"]; floor = lab["readout,redraw_ms"]
        row(sprintf("8. The graph's read-out under a moving pointer, two runs of %d steps in view, offscreen (plot %s)",
                    lab["readout,points"], lab["readout,plot"]),
            sprintf("%.3f ms", readout), sprintf("%.2f ms (the plot redrawn whole)", floor),
            sprintf("%.2f", readout / floor), "ratio ≤ 0.25", met(readout <= 0.25 * floor))
    }
    for (size = 1; size <= 2; ++size) {
        key = size == 1 ? "measured_overlay_600" : "measured_overlay_1000000"
        limit = size == 1 ? 1.3 : 4
        if (!((key ",update_ms") in lab))
            continue
        update = lab[key ",update_ms"]; bare = lab[key ",bare_ms"]
        row(sprintf("12. A follow with measured data of %d rows (%d drawn, %d markers after thinning to pixels) and its fit beside 100000 run points, offscreen (plot %s)",
                    lab[key ",rows"], lab[key ",drawn"], lab[key ",markers"], lab[key ",plot"]),
            sprintf("%.2f ms", update), sprintf("%.2f ms (the same follow without the data)", bare),
            sprintf("%.2f", update / bare), sprintf("ratio ≤ %.2f", limit), met(update <= limit * bare))
    }
    for (i = 1; i <= labRunCount; ++i) {
        run = labRuns[i]; split(run, parts, "_dt"); open = labOpen[run]; closed = labClosed[run]
        scale = parts[1]; sub(/_/, " ", scale)
        eightfold = scale == "8x"; limit = eightfold ? 1.05 : 1.03
        # Frames slower than ten a second are each followed; nothing changes between them.
        framesPerSecond = 1000 / closed; least = framesPerSecond < 10 ? framesPerSecond : 10
        rateOk = labRate[run] >= 0.9 * least && labRate[run] <= labRefresh[run] * 1.05
        row(sprintf("12. Wall time per drawn frame, graph and energy windows open against closed, Xvfb, time inc. %s, %s (delay %d ms)",
                    parts[2], scale, labDelay[run]),
            sprintf("%.3f ms (%.1f follows a second)", open, labRate[run]), sprintf("%.3f ms (closed)", closed),
            sprintf("%.3f", open / closed),
            sprintf("ratio ≤ %.2f; follows %.0f to %.0f a second", limit, least, labRefresh[run]),
            met(open / closed <= limit && rateOk))
    }
    if (("csv,saved_ms") in lab) {
        saved = lab["csv,saved_ms"]; floor = lab["csv,floor_ms"]
        row(sprintf("8. Saving %d steps as CSV (%.1f MB)", lab["csv,steps"], lab["csv,saved_bytes"] / 1e6),
            sprintf("%.0f ms", saved), sprintf("%.0f ms (to_chars into one buffer, one write)", floor),
            sprintf("%.2f", saved / floor), "ratio ≤ 1.5", met(saved / floor <= 1.5))
    }
    if (("record,bytes_largest") in lab) {
        largest = lab["record,bytes_largest"]
        quarters = lab["record,bytes_quarters"]; gsub("/", " ", quarters)
        n = split(quarters, q, " "); shown = ""
        for (i = 1; i <= n; i++) shown = shown (i > 1 ? ", " : "") sprintf("%.1f", q[i] / 1048576)
        row(sprintf("8. The record's memory over a run of %d steps", lab["record,steps"]),
            sprintf("%.1f MiB at its largest (%.1f MB)", largest / 1048576, largest / 1e6),
            sprintf("%s MiB after each quarter of the run", shown), "", "≤ 64 MiB, bounded once it thins",
            met(largest <= 64 * 1048576))
    }
    if (("after_2_kb") in soak) {
        # The record holds as many entries after each thinning: what grows between is what stays.
        grown = soak["after_2_kb"] - soak["after_1_kb"]; between = soak["step_2"] - soak["step_1"]
        perMillion = grown * 1024 / between # bytes per step: MB per 10^6 steps
        row(sprintf("8. Soak: resident memory over an undrawn run of %d steps, graph and energy windows open, past two thinnings (at steps %d and %d)",
                    soak["steps"], soak["step_1"], soak["step_2"]),
            sprintf("%.1f / %.1f MB after the first / second thinning (%+d KB)", soak["after_1_kb"] * 1024 / 1e6,
                    soak["after_2_kb"] * 1024 / 1e6, grown * 1024 / 1000),
            sprintf("%.1f / %.1f MB before them; %.1f MB at the start, %.1f MB at the end", soak["before_1_kb"] * 1024 / 1e6,
                    soak["before_2_kb"] * 1024 / 1e6, soak["rss_start_kb"] * 1024 / 1e6, soak["rss_end_kb"] * 1024 / 1e6),
            sprintf("%.2f MB per 10^6 steps", perMillion), "growth after the first thinning ≤ 1 MB per 10^6 steps",
            met(perMillion <= 1 && soak["drawn_rows"] == 0))
    }
    if (("BM_MeasuredFit/1000") in micro) {
        small = micro["BM_MeasuredFit/1000"] / 1000
        for (nrows = 1000; nrows <= 100000; nrows *= 10) {
            fit = micro["BM_MeasuredFit/" nrows]; perRow = fit / nrows
            if (nrows == 1000)
                row("9. Fit of measured data, 1000 rows", sprintf("%.1f ms, %.2f µs a row", fit / 1000, perRow), "", "", "report", "")
            else
                row(sprintf("9. Fit of measured data, %d rows", nrows), sprintf("%.1f ms, %.2f µs a row", fit / 1000, perRow),
                    sprintf("%.2f µs a row (1000 rows)", small), sprintf("%.2f", perRow / small), "a row ≤ 2 × a row of 1000",
                    met(perRow / small <= 2))
        }
    }
    if (("BM_ReadMeasuredFile") in micro) {
        read = micro["BM_ReadMeasuredFile"]; floor = micro["BM_CountFileNewlines"]
        row("9. Reading a file of 1000000 rows into a series", sprintf("%.1f ms", read / 1000),
            sprintf("%.1f ms (reading it and counting its newlines)", floor / 1000), sprintf("%.1f", read / floor),
            "ratio ≤ 20", met(read / floor <= 20))
    }
    opened = micro["BM_OpenSetup"]; typed = micro["BM_TypeSetupFields"]
    if (typed > 0)
        row("11. Opening a setup: reading the file, every check, setting the controls (processor time)", sprintf("%.0f µs", opened),
            sprintf("%.0f µs (the same values typed into the fields, the same choices and click)", typed),
            sprintf("%.2f", opened / typed), "ratio ≤ 1.5", met(opened / typed <= 1.5))
}
