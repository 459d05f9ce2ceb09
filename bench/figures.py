#!/usr/bin/env python3
"""Prints the speed and memory figures: run by bench/run.sh with the build folder and a work folder."""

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


def median_seconds(command, stdout_path=None):
    times = []
    for _ in range(runs):
        sink = open(stdout_path, "wb") if stdout_path else None
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=sink)
        times.append(time.perf_counter() - start)
        if sink:
            sink.close()
    return statistics.median(times)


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

big = make(500_000)
print(f"\n## .dia load and save, 500,000 lines ({size_mb(big):.1f} MB)")
out = os.path.join(work, "saved.dia")
print("core:", subprocess.run([dia_io, big, out, str(runs)], check=True, capture_output=True, text=True).stdout.strip())
cat_s = median_seconds(["cat", big], stdout_path=os.path.join(work, "cat.out"))
print(f"cat of the same file into a file: {cat_s * 1000:.1f} ms")

print(f"\n## plauderwerk-convert, 500,000 lines")
script = os.path.join(work, "500k.d")
convert_s = median_seconds([convert, big, "-o", script])
print(f"convert: {convert_s * 1000:.1f} ms   cat: {cat_s * 1000:.1f} ms   ratio: {convert_s / cat_s:.1f} x cat "
      f"(goal: within 10 x)")
print(f"script: {size_mb(script):.1f} MB   peak memory of the converter: {peak_kb([convert, big, '-o', script]) / 1024:.1f} MB")

if os.path.exists(editor_bench):
    for lines in (100_000, 1_000_000):
        path = make(lines)
        print(f"\n## editor, offscreen, {lines:,} lines ({size_mb(path):.1f} MB)")
        result = subprocess.run([editor_bench, path], check=True, capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        fields = result.stdout.split()
        values = dict(zip(fields[0::2], fields[1::2]))
        open_ms, convert_ms = float(values["open_ms"]), float(values["convert_and_show_ms"])
        print(f"open: {open_ms:.0f} ms   convert with the code view shown: {convert_ms:.0f} ms   "
              f"together: {open_ms + convert_ms:.0f} ms")
        print(f"scroll to the end and select a line: {float(values['scroll_select_ms']):.1f} ms   "
              f"delete a header near the top: {values['delete_header_ms']} ms   "
              f"insert a message near the top: {values['insert_message_ms']} ms")
        held = (int(values["rss_open_kb"]) - int(values["rss_empty_kb"])) / 1024
        print(f"memory: empty editor {int(values['rss_empty_kb']) / 1024:.1f} MB, holding the list "
              f"{int(values['rss_open_kb']) / 1024:.1f} MB (+{held:.1f} MB = {held / size_mb(path) * 1.048576:.2f} x the file), "
              f"peak {int(values['peak_kb']) / 1024:.1f} MB")
        print(f"one round of pending events with nothing pending: {values['events_round_us']} us "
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
