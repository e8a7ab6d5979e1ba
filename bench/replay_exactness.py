#!/usr/bin/env python3
"""Replay exactness and verifier throughput.

  bench/replay_exactness.py --record BUILD/app/tarvik --replay NAME=BUILD/app/tarvik ... [--long]

Records 200 autopilot runs with the --record build: 10 seeds, each in 10 sessions of two runs at a
fixed level (the levels walk 1-25 across the seeds), so half the records are a session's second
run, which must replay alone. Then every --replay build's `--verify-worker` is fed all 200 records
and each verdict is checked: VERIFIED with the recorded score and survival time. Prints, per
build, how many of the 200 were verified with equal figures, and the CPU seconds the worker took
against the CPU seconds the recording sessions took to play the same runs headlessly
(`--headless --autopilot`, whole processes): runs verified per CPU second against runs played per
CPU second. With --long it also records one run of ten minutes or more (level 1) and times the
worker verifying it alone.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

SEEDS = range(1, 11)
SESSIONS_PER_SEED = 10


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def decode_header(data):
    """Score and survival millis of a format-2 record (the worker's answer is checked against them)."""
    def varint(i):
        v = s = 0
        while True:
            b = data[i]
            i += 1
            v |= (b & 0x7F) << s
            s += 7
            if not b & 0x80:
                return v, i

    def unzigzag(v):
        return (v >> 1) ^ -(v & 1)

    assert data[:4] == b"TRUN" and data[4] == 2, "not a format-2 record"
    i = 5
    for _ in range(7):  # simulation version, seed, run, mode, aircraft, level, daily day
        _, i = varint(i)
    kinds, i = varint(i)
    for _ in range(2 * kinds):
        _, i = varint(i)
    _, i = varint(i)  # steps
    count, i = varint(i)
    for _ in range(count):
        _, i = varint(i)
        i += 1
    score, i = varint(i)
    millis, i = varint(i)
    return unzigzag(score), millis


def record_runs(tarvik, folder):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    files = []
    before = children_cpu()
    for seed in SEEDS:
        for k in range(SESSIONS_PER_SEED):
            level = (seed * 7 + k * 3) % 25 + 1
            base = os.path.join(folder, f"s{seed}-l{level}-k{k}.trun")
            subprocess.run([tarvik, "--headless", "--autopilot", "--seed", str(seed), "--level", str(level), "--runs", "2",
                            "--record", base], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            files += [base, base + ".2"]
    return files, children_cpu() - before


def verify_all(tarvik, files):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    request = bytearray()
    for n, f in enumerate(files):
        data = open(f, "rb").read()
        request += f"RUN {n} {len(data)}\n".encode() + data
    before = children_cpu()
    wall = time.monotonic()
    out = subprocess.run([tarvik, "--verify-worker"], input=bytes(request), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, env=env, check=True).stdout.decode()
    return out.splitlines(), children_cpu() - before, time.monotonic() - wall


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--record", required=True, help="the game binary that records")
    p.add_argument("--replay", action="append", default=[], help="NAME=PATH of a game binary that replays")
    p.add_argument("--long", action="store_true", help="also time a ten-minute run's verification")
    a = p.parse_args()
    with tempfile.TemporaryDirectory(prefix="tarvik-exactness-") as folder:
        files, play_cpu = record_runs(a.record, folder)
        expected = [decode_header(open(f, "rb").read()) for f in files]
        print(f"recorded {len(files)} runs with {a.record}: {play_cpu:.2f} CPU s playing them "
              f"({len(files) / play_cpu:.1f} runs per CPU s, whole headless sessions)")
        failures = 0
        for named in a.replay:
            name, path = named.split("=", 1)
            lines, cpu, wall = verify_all(path, files)
            equal = 0
            for n, (score, millis) in enumerate(expected):
                want = f"VERIFIED {n} {score} {millis} "
                if n < len(lines) and lines[n].startswith(want):
                    equal += 1
                else:
                    print(f"  {name}: {os.path.basename(files[n])}: {lines[n] if n < len(lines) else 'no answer'}")
            failures += len(files) - equal
            print(f"{name}: {equal} of {len(files)} verified with the recorded score and survival time; "
                  f"{cpu:.2f} CPU s, {wall:.2f} s wall ({len(files) / cpu:.1f} runs per CPU s; "
                  f"verifying / playing CPU = {cpu / play_cpu:.2f})")
        if a.long:
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            for seed in range(1, 40):
                base = os.path.join(folder, f"long-{seed}.trun")
                subprocess.run([a.record, "--headless", "--autopilot", "--seed", str(seed), "--level", "1", "--record", base],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
                score, millis = decode_header(open(base, "rb").read())
                if millis >= 600_000:
                    break
            print(f"long run: seed {seed} level 1, {millis / 1000:.1f} s survived, {os.path.getsize(base)} bytes")
            for named in a.replay:
                name, path = named.split("=", 1)
                lines, cpu, wall = verify_all(path, [base])
                print(f"  {name}: {lines[0] if lines else 'no answer'}: {cpu:.3f} CPU s, {wall:.3f} s wall")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
