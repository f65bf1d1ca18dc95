#!/usr/bin/env python3
"""The process figures of the client, each beside a baseline measured in the same run.

    processes.py BUILD_DIR SOURCE_DIR [ROUNDS]

Launch to the sign-in screen (headless, a script) against /bin/true and a program that links
nothing; the window's first frame under Xvfb against SDL alone showing an empty window of the
same size with the same renderer; CPU of a still window over 5 s and resident memory, against
the idle stand-in; the libraries a headless run maps."""
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

build, source = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 11
client = os.path.join(build, "qwjds")
standin_program = os.path.join(build, "qwjds-standin")
empty = os.path.join(build, "bench", "qwjds-bench-empty")
empty_window = os.path.join(build, "bench", "qwjds-bench-window")
launch_script = os.path.join(source, "bench", "launch.script")
tick = os.sysconf("SC_CLK_TCK")


def row(name, value, unit, baseline_name, baseline, target=""):
    ratio = f"{value / baseline:8.2f} x" if baseline else "       - "
    print(f"{name:<44} {value:10.2f} {unit:<4} | {baseline_name:<30} {baseline:10.2f} {unit:<4}"
          f" | {ratio} {target}")


def timed(command, **kwargs):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   **kwargs)
    return (time.perf_counter() - start) * 1000


def median_of(commands, **kwargs):
    """Medians of paired runs: each round runs every command once, in turn."""
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            times[i].append(timed(command, **kwargs))
    return [statistics.median(t) for t in times]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def mapped_libraries(pid):
    names = set()
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            path = line.split()[-1]
            if ".so" in path:
                names.add(os.path.basename(path))
    return sorted(names)


def first_frame(command, env):
    """Milliseconds from the start of the program to its "first frame" line on stderr."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seen = None
    buffered = b""
    deadline = start + 20
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([process.stderr], [], [], 0.5)
        if not ready:
            continue
        chunk = os.read(process.stderr.fileno(), 4096)
        if not chunk:
            break
        buffered += chunk
        if b"first frame" in buffered:
            seen = (time.perf_counter() - start) * 1000
            break
    if process.poll() is None:
        process.terminate()
    process.wait()
    return seen if seen is not None else float("nan")


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def main():
    home = tempfile.mkdtemp(prefix="qwjds-bench-")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    print(f"{'figure':<44} {'value':>15} | {'baseline':<30} {'value':>15} | ratio")
    settings = os.path.join(home, "settings.json")
    standin = subprocess.Popen([standin_program, "--write-settings", settings],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 20
    while not os.path.exists(settings) and time.time() < deadline:
        time.sleep(0.05)
    client_args = ["--home", home, "--settings", settings]

    true_ms, empty_ms, launch_ms = median_of(
        [["/bin/true"], [empty],
         [client, *client_args, "--script", launch_script, "--no-window"]], env=env)
    row("headless launch to the sign-in screen", launch_ms, "ms", "/bin/true", true_ms,
        "(target within 8 x)")
    row("headless launch to the sign-in screen", launch_ms, "ms", "a program linking nothing",
        empty_ms)

    headless = subprocess.Popen([client, *client_args, "--no-window"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2)
    libraries = mapped_libraries(headless.pid)
    windowing = [n for n in libraries if any(k in n for k in ("SDL", "libGL", "libEGL", "LLVM"))]
    row("resident memory, headless", status(headless.pid, "VmRSS") / 1024, "MB",
        "the idle stand-in", status(standin.pid, "VmRSS") / 1024)
    print(f"headless run maps {len(libraries)} shared objects; windowing or GL among them: "
          f"{', '.join(windowing) or 'none'}")
    headless.terminate()
    headless.wait()

    xvfb, display = start_xvfb()
    try:
        env["DISPLAY"] = display
        env["QWJDS_REPORT_FIRST_FRAME"] = "1"
        frames, bare = [], []
        for _ in range(rounds):
            frames.append(first_frame([client, *client_args], env))
            bare.append(first_frame([empty_window, "640", "960"], env))
        frame_ms, bare_ms = statistics.median(frames), statistics.median(bare)
        row("window's first frame under Xvfb", frame_ms, "ms", "SDL alone, empty 640x960",
            bare_ms, "(target 120 ms and within 1.3 x)")

        window = subprocess.Popen([client, *client_args], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3)
        client_cpu, standin_cpu = cpu_seconds(window.pid), cpu_seconds(standin.pid)
        time.sleep(5)
        client_cpu = cpu_seconds(window.pid) - client_cpu
        standin_cpu = cpu_seconds(standin.pid) - standin_cpu
        row("CPU of a still window over 5 s", client_cpu / 5 * 100, "%", "the idle stand-in",
            standin_cpu / 5 * 100, "(target below 1 %)")
        row("resident memory, window", status(window.pid, "VmRSS") / 1024, "MB",
            "the idle stand-in", status(standin.pid, "VmRSS") / 1024, "(target below 60 MB)")
        print(f"threads of the window's process: {status(window.pid, 'Threads')}")
        window.terminate()
        window.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()
        standin.terminate()
        standin.wait()


main()
