#!/usr/bin/env python3
"""Reads the running program's accessible tree through AT-SPI, as a screen reader does, and drives
the program with xdotool like a keyboard user: checks the names of the menu items (with their
accelerators as key bindings), the tool-bar buttons, the status-bar panes and the plot, opens the
coefficients dialog with Alt+W and checks its boxes are named by the group boxes around them, types
a new A and presses OK, and waits to be told that the plot's description changed. Before the
dialog it opens the About box from the Help menu and checks what it holds; last it leaves through
File > Exit, answering No at the save prompt.
Usage: accessible_tree.py APPLICATION_NAME MAIN_WINDOW_TITLE LISTENING_FILE
Exits 1 with the first failure on standard error."""
import math
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

STEP_TIMEOUT = float(os.environ.get("E2E_STEP_TIMEOUT", "20"))
DIALOG_TITLE = "Współczynniki przebiegu"
ABOUT_TITLE = "About Sinelog"
APP_TITLE = "Sinelog"
FORMULA = "F(x) = A·sin(x)/B + C·sin(ln(D·x)) − E/(F·x)"
# The accelerator each menu item's hint names; every other item has none.
ACCELERATORS = {
    "New": "Ctrl+N", "Open...": "Ctrl+O", "Save": "Ctrl+S", "Print...": "Ctrl+P",
    "Undo": "Ctrl+Z", "Cut": "Ctrl+X", "Copy": "Ctrl+C", "Paste": "Ctrl+V",
}
TOOL_BUTTONS = ["New", "Open", "Save", "Cut", "Copy", "Paste", "Print",
                "Zadawanie wspólczynników przebiegu", "About"]
# Containers and decoration a reader does not announce as controls of their own.
UNNAMED_ROLES = {"menu bar", "tool bar", "status bar", "filler", "separator", "panel"}
DESCRIPTION = re.compile(
    r"A = (?P<A>\S+), B = (?P<B>\S+), C = (?P<C>\S+), D = (?P<D>\S+), E = (?P<E>\S+), F = (?P<F>\S+); "
    r"F\(x\) from (?P<low>\S+) to (?P<high>\S+) for x from 1 to 1000$")

# What the plot's description was each time the reader was told it changed.
told_descriptions = []


def fail(message):
    print("accessible_tree.py: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def log(message):
    print("accessible_tree.py: " + message)


def pump(seconds):
    """Lets the bus library deliver what arrived (events above all) for the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.005)


def wait_for(what, probe, meanwhile=lambda: ""):
    """Polls probe until it gives something true, for at most STEP_TIMEOUT seconds; on timeout the
    failure tells what meanwhile() says of the state reached."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out after %gs waiting for %s%s" % (STEP_TIMEOUT, what, meanwhile()))
        pump(0.05)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def with_role(node, role):
    return [n for n in walk(node) if n.getRoleName() == role]


def one(node, role, what):
    found = with_role(node, role)
    if len(found) != 1:
        fail("%d objects of role '%s' in %s, not one" % (len(found), role, what))
    return found[0]


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def inside(inner, outer):
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def xdotool(*args):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if result.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout.strip()


def focus_window(title):
    """Gives the window the focus, as a window manager would (there is none)."""
    window = wait_for("the window '%s' for xdotool" % title,
                      lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                                             capture_output=True, text=True).stdout.split())
    xdotool("windowfocus", "--sync", window[0])


def visible_windows():
    """The ids of the top-level windows that are shown."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                          capture_output=True, text=True).stdout.split()


def window_names(ids):
    return [subprocess.run(["xdotool", "getwindowname", i], capture_output=True, text=True).stdout.strip()
            for i in ids]


def top_level(app, role, name):
    for child in children(app):
        if child.getRoleName() == role and child.name == name and showing(child):
            return child
    return None


def expect_named_controls(root, what):
    for node in walk(root):
        if node is root or node.getRoleName() in UNNAMED_ROLES:
            continue
        if not node.name:
            fail("an unnamed %s in %s" % (node.getRoleName(), what))


def value_range(coefficients):
    a, b, c, d, e, f = coefficients
    values = [(math.sin(math.log(d * x)) * c + math.sin(x) * a / b) - e / (f * x) for x in range(1, 1001)]
    return min(values), max(values)


def expect_plot_description(description, coefficients, shown):
    match = DESCRIPTION.match(description)
    if not match:
        fail("the plot's description reads '%s'" % description)
    texts = [match.group(letter) for letter in "ABCDEF"]
    if texts != shown:
        fail("the plot's description gives the coefficients %s, not %s as the dialog shows them" % (texts, shown))
    low, high = value_range(coefficients)
    for word, told, actual in (("lowest", match.group("low"), low), ("highest", match.group("high"), high)):
        # Five significant digits are within half a unit of the fifth.
        if not math.isclose(float(told), actual, rel_tol=1e-4):
            fail("the plot's description gives the %s value as %s; the samples' is %r" % (word, told, actual))


def check_menus(frame):
    bar = one(frame, "menu bar", "the main window")
    titles = [item.name for item in children(bar)]
    if titles != ["File", "Edit", "View", "Wspólczynniki", "Help"]:
        fail("the menu bar's items are named %s" % titles)
    items = [n for n in walk(bar) if n.getRoleName() == "menu item"]
    for item in items:
        if not item.name or "\t" in item.name or "&" in item.name:
            fail("a menu item is named %r" % item.name)
        action = item.queryAction()
        binding = action.getKeyBinding(0) if action.nActions > 0 else ""
        fields = binding.split(";")
        accelerator = fields[2] if len(fields) > 2 else ""
        if accelerator != ACCELERATORS.get(item.name, ""):
            fail("the menu item '%s' has the key binding %r" % (item.name, binding))
    named = {item.name for item in items}
    missing = set(ACCELERATORS) - named
    if missing:
        fail("no menu items named %s" % sorted(missing))
    log("%d menu items named without their hints, the accelerators given as key bindings" % len(items))


def check_bars(frame):
    tool_bar = one(frame, "tool bar", "the main window")
    buttons = [n.name for n in children(tool_bar) if n.getRoleName() == "push button"]
    if buttons != TOOL_BUTTONS:
        fail("the tool-bar buttons are named %s" % buttons)
    expect_named_controls(tool_bar, "the tool bar")
    status_bar = one(frame, "status bar", "the main window")
    panes = [n.name for n in children(status_bar) if n.getRoleName() == "label"]
    expected = [r"Ready", r"CAP (on|off)", r"NUM (on|off)", r"SCRL (on|off)"]
    if len(panes) != len(expected) or not all(re.fullmatch(p, n) for p, n in zip(expected, panes)):
        fail("the status-bar panes are named %s" % panes)
    expect_named_controls(status_bar, "the status bar")
    log("tool-bar buttons %s; status-bar panes %s" % (buttons, panes))


def press_with_space(button):
    """Presses the focused button with Space, which a button acts on when Space is released. While a
    reader listens, the toolkit holds each key until the registry has seen it and then hands it on,
    in order, to the window it came to, and keeps it for good should that window be gone; Enter
    would close a dialog on its press, and its release would be kept, which the leak checker of the
    sanitized build reports when the program ends."""
    if not focused(button):
        fail("Space would not press '%s', which lacks the focus" % button.name)
    xdotool("key", "--clearmodifiers", "space")


def check_dialog(app, frame):
    focus_window(frame.name)
    xdotool("key", "--clearmodifiers", "alt+w")
    dialog = wait_for("the dialog '%s' after Alt+W" % DIALOG_TITLE, lambda: top_level(app, "dialog", DIALOG_TITLE))
    buttons = [n for n in walk(dialog) if n.getRoleName() == "push button"]
    if [b.name for b in buttons] != ["OK", "Cancel"]:
        fail("the dialog's buttons are named %s" % [b.name for b in buttons])
    wait_for("the focus on OK as the dialog opens", lambda: focused(buttons[0]))
    picture = one(dialog, "image", "the dialog")
    if picture.name != FORMULA:
        fail("the formula's picture is named %r" % picture.name)
    groups = {n.name: extents(n) for n in walk(dialog) if n.getRoleName() == "panel"}
    boxes = [n for n in walk(dialog) if n.getRoleName() == "text"]
    if sorted(b.name for b in boxes) != list("ABCDEF"):
        fail("the dialog's edit boxes are named %s" % [b.name for b in boxes])
    for box in boxes:
        if box.name not in groups or not inside(extents(box), groups[box.name]):
            fail("the edit box named '%s' lies outside the group box '%s'" % (box.name, box.name))
    log("the dialog's edit boxes are named by their group boxes; the picture by the formula")

    box_a = next(b for b in boxes if b.name == "A")
    focus_window(DIALOG_TITLE)
    xdotool("key", "--clearmodifiers", "Tab", "Tab")
    wait_for("the focus in the box named A after Tab, Tab", lambda: focused(box_a))
    xdotool("type", "--delay", "20", "2")
    # On to OK past B, C, F, E and D, which Space presses (see press_with_space).
    xdotool("key", "--clearmodifiers", *["Tab"] * 6)
    wait_for("the focus on OK after six Tabs from A", lambda: focused(buttons[0]))
    press_with_space(buttons[0])
    wait_for("the dialog to close after Space on OK", lambda: top_level(app, "dialog", DIALOG_TITLE) is None)


def check_about(app, frame):
    open_menu_item(frame, "h", "a")
    about = wait_for("the About box", lambda: top_level(app, "dialog", ABOUT_TITLE))
    icon = one(about, "image", "the About box")
    texts = [n.name for n in walk(about) if n.getRoleName() == "label"]
    button = one(about, "push button", "the About box")
    if icon.name != "Sinelog" or texts != ["Projekt nr 4", "Edmik Sinelog ReKOL gr. 1"] or button.name != "OK":
        fail("the About box reads icon %r, texts %s, button %r" % (icon.name, texts, button.name))
    wait_for("the focus on the About box's OK", lambda: focused(button))
    press_with_space(button)
    wait_for("the About box to close after Space on OK", lambda: top_level(app, "dialog", ABOUT_TITLE) is None)
    log("the About box names its icon, its texts and its button")


def open_menu_item(frame, menu_letter, item_letter):
    """Opens a drop-down of the main window with F10 and its letter, then presses the item's letter.
    Not Alt and the letter: while a reader listens, the toolkit holds each key until the registry
    has seen it, but runs a shortcut such as Alt+H at once, so the late Alt press reaches the
    drop-down that Alt+H opened and closes it. F10 is a shortcut with no modifier to come late."""
    focus_window(frame.name)
    # The drop-down is a window of its own; the item's letter is pressed once it is shown.
    before = visible_windows()
    xdotool("key", "--clearmodifiers", "F10", menu_letter)
    wait_for("a menu to open after F10, %s" % menu_letter.upper(), lambda: len(visible_windows()) > len(before),
             lambda: "; shown before %s, now %s, focus on %s" % (
                 window_names(before), window_names(visible_windows()), xdotool("getwindowfocus", "getwindowname")))
    xdotool("key", "--clearmodifiers", item_letter)


def check_exit(app, frame):
    """File > Exit, and No at the save prompt that the new A brings, given the focus by the reader
    and pressed with Space, so that no key is still held for the registry when the program ends."""
    open_menu_item(frame, "f", "x")
    prompt = wait_for("the save prompt after File > Exit", lambda: top_level(app, "alert", APP_TITLE))
    no = next((b for b in with_role(prompt, "push button") if b.name == "No"), None)
    if no is None:
        fail("the save prompt has no button named No, only %s" % [b.name for b in with_role(prompt, "push button")])
    no.queryComponent().grabFocus()
    wait_for("the focus on No", lambda: focused(no))
    press_with_space(no)
    log("File > Exit asks to save the edit; No, pressed with Space, lets the program end")


def on_description(event):
    if event.source is not None and event.source.getRoleName() == "chart":
        told_descriptions.append(event.source.description)


def main():
    app_name, frame_title, listening = sys.argv[1], sys.argv[2], sys.argv[3]
    # The program learns at its start which events readers listen for, so the listener comes first,
    # and the caller starts the program once the file named listening exists. Registering waits for
    # the registry's answer, so by then the registry knows of the listener.
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    open(listening, "w").close()

    def find_app():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in children(desktop) if a.name == app_name), None)

    app = wait_for("the program '%s' on the accessibility bus" % app_name, find_app)
    frame = wait_for("the main window '%s'" % frame_title, lambda: top_level(app, "frame", frame_title))
    check_menus(frame)
    check_bars(frame)
    expect_named_controls(frame, "the main window")

    plot = one(frame, "chart", "the main window")
    if plot.name != "Plot of F(x)":
        fail("the plot is named %r" % plot.name)
    expect_plot_description(plot.description, [10.0] * 6, ["10."] * 6)
    log("the plot reads '%s': %s" % (plot.name, plot.description))

    check_about(app, frame)
    check_dialog(app, frame)
    told = wait_for("the reader to be told the plot's new description",
                    lambda: next((d for d in told_descriptions if d.startswith("A = 2.,")), None),
                    lambda: "; the plot reads '%s', told %s" % (plot.description, told_descriptions))
    expect_plot_description(told, [2.0] + [10.0] * 5, ["2."] + ["10."] * 5)
    if plot.description != told:
        fail("the plot's description reads '%s' after the reader was told '%s'" % (plot.description, told))
    log("after OK the reader is told: %s" % told)
    check_exit(app, frame)
    pyatspi.Registry.deregisterEventListener(on_description, "object:property-change:accessible-description")


if __name__ == "__main__":
    main()
