#!/usr/bin/env python3
"""painted_startup_bench: how long the configuration program takes from its start until a user sees its window
whole, beside a bare Win32 program (bare_window.exe, a window of the same size) measured the same way.

Both are watched from outside, on the X display they open on: the clock starts at the exec of `wine <program>` and
stops when the program's window is mapped and its picture has stopped changing. The picture is read back from the
display after every burst of drawing (the X damage extension says when something was drawn), so a repaint that
leaves the same pixels is no change. The pointer is moved off the windows first, so no hover or tooltip takes part.
The two programs start in turn, in alternating order, on one warm wineserver. Prints the medians of the moment the
picture is final (startup_ms) and of the moment the window is mapped, before it is painted (startup_mapped_ms), and
the ratios of the medians.

usage: painted_startup_bench.py BARE_PROGRAM CONFIG_PROGRAM
"""
import ctypes
import os
import select
import statistics
import subprocess
import sys
import time

ROUNDS = 15
# The picture is final once nothing was drawn on the window for this long; the program's shortest timer after it
# shows is 200 ms.
SETTLED_S = 0.5
# A burst of drawing has ended after this long without more; then the picture is read back.
BURST_END_S = 0.015
WINDOW_LIMIT_S = 20.0

MAP_NOTIFY = 19
CONFIGURE_NOTIFY = 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_RAW_RECTANGLES = 0
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
XA_CARDINAL = 6


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormaps_installed", ctypes.c_int), ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("screen", ctypes.c_void_p)]


class XImage(ctypes.Structure):
    # The leading fields only: the image is read, never built here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Display:
    """The few Xlib and damage-extension calls the watch needs."""

    def __init__(self):
        try:
            self.x = ctypes.CDLL("libX11.so.6")
            self.damage = ctypes.CDLL("libXdamage.so.1")
        except OSError as error:
            sys.exit("painted_startup_bench: %s (Debian packages libx11-6 and libxdamage1)" % error)
        x, d = self.x, self.damage
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                         ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                         ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        d.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
        d.XDamageCreate.restype = ctypes.c_ulong
        d.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("painted_startup_bench: no X display")
        self.root = x.XDefaultRootWindow(self.dpy)
        self.screen = (x.XDisplayWidth(self.dpy, 0), x.XDisplayHeight(self.dpy, 0))
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not d.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            sys.exit("painted_startup_bench: the display has no damage extension")
        self.damage_notify = event_base.value
        self.pid_atom = x.XInternAtom(self.dpy, b"_NET_WM_PID", False)
        # Maps and moves of top-level windows, and every drawing anywhere on the screen.
        x.XSelectInput(self.dpy, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        d.XDamageCreate(self.dpy, self.root, DAMAGE_REPORT_RAW_RECTANGLES)
        x.XWarpPointer(self.dpy, 0, self.root, 0, 0, 0, 0, 0, 0)
        x.XSync(self.dpy, False)
        self.fd = x.XConnectionNumber(self.dpy)
        self.event = (ctypes.c_long * 24)()

    def events(self, timeout):
        """The events that come within timeout seconds (at least one when any comes), each with its arrival."""
        if not self.x.XPending(self.dpy):
            select.select([self.fd], [], [], max(timeout, 0))
        out = []
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, self.event)
            out.append((time.monotonic(), bytes(self.event)))
        return out

    def drain(self):
        self.x.XSync(self.dpy, False)
        self.events(0)

    def window_pid(self, window):
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.x.XGetWindowProperty(self.dpy, window, self.pid_atom, 0, 1, False, XA_CARDINAL,
                                           ctypes.byref(actual_type), ctypes.byref(actual_format),
                                           ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        pid = None
        if status == 0 and data.value:
            if count.value == 1:
                pid = ctypes.c_ulong.from_address(data.value).value
            self.x.XFree(data)
        return pid

    def geometry(self, window):
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes)):
            return None
        return (attributes.x, attributes.y, attributes.width, attributes.height)

    def picture(self, rect):
        """The pixels the screen shows in rect (clipped to the screen)."""
        x, y, w, h = rect
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + w, self.screen[0]), min(y + h, self.screen[1])
        if right <= left or bottom <= top:
            return b""
        image = self.x.XGetImage(self.dpy, self.root, left, top, right - left, bottom - top, ALL_PLANES, Z_PIXMAP)
        if not image:
            return b""
        pixels = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * image.contents.height)
        self.x.XDestroyImage(image)
        return pixels


def field(event, offset, kind=ctypes.c_int):
    return kind.from_buffer_copy(event, offset).value


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Run:
    """One start of a program, watched until its window's picture is final."""

    def __init__(self, display, program):
        self.display = display
        self.program = program
        self.window = None
        self.rect = None
        self.mapped = None  # arrival of the map, seconds after the exec
        self.last_damage = None  # arrival of the newest drawing on the window
        self.unread_damage = False  # drawn since the picture was last read back
        self.picture = None
        self.painted = None  # the last drawing that changed the picture

    def watch(self):
        d = self.display
        d.drain()
        start = time.monotonic()
        process = subprocess.Popen(["wine", self.program], cwd=os.path.dirname(self.program),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < WINDOW_LIMIT_S:
                now = time.monotonic()
                quiet_since = self.last_damage if self.last_damage is not None else self.mapped
                if self.mapped is not None and now - (start + quiet_since) >= SETTLED_S:
                    self.read_back()
                    return (self.mapped, self.painted)
                burst_left = start + self.last_damage + BURST_END_S - now if self.unread_damage else 0.05
                if burst_left <= 0:
                    self.read_back()
                    continue
                for arrival, event in d.events(burst_left):
                    self.take(field(event, 0), event, arrival - start, process.pid)
            return None
        finally:
            process.kill()
            process.wait()

    def take(self, kind, event, at, pid):
        d = self.display
        if kind == MAP_NOTIFY and self.window is None:
            window = field(event, 40, ctypes.c_ulong)
            geometry = d.geometry(window)
            if d.window_pid(window) == pid and geometry is not None and geometry[2] > 1 and geometry[3] > 1:
                self.window, self.rect, self.mapped = window, geometry, at
                self.last_damage, self.unread_damage = at, True
        elif kind == CONFIGURE_NOTIFY and self.window is not None and field(event, 40, ctypes.c_ulong) == self.window:
            self.rect = tuple(field(event, offset) for offset in (48, 52, 56, 60))
            self.last_damage, self.unread_damage = at, True
        elif kind == d.damage_notify and self.window is not None:
            area = (field(event, 64, ctypes.c_short), field(event, 66, ctypes.c_short),
                    field(event, 68, ctypes.c_ushort), field(event, 70, ctypes.c_ushort))
            if overlaps(area, self.rect):
                self.last_damage, self.unread_damage = at, True

    def read_back(self):
        if not self.unread_damage:
            return
        self.unread_damage = False
        picture = self.display.picture(self.rect)
        if picture != self.picture:
            self.picture = picture
            self.painted = self.last_damage


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    display = Display()
    bare, config = (os.path.abspath(p) for p in sys.argv[1:3])
    figures = {bare: ([], []), config: ([], [])}
    # One start of each first, so that both find the wineserver and the file cache warm.
    for round_index in range(-1, ROUNDS):
        order = (bare, config) if round_index % 2 == 0 else (config, bare)
        for program in order:
            result = Run(display, program).watch()
            if result is None:
                sys.exit("painted_startup_bench: %s showed no window within %.0f s" % (program, WINDOW_LIMIT_S))
            if round_index >= 0:
                figures[program][0].append(result[0] * 1000)
                figures[program][1].append(result[1] * 1000)
            # The next start must not find this one's window.
            time.sleep(0.2)
    bare_mapped, bare_painted = (statistics.median(v) for v in figures[bare])
    mapped, painted = (statistics.median(v) for v in figures[config])
    per_round = sorted(c / b for c, b in zip(figures[config][1], figures[bare][1]))
    print("startup_ms: %.0f ms" % painted)
    print("bare_startup_ms: %.0f ms" % bare_painted)
    print("startup_ratio: %.2f x" % (painted / bare_painted))
    print("startup_mapped_ms: %.0f ms (bare %.0f ms)" % (mapped, bare_mapped))
    print("startup_mapped_ratio: %.2f x" % (mapped / bare_mapped))
    print("painted_startup_bench: %d rounds, ratio of a round %.2f to %.2f" % (ROUNDS, per_round[0], per_round[-1]))


if __name__ == "__main__":
    main()
