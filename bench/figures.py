#!/usr/bin/env python3
"""Prints the speed and memory figures: run by bench/run.sh with the build folder and a work folder."""

import json
import os
import resource
import statistics
import subprocess
import sys
import time

build, work = sys.argv[1], sys.argv[2]
runs = int(os.environ.get("PW_BENCH_RUNS", "5"))
convert = os.path.join(build, "plauderwerk-convert")
dia_io = os.path.join(build, "bench", "plauderwerk-dia-io")
editor_bench = os.path.join(build, "bench", "plauderwerk-editor-bench")
undo_bench = os.path.join(build, "bench", "plauderwerk-undo-bench")


def make(lines):
    path = os.path.join(work, f"{lines}.dia")
    if not os.path.exists(path):
        subprocess.run([sys.executable, "bench/make_dia.py", str(lines), "-o", path], check=True)
    return path


def median_seconds(command, stdout_path=None, cpu=None, stderr=None):
    """Median wall time of the runs; with a list `cpu`, the median processor time is appended to it."""
    times, cpu_times = [], []
    for _ in range(runs):
        sink = open(stdout_path, "wb") if stdout_path else None
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=sink, stderr=stderr)
        times.append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu_times.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        if sink:
            sink.close()
    if cpu is not None:
        cpu.append(statistics.median(cpu_times))
    return statistics.median(times)


def side_by_side(first, first_out, first_cpu, second, second_out, second_cpu):
    """Median wall times of two commands run in turn, so that both meet the same load; the median
    processor times are appended to the lists."""
    times = ([], [])
    cpu_times = ([], [])
    for _ in range(runs):
        for k, (command, out) in enumerate(((first, first_out), (second, second_out))):
            with open(out, "wb") as sink:
                before = resource.getrusage(resource.RUSAGE_CHILDREN)
                start = time.perf_counter()
                # --check gives 1 for a list with errors; any other status is a failure.
                status = subprocess.run(command, stdout=sink).returncode
                times[k].append(time.perf_counter() - start)
                after = resource.getrusage(resource.RUSAGE_CHILDREN)
            assert status in (0, 1), command
            cpu_times[k].append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    first_cpu.append(statistics.median(cpu_times[0]))
    second_cpu.append(statistics.median(cpu_times[1]))
    return statistics.median(times[0]), statistics.median(times[1])


def peak_kb_time(command):
    """Peak resident memory of one run, as /usr/bin/time -v reports it ("Maximum resident set size",
    kB); None without that program."""
    if not os.path.exists("/usr/bin/time"):
        return None
    result = subprocess.run(["/usr/bin/time", "-v"] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    assert result.returncode in (0, 1), command
    for line in result.stderr.splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    return None


def peak_kb(command):
    """Peak resident memory of one run of the command, in kB (the child's own high-water mark)."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.execv(command[0], command)
    _, status, usage = os.wait4(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, command
    return usage.ru_maxrss


def size_mb(path):
    return os.path.getsize(path) / 1e6


print(f"# Plauderwerk figures (median of {runs} runs)")

bench = os.path.join(build, "bench", "plauderwerk-bench")
check = json.loads(subprocess.run(
    [bench, "--benchmark_filter=BM_Check(DialogueList|BrokenList)/100000$", "--benchmark_format=json",
     f"--benchmark_repetitions={runs}", "--benchmark_report_aggregates_only=true"],
    check=True, capture_output=True, text=True).stdout)
medians = {b["run_name"].split("/")[0]: b for b in check["benchmarks"] if b.get("aggregate_name") == "median"}
print(f"\n## list check, 100,000 lines (the core routine)")
for name, what in (("BM_CheckDialogueList", "a correct list, with NPC lists"),
                   ("BM_CheckBrokenList", "three problems on every line")):
    print(f"{what}: {medians[name]['real_time']:.1f} ms (cpu {medians[name]['cpu_time']:.1f} ms)   "
          f"goal: under 100 ms")

big = make(500_000)
print(f"\n## .dia load and save, 500,000 lines ({size_mb(big):.1f} MB)")
out = os.path.join(work, "saved.dia")
print("core:", subprocess.run([dia_io, big, out, str(runs)], check=True, capture_output=True, text=True).stdout.strip())
cat_s = median_seconds(["cat", big], stdout_path=os.path.join(work, "cat.out"))
print(f"cat of the same file into a file: {cat_s * 1000:.1f} ms")

print(f"\n## plauderwerk-convert, 500,000 lines ({size_mb(big):.1f} MB), the conversion with its check")
# Both to standard output, redirected into a fresh file, measured side by side: each run of the one
# is followed by a run of the other. Into a file the check runs beside the conversion, on a second core.
script = os.path.join(work, "500k.d")
cat_cpu, convert_cpu = [], []
cat_stdout_s, convert_s = side_by_side(["cat", big], os.path.join(work, "cat.out"), cat_cpu,
                                       [convert, big], script, convert_cpu)
print(f"to standard output: convert {convert_s * 1000:.1f} ms   cat {cat_stdout_s * 1000:.1f} ms   "
      f"ratio: {convert_s / cat_stdout_s:.1f} x cat (goal: within 3 x)")
print(f"  processor time: convert {convert_cpu[0] * 1000:.1f} ms (both threads)   cat {cat_cpu[0] * 1000:.1f} ms   "
      f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
if os.getloadavg()[0] >= (os.cpu_count() or 1):
    print("  (other work holds every core: the conversion's second thread waits for one, the ratio is high)")
convert_o_s = median_seconds([convert, big, "-o", script])
print(f"with -o (written safely, flushed to disk): {convert_o_s * 1000:.1f} ms = {convert_o_s / cat_stdout_s:.1f} x cat")
file_mb = os.path.getsize(big) / 1048576
for label, command in (("to standard output", [convert, big]), ("with -o", [convert, big, "-o", script])):
    peak = peak_kb(command) / 1024
    print(f"peak memory {label}: {peak:.1f} MB = {peak / file_mb:.2f} x the file (goal: at most 1.5 x)")
    timed = peak_kb_time(command)
    if timed is not None:
        print(f"  /usr/bin/time -v: {timed / 1024:.1f} MB = {timed / 1024 / file_mb:.2f} x the file")
print(f"script: {size_mb(script):.1f} MB")

print(f"\n## plauderwerk-convert --check, the same list")
check_out = os.path.join(work, "check.out")
check_cpu = []
cat_s2, check_s = side_by_side(["cat", big], os.path.join(work, "cat.out"), [], [convert, "--check", big],
                               check_out, check_cpu)
print(f"time: {check_s * 1000:.1f} ms = {check_s / cat_s2:.1f} x cat   processor time {check_cpu[0] * 1000:.1f} ms")
timed = peak_kb_time([convert, "--check", big])
if timed is not None:
    print(f"peak memory (/usr/bin/time -v): {timed / 1024:.1f} MB = {timed / 1024 / file_mb:.2f} x the list "
          f"(goal: at most 1.5 x)")
else:
    peak = peak_kb([convert, "--check", big]) / 1024
    print(f"peak memory: {peak:.1f} MB = {peak / file_mb:.2f} x the list (goal: at most 1.5 x; without "
          f"/usr/bin/time this counts what the forking Python held before the start)")

print(f"\n## plauderwerk-convert --import, a script of about 1 MB")
small = make(16_000)
script_1mb = os.path.join(work, "import.d")
subprocess.run([convert, small, "-o", script_1mb], check=True)
imported = os.path.join(work, "import.dia")
# Its warnings (the generated lists hold own code with braces of its own) are not the figure.
import_s = median_seconds([convert, "--import", script_1mb, "-o", imported], stderr=subprocess.DEVNULL)
print(f"import: {import_s * 1000:.1f} ms for {size_mb(script_1mb):.2f} MB (goal: under 100 ms; whole program run)")

if os.path.exists(editor_bench):
    sizes = (100_000, 1_000_000)
    results = {}
    for lines in sizes:
        path = make(lines)
        result = subprocess.run([editor_bench, path], check=True, capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        if result.stderr.strip():
            print(result.stderr.strip())
        fields = result.stdout.split()
        results[lines] = dict(zip(fields[0::2], fields[1::2]))

    print(f"\n## editor, offscreen: the commands on {sizes[0]:,} and {sizes[1]:,} lines "
          f"({size_mb(make(sizes[0])):.1f} and {size_mb(make(sizes[1])):.1f} MB)")
    print("growth: how many times longer on ten times the lines (10 = linear)\n")
    rows = [("Öffnen", "open_ms"), ("click the last line", "select_last_ms"),
            ("insert a message near the top", "insert_message_ms"), ("delete a header near the top", "delete_header_ms"),
            ("Umwandeln, code view shown", "convert_and_show_ms"), ("  of it: the conversion in core", "convert_core_ms"),
            ("  of it: filling the code view", "set_text_ms"),
            ("the code view's text as saved", "script_bytes_ms")]
    print(f"{'command':<38}{sizes[0]:>12,}{sizes[1]:>14,}   growth")
    for label, key in rows:
        if key not in results[sizes[0]]:
            continue
        small, large = float(results[sizes[0]][key]), float(results[sizes[1]][key])
        growth = f"{large / small:8.1f}" if small > 0 else "       -"
        print(f"{label:<38}{small:>9.1f} ms{large:>11.1f} ms {growth}")
    cpu = [float(results[n]["convert_and_show_cpu_ms"]) for n in sizes]
    print(f"{'  Umwandeln, processor time':<38}{cpu[0]:>9.1f} ms{cpu[1]:>11.1f} ms {cpu[1] / cpu[0]:8.1f}")
    together = [float(results[n]["open_ms"]) + float(results[n]["convert_and_show_ms"]) for n in sizes]
    print(f"{'Öffnen + Umwandeln':<38}{together[0]:>9.1f} ms{together[1]:>11.1f} ms {together[1] / together[0]:8.1f}")
    print()
    for lines in sizes:
        values = results[lines]
        held = (int(values["rss_open_kb"]) - int(values["rss_empty_kb"])) / 1024
        print(f"memory, {lines:,} lines: empty editor {int(values['rss_empty_kb']) / 1024:.1f} MB, holding the list "
              f"{int(values['rss_open_kb']) / 1024:.1f} MB (+{held:.1f} MB = {held / size_mb(make(lines)) * 1.048576:.2f} x the file), "
              f"peak after Umwandeln {int(values['peak_kb']) / 1024:.1f} MB, at the end {int(values['peak_end_kb']) / 1024:.1f} MB")
    for lines in sizes:
        values = results[lines]
        print(f"one round of pending events with nothing pending, {lines:,} lines: {values['events_round_us']} us "
              f"(x {lines:,} lines = {float(values['events_round_us']) * lines / 1000:.0f} ms)")

if os.path.exists(undo_bench):
    lines = 1_000_000
    path = make(lines)
    print(f"\n## undo history, 1,000 edits on {lines:,} lines")
    result = subprocess.run([undo_bench, path, "1000"], check=True, capture_output=True, text=True,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    fields = result.stdout.split()
    values = dict(zip(fields[0::2], fields[1::2]))
    memory_mb = float(values["undo_memory_kb"]) / 1024
    print(f"undo memory: {memory_mb:.2f} MB for {values['steps']} steps (goal: under 10 MB)   "
          f"after undoing and redoing them all: {float(values['undo_memory_after_replay_kb']) / 1024:.2f} MB")
    print(f"edits: {float(values['edit_ms']):.0f} ms   undo all: {float(values['undo_all_ms']):.0f} ms   "
          f"redo all: {float(values['redo_all_ms']):.0f} ms   "
          f"list back as before: {'yes' if values['undo_restores_list'] == '1' else 'NO'}   "
          f"list again as edited: {'yes' if values['redo_restores_list'] == '1' else 'NO'}")
