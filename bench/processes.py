#!/usr/bin/env python3
"""The process figures of the client, each beside a baseline measured in the same run.

    processes.py BUILD_DIR SOURCE_DIR [ROUNDS]

Launch to the sign-in screen (headless, a script) against /bin/true and a program that links
nothing; the window's first frame under Xvfb, timed by watching the screen's pixels, against
SDL alone showing an empty window of the same size the way the client shows frames; CPU of the
window at rest on the home screen and on screens pushed over it, against the empty SDL window at
rest; the longest turn of the window's main thread while the test screen opens; resident memory
after 2000 rounds of the demo's screens against that after 10; the libraries a headless run
maps."""
import ctypes
import shutil
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

build, source = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 11
client = os.path.join(build, "qwjds")
standin_program = os.path.join(build, "qwjds-standin")
empty = os.path.join(build, "bench", "qwjds-bench-empty")
empty_window = os.path.join(build, "bench", "qwjds-bench-window")
launch_script = os.path.join(source, "bench", "launch.script")
signin_script = os.path.join(source, "bench", "signin.script")
round_script = os.path.join(source, "bench", "round.script")
# With QWJDS_BENCH_PICTURES=DIR the window is saved as a PNG where each figure is measured.
pictures = os.environ.get("QWJDS_BENCH_PICTURES")
# The Xvfb screen, large enough for the window at the phone's scale; SDL centres the window.
SCREEN_W, SCREEN_H = 1280, 1100
WINDOW_W, WINDOW_H = 640, 960
WINDOW_X, WINDOW_Y = (SCREEN_W - WINDOW_W) // 2, (SCREEN_H - WINDOW_H) // 2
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


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32))]


class Display:
    """The X display through libX11 and libXtst: pixels read off the screen, clicks made."""

    def __init__(self, name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(name.encode())
        self.root = self.x11.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)
        value = image.contents.data[0] & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return value

    def save_window(self, path, width=WINDOW_W, height=WINDOW_H):
        """The window's pixels as a PNG file, to see what a figure was measured on (a turned
        window keeps its top left corner)."""
        image = self.x11.XGetImage(self.display, self.root, WINDOW_X, WINDOW_Y, width, height,
                                   0xFFFFFFFF, 2)
        rows = []
        for y in range(height):
            row = bytearray(b"\0")
            for x in range(width):
                p = image.contents.data[y * width + x]
                row += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))
            rows.append(bytes(row))
        self.x11.XDestroyImage(image)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))

    def tap(self, point):
        """A click at a point of the phone's screen (scale 2) in the window."""
        x, y = WINDOW_X + int(point[0] * 2), WINDOW_Y + int(point[1] * 2)
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)


def first_frame(command, env, display):
    """Milliseconds from the start of the program until the window's pixels show on the
    screen (the root is black before)."""
    points = [(WINDOW_X + WINDOW_W // 2, WINDOW_Y + WINDOW_H // 2),
              (WINDOW_X + 20, WINDOW_Y + 20), (WINDOW_X + WINDOW_W - 20, WINDOW_Y + WINDOW_H - 20)]
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    seen = float("nan")
    while time.perf_counter() - start < 20:
        if any(display.pixel(x, y) != 0 for x, y in points):
            seen = (time.perf_counter() - start) * 1000
            break
        # A short pause between reads, so that the reads do not keep the X server from drawing.
        time.sleep(0.0002)
    if process.poll() is None:
        process.terminate()
    process.wait()
    # The screen black again before the next program.
    deadline = time.perf_counter() + 10
    while any(display.pixel(x, y) != 0 for x, y in points) and time.perf_counter() < deadline:
        time.sleep(0.01)
    return seen


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                             f"{SCREEN_W}x{SCREEN_H}x24", "-br", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def longest_turn(log, offset):
    """The longest turn of the window's main thread reported in its log after offset."""
    with open(log) as f:
        f.seek(offset)
        turns = [float(line.split()[1]) for line in f if line.startswith("turn ")]
    return max(turns, default=0.0)


def cpu_percent(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / seconds * 100


def rounds_script(folder, count):
    path = os.path.join(folder, f"rounds-{count}.script")
    with open(signin_script) as f:
        text = f.read()
    with open(round_script) as f:
        one = f.read()
    with open(path, "w") as f:
        f.write(text + one * count)
    return path


def log_lines(folder):
    try:
        with open(os.path.join(folder, "Library", "UsageStatistics.log"), "rb") as f:
            return f.read().count(b"\n")
    except FileNotFoundError:
        return 0


def memory_after_rounds(client_args, home, env):
    """Resident memory of one headless run of 2000 rounds of the demo's screens: after its
    10th round and at its end, the same script (2000 rounds long) loaded in both. The usage
    statistics' log tells how far it is: a run of 10 rounds shows how many lines a round
    writes."""
    def run(count, watch):
        folder = tempfile.mkdtemp(prefix=f"qwjds-rounds-{count}-", dir=home)
        script = rounds_script(folder, count)
        start = time.perf_counter()
        process = subprocess.Popen([client, *client_args, "--home", folder, "--script", script],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        last, at_watch = 0, None
        while process.poll() is None:
            try:
                last = status(process.pid, "VmRSS") or last
            except (FileNotFoundError, ProcessLookupError):
                break
            if at_watch is None and watch and log_lines(folder) >= watch:
                at_watch = last
            time.sleep(0.02)
        return last / 1024, (at_watch or 0) / 1024, log_lines(folder), time.perf_counter() - start

    ten, _, lines, ten_seconds = run(10, None)
    end, after_ten, _, seconds = run(2000, lines)
    return {"end": end, "after ten": after_ten, "ten alone": ten, "seconds": seconds,
            "ten seconds": ten_seconds}


def headless_figures(client_args, home, env, standin):
    true_ms, empty_ms, launch_ms = median_of(
        [["/bin/true"], [empty],
         [client, *client_args, "--home", home, "--script", launch_script, "--no-window"]],
        env=env)
    row("headless launch to the sign-in screen", launch_ms, "ms", "/bin/true", true_ms,
        "(target within 8 x)")
    row("headless launch to the sign-in screen", launch_ms, "ms", "a program linking nothing",
        empty_ms)

    headless = subprocess.Popen([client, *client_args, "--home", home, "--no-window"], env=env,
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

    memory = memory_after_rounds(client_args, home, env)
    row("resident memory after 2000 rounds of screens", memory["end"], "MB",
        "the same run after 10 rounds", memory["after ten"], "(target within 2 MB)")
    row("resident memory after 2000 rounds of screens", memory["end"], "MB",
        "a run of 10 rounds, at its end", memory["ten alone"])
    print(f"  (2000 rounds took {memory['seconds']:.1f} s; the script of 2000 rounds is held "
          "in memory, the 10-round one is short)")


def main():
    home = tempfile.mkdtemp(prefix="qwjds-bench-")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    print(f"load average at the start: {os.getloadavg()[0]:.1f}")
    print(f"{'figure':<44} {'value':>15} | {'baseline':<30} {'value':>15} | ratio")
    settings = os.path.join(home, "settings.json")
    standin = subprocess.Popen([standin_program, "--write-settings", settings],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 20
    while not os.path.exists(settings) and time.time() < deadline:
        time.sleep(0.05)
    client_args = ["--settings", settings]

    # QWJDS_BENCH_ONLY=window: only the window's figures.
    if os.environ.get("QWJDS_BENCH_ONLY") != "window":
        headless_figures(client_args, home, env, standin)
    # A home folder signed in once with the password remembered (and the pupil joined): the
    # window's sign-in screen comes filled in.
    signed_in = os.path.join(home, "signed-in")
    os.makedirs(signed_in)
    subprocess.run([client, *client_args, "--home", signed_in, "--script", signin_script],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    xvfb, display_name = start_xvfb()
    try:
        env["DISPLAY"] = display_name
        display = Display(display_name)
        frames, bare = [], []
        first_home = os.path.join(home, "first")
        for _ in range(rounds):
            shutil.rmtree(first_home, ignore_errors=True)
            frames.append(first_frame([client, *client_args, "--home", first_home], env, display))
            bare.append(first_frame([empty_window, str(WINDOW_W), str(WINDOW_H), "stay"], env,
                                    display))
        frame_ms, bare_ms = statistics.median(frames), statistics.median(bare)
        row(f"first frame on screen (pixels, {rounds} pairs)", frame_ms, "ms",
            "SDL alone, empty 640x960", bare_ms, "(target within 1.3 x)")

        empty_at_rest = subprocess.Popen([empty_window, str(WINDOW_W), str(WINDOW_H), "stay"],
                                         env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        time.sleep(1)
        empty_cpu = cpu_percent(empty_at_rest.pid, 10)
        empty_at_rest.terminate()
        empty_at_rest.wait()

        window_home = os.path.join(home, "window")
        shutil.copytree(signed_in, window_home)
        # The window says how long each turn of its main thread took (1 ms and more).
        turns_log = os.path.join(home, "window-turns.log")
        with open(turns_log, "w") as log:
            window = subprocess.Popen([client, *client_args, "--home", window_home],
                                      env=dict(env, QWJDS_REPORT_TURNS="1"),
                                      stdout=subprocess.DEVNULL, stderr=log)
        # The remembered account fills the form; 登录 signs in, 继续挑战 on the rules goes on
        # to the home screen.
        time.sleep(2)
        display.tap((160, 338))
        time.sleep(3)
        display.tap((88, 440))
        time.sleep(4)
        if pictures:
            display.save_window(os.path.join(pictures, "bench-home.png"))
        row("CPU of the window at rest, home screen, 10 s", cpu_percent(window.pid, 10), "%",
            "empty SDL window at rest", empty_cpu, "(target 1.5 %)")
        # Screens pushed over the home screen (its greeting scrolls on beneath them).
        for name, there, back in (("section list", (230, 283), (30, 22)),
                                  ("star chart", (160, 426), (30, 22))):
            display.tap(there)
            time.sleep(2)
            if pictures:
                display.save_window(os.path.join(pictures, f"bench-{name.replace(' ', '-')}.png"))
            row(f"CPU of the window at rest, {name}, 5 s", cpu_percent(window.pid, 5), "%",
                "empty SDL window at rest", empty_cpu, "(target 0.5 %)")
            display.tap(back)
            time.sleep(2)
        # The test screen opened from the section list (第1节's 马上挑战): the paper's
        # answer, the screen pushed and turned, its first landscape frame.
        display.tap((230, 283))
        time.sleep(2)
        offset = os.path.getsize(turns_log)
        display.tap((265, 111))
        time.sleep(3)
        if pictures:
            display.save_window(os.path.join(pictures, "bench-test-screen.png"), WINDOW_H,
                                WINDOW_W)
        row("opening the test screen, longest main-thread turn", longest_turn(turns_log, offset),
            "ms", "a frame at 60 Hz", 1000 / 60, "(target 16 ms)")
        row("resident memory, window", status(window.pid, "VmRSS") / 1024, "MB",
            "the idle stand-in", status(standin.pid, "VmRSS") / 1024)
        print(f"threads of the window's process: {status(window.pid, 'Threads')}")
        window.terminate()
        window.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()
        standin.terminate()
        standin.wait()
    print(f"load average at the end: {os.getloadavg()[0]:.1f}")


main()
