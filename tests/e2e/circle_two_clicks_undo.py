#!/usr/bin/env python3
"""A circle drawn with two clicks in the real window, and Ctrl+Z takes it back.

Starts the built program under its own Xvfb display with a window manager (the view follows the
pointer only in the active window), presses the circle button, clicks the centre and a point of the
circle in the drawing view, and reads the window's pixels: after the clicks a ring of new pixels stands
around the centre, after Ctrl+Z none of them is left.

Usage: circle_two_clicks_undo.py [folder holding lorvex and Lang/, default build/test/bin]
Needs Xvfb, openbox, xdotool and xwd (x11-apps). Exit status 0 when the scenario holds.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Client coordinates in the 1024 x 768 window of a fresh start.
CIRCLE_BUTTON = (17, 205)  # the first button of the circle group on the CAD tab
VIEW = (261, 87, 1021, 675)  # the drawing view: left, top, right, bottom
CENTRE = (480, 400)
ON_CIRCLE = (530, 400)  # 50 pixels to the right of the centre
AWAY = (900, 600)


def free_display():
    for n in range(90, 200):
        if not Path(f"/tmp/.X{n}-lock").exists() and not Path(f"/tmp/.X11-unix/X{n}").exists():
            return n
    raise RuntimeError("no free X display")


def wait_for(condition, what, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return
        time.sleep(0.1)
    raise RuntimeError(f"timed out waiting for {what}")


class Session:
    """The X server, the window manager and the program, each ended by its own process."""

    def __init__(self, program_folder):
        self.display = free_display()
        self.env = dict(os.environ, DISPLAY=f":{self.display}")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.folder = Path(tempfile.mkdtemp(prefix="lorvex-e2e-"))
        shutil.copy2(program_folder / "lorvex", self.folder)
        shutil.copytree(program_folder / "Lang", self.folder / "Lang")
        self.processes = []

    def start(self, *command, cwd=None):
        process = subprocess.Popen(command, env=self.env, cwd=cwd, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True).stdout.strip()

    def __enter__(self):
        self.start("Xvfb", f":{self.display}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp")
        wait_for(lambda: Path(f"/tmp/.X11-unix/X{self.display}").exists(), "the X server")
        self.start("openbox")
        time.sleep(1)
        self.program = self.start(str(self.folder / "lorvex"), cwd=self.folder)
        wait_for(lambda: self.find_window(), "the main window", 30)
        self.window = self.find_window()
        self.xdotool("windowactivate", "--sync", self.window)
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.folder, ignore_errors=True)

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lorvex Ver"],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    # The pointer goes there in two moves, as a hand would, so that the view tracks it.
    def move(self, point):
        x, y = point
        self.xdotool("mousemove", "--window", self.window, x - 5, y)
        time.sleep(0.2)
        self.xdotool("mousemove", "--window", self.window, x, y)
        time.sleep(0.3)

    def click(self, point):
        self.move(point)
        self.xdotool("click", "1")
        time.sleep(0.4)

    # To the active window, as typed: keys sent to a named window arrive marked as synthetic.
    def key(self, keys):
        self.xdotool("key", keys)
        time.sleep(0.5)

    def pixels(self):
        """The window's client pixels as {(x, y): (r, g, b)} over the view."""
        dump = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env, check=True,
                              capture_output=True).stdout
        return view_pixels(dump)


def view_pixels(dump):
    header = struct.unpack(">25I", dump[:100])
    header_size, pixmap_format, width, height = header[0], header[2], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise RuntimeError("unexpected window dump format")
    data = dump[header_size + 12 * ncolors:]
    order = "<" if byte_order == 0 else ">"
    left, top, right, bottom = VIEW
    pixels = {}
    for y in range(top, min(bottom, height)):
        row = data[y * bytes_per_line:(y + 1) * bytes_per_line]
        for x in range(left, min(right, width)):
            (value,) = struct.unpack_from(order + "I", row, 4 * x)
            pixels[(x, y)] = ((value >> 16) & 255, (value >> 8) & 255, value & 255)
    return pixels


def main():
    program_folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/test/bin").resolve()
    with Session(program_folder) as session:
        session.move(AWAY)
        before = session.pixels()

        session.click(CIRCLE_BUTTON)
        session.click(CENTRE)
        session.click(ON_CIRCLE)
        session.move(AWAY)
        drawn = session.pixels()
        new = {p: c for p, c in drawn.items() if before[p] != c}
        # The pixels of the new entity: the colour most of the changed pixels have.
        colours = {}
        for c in new.values():
            colours[c] = colours.get(c, 0) + 1
        if not colours:
            print("FAIL: nothing was drawn")
            return 1
        colour = max(colours, key=colours.get)
        ring = [p for p, c in new.items() if c == colour]
        cx, cy = CENTRE
        radius = ON_CIRCLE[0] - cx
        off_ring = [p for p in ring if abs(((p[0] - cx) ** 2 + (p[1] - cy) ** 2) ** 0.5 - radius) > 3]
        sides = {(p[0] < cx - radius + 5, p[0] > cx + radius - 5, p[1] < cy - radius + 5,
                  p[1] > cy + radius - 5) for p in ring}
        reached = [any(side[i] for side in sides) for i in range(4)]
        if len(ring) < 100 or off_ring or not all(reached):
            print(f"FAIL: no circle of radius {radius} about {CENTRE}: {len(ring)} pixels, "
                  f"{len(off_ring)} off the ring, sides reached {reached}")
            return 1

        session.key("ctrl+z")
        undone = session.pixels()
        left = [p for p in ring if undone[p] == colour]
        if left:
            print(f"FAIL: {len(left)} pixels of the circle are left after Ctrl+Z")
            return 1
    print(f"ok: a circle of {len(ring)} pixels drawn with two clicks and taken back with Ctrl+Z")
    return 0


if __name__ == "__main__":
    sys.exit(main())
